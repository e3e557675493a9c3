// Colours in scripts: the Lua type Color, whose objects each own a copy of a
// Color (four bytes alpha, red, green, blue; 0xAARRGGBB as an integer).
//
// Lua name "Color", metatable "Vantrel.ScriptColor"; every kind of script has it.
//   Color(), Color:new(), Color.new()  opaque black; any arguments are ignored
//   c:toInt()            0xAARRGGBB read as a signed 32-bit integer, so alpha
//                        128 and above gives a negative number
//   c:setHSV(h, s, v)    the colour of hue (degrees), saturation and value; opaque
//   tostring(c)          "(a255r0g0b0)": each byte in decimal behind its letter
//   c.red, c.green, c.blue, c.alpha (read, write)   the byte / 255; written
//                        through the byte rule of Color (clamped, rounded)
//   c.hue (degrees), c.saturation, c.value (read, write)   written by splitting
//                        the colour into hue, saturation and value, replacing
//                        one and rebuilding it through ColorHSV, so it turns opaque
// No "__eq": two colour objects are never ==, scripts compare c:toInt().
//
// Global functions, each returning a new Color; arguments are checked from the
// last position down, so too few name the highest missing position:
//   ColorHSV(h, s, v)  ColorARGB(a, r, g, b)  ColorRGB(r, g, b)  (numbers, "float")
//   ColorInt(n)        ("int") the colour whose 0xAARRGGBB are the low 32 bits of n
//
// Stored form: the 4 bytes of Color's stream form (blue, green, red, alpha).
// Threads: a plain value; the bindings run on the thread of their script.
#pragma once

#include "Persistence/Serializable.h"
#include "Scripting/UserObject.h"
#include "Utilities/Color.h"

#include <vector>

class ScriptTypeInfo;
struct lua_State;
struct luaL_Reg;

class ScriptColor : public Color, public UserObject, public Serializable
{
public:
    ScriptColor() = default;
    explicit ScriptColor(const Color& color) : Color(color) {}

    // Each rebuilds the colour through ColorHSV: alpha becomes 255.
    void setHSV(float hue, float saturation, float value);
    void setHue(float hue);
    void setSaturation(float saturation);
    void setValue(float value);

    void serialize(IOutDataStream& stream) const override;
    void deserialize(IInDataStream& stream) override;
};

template <typename T> ScriptTypeInfo* scriptTypeInfo();
template <> ScriptTypeInfo* scriptTypeInfo<ScriptColor>();

// ColorHSV, ColorARGB, ColorRGB and ColorInt, in that order.
const std::vector<luaL_Reg>& colorScriptFunctions();

namespace Scripting
{

// A new Color object holding the colour; returns 1.
int push(lua_State* state, const Color& color);

} // namespace Scripting
