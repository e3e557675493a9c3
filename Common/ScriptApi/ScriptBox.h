// Block-shaped volumes in scripts: the Lua type Box, whose objects each own a
// copy of a Box. Scripts see only its centre and size; the shape type and the
// look and up directions keep whatever the box held.
//
// Lua name "Box", metatable "Vantrel.ScriptBox"; every kind of script has it.
//   Box(), Box:new()             centre and size (0, 0, 0), shape type 0
//   Box(center, size)            (vec3, vec3) both required; with one vector
//                                the construction logs why and gives nil
//   b.position, b.center (read, write vec3)   the centre; writing keeps the size
//   b.size (read, write vec3)    writing keeps the centre
//   b.lower, b.upper (read, write vec3)       centre -/+ size / 2; writing one
//                                keeps the other corner, so an upper below the
//                                lower gives a negative size
// Each read is a new vec3; all arithmetic is in single precision.
//
// Threads: a plain value; the bindings run on the thread of their script.
#pragma once

#include "Plans/Box.h"
#include "Scripting/UserObject.h"

class ScriptTypeInfo;
struct lua_State;

class ScriptBox : public Box, public UserObject
{
public:
    ScriptBox() = default;
    explicit ScriptBox(const Box& box) : Box(box) {}
};

template <typename T> ScriptTypeInfo* scriptTypeInfo();
template <> ScriptTypeInfo* scriptTypeInfo<ScriptBox>();

namespace Scripting
{

// A new Box object holding the box; returns 1.
int push(lua_State* state, const Box& box);

} // namespace Scripting
