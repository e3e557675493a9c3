// Spheres in scripts: the Lua type Sphere, whose objects each own a Sphere
// (a vec3 centre and a single-precision radius). The game also hands spheres
// to scripts, an entity's bounding sphere among them.
//
// Lua name "Sphere", metatable "Vantrel.ScriptSphere"; every kind of script has it.
//   Sphere()               centre (0, 0, 0), radius 0
//   Sphere(center, radius) center a vec3; radius read as a "float" argument
//                          (a value that is no number reads as 0). Without a
//                          radius the construction logs "not enough arguments,
//                          expected a value of type 'float' at stack position
//                          3" and gives nil.
//   s.center (read, write vec3)    each read is a new vec3
//   s.radius (read, write number)  written as a "float" argument, so nil gives 0
//
// Threads: a plain value; the bindings run on the thread of their script.
#pragma once

#include "Plans/Sphere.h"
#include "Scripting/UserObject.h"

class ScriptTypeInfo;
struct lua_State;

class ScriptSphere : public Sphere, public UserObject
{
public:
    ScriptSphere() = default;
    explicit ScriptSphere(const Sphere& sphere) : Sphere(sphere) {}
};

template <typename T> ScriptTypeInfo* scriptTypeInfo();
template <> ScriptTypeInfo* scriptTypeInfo<ScriptSphere>();

namespace Scripting
{

// A new Sphere object holding the sphere; returns 1.
int push(lua_State* state, const Sphere& sphere);

} // namespace Scripting
