// Rectangles in scripts: the Lua type Rect, whose objects each own a Rect
// (two vec2 corners, lower and upper, single precision). The corners are kept
// as given, never reordered, so sizes and the area are signed.
//
// Lua name "Rect", metatable "Vantrel.ScriptRect"; every kind of script has it.
//   Rect()                 both corners (0, 0)
//   Rect(v)                lower (0, 0), upper the vec2 v
//   Rect(a, b, ...)        lower a, upper b (two vec2; further values ignored)
//   Rect(x0, y0, x1, y1)   lower (x0, y0), upper (x1, y1): numbers or strings
//                          holding numbers, true and false as 1 and 0
//   The form is chosen from positions 2 to 5 read as script values: with a
//   vec2 at 2, positions 3, 4 and 5 are compared with nil up to the first
//   that is not nil, so a number there fails "tried converting user data to
//   double" (a string "... to string"), an object goes on to the two-vector
//   form; anything else is the four-number form, where a missing value or an
//   object fails "tried converting user data to float". A failed
//   construction logs the reason and gives nil.
//   r.lower, r.upper (read, write vec2)   each read is a new vec2
//   r.position (read, write vec2)  the centre; writing moves the rectangle
//   r.size (read, write vec2)      upper - lower; writing resizes about the centre
//   r.width, r.height (read, write numbers, "float")   the same on one axis
//   r.area (read)                  height * width
//
// Stored form: the 16 bytes of the Rect form of Persistence/GeometryEncoding.h.
// Threads: a plain value; the bindings run on the thread of their script.
#pragma once

#include "Persistence/Serializable.h"
#include "Scripting/UserObject.h"
#include "Utilities/Rect.h"

class ScriptTypeInfo;
struct lua_State;

class ScriptRect : public UserObject, public Rect, public Serializable
{
public:
    ScriptRect() = default;
    explicit ScriptRect(const Rect& rect) : Rect(rect) {}

    void serialize(IOutDataStream& stream) const override;
    void deserialize(IInDataStream& stream) override;
};

template <typename T> ScriptTypeInfo* scriptTypeInfo();
template <> ScriptTypeInfo* scriptTypeInfo<ScriptRect>();

namespace Scripting
{

// A new Rect object holding the rectangle; returns 1.
int push(lua_State* state, const Rect& rect);

} // namespace Scripting
