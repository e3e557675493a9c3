/*
 * Lets scripts create, read and change a sphere made of a centre and a radius. Scripts come in
 * through newSphere and native code through push, and both leave a new ScriptSphere on the Lua
 * stack; later property access is sent by key hash to the read or write function. sphereInfo ties
 * these together and is defined before the registrars that refer to it.
 */
#include "ScriptSphere.h"

#include "ScriptApi/ScriptVector.h"
#include "Scripting/ArgumentChecks.h"
#include "Scripting/ConstructorGuard.h"
#include "Scripting/NativePush.h"
#include "Scripting/NumberArguments.h"
#include "Scripting/PropertyDispatch.h"
#include "Scripting/ScriptAPIContents.h"
#include "Scripting/ScriptConstructorRegistrar.h"
#include "Scripting/ScriptGetterRegistrar.h"
#include "Scripting/ScriptMethodRegistrar.h"
#include "Scripting/ScriptSetterRegistrar.h"
#include "Scripting/UserObjectMaker.h"

#include <lua.hpp>

using namespace Scripting;

int Scripting::push(lua_State* state, const Sphere& sphere)
{
    return pushNew<ScriptSphere>(state, sphere);
}

namespace
{

ScriptTypeInfo sphereInfo("Sphere", "Vantrel.ScriptSphere", sizeof(ScriptSphere),
                          {"", guardedConstructor<ScriptSphere>}, {"", collectUserObject<ScriptSphere>});
UserObjectMaker<ScriptSphere> sphereMaker;

Sphere sphereFromArguments(lua_State* state)
{
    // The vector is copied out of the script's object, so changing that vec3 later does not move
    // the sphere.
    const glm::vec3 center = *checkUserObject<vec3>(state, 2);
    return Sphere(center, getFloat(state, 3));
}

int newSphere(lua_State* state)
{
    // One argument is enough to leave the default form: Sphere(c) has a stack of two values and
    // goes on to require the radius at position 3.
    auto sphere = lua_gettop(state) < 2 ? std::make_unique<ScriptSphere>()
                                        : std::make_unique<ScriptSphere>(sphereFromArguments(state));
    pushUserObject(state, std::move(sphere), sphereInfo, PlacedBy::luaConstructor);
    return 1;
}

bool readSphereProperty(lua_State* state, ScriptSphere& sphere, uint32_t key)
{
    switch (key)
    {
    case stringHashOf("center"):
        // Pushes a copy, so s.center.x = 5 changes only that temporary vec3. To move the sphere, a
        // script assigns a whole vec3 to s.center.
        push(state, sphere.center);
        return true;
    case stringHashOf("radius"):
        // Widening from single precision shows the rounding: a radius set to 0.1 reads as about
        // 0.100000001.
        lua_pushnumber(state, lua_Number(sphere.radius));
        return true;
    default:
        return false;
    }
}

bool writeSphereProperty(lua_State* state, ScriptSphere& sphere, uint32_t key)
{
    switch (key)
    {
    case stringHashOf("center"):
        sphere.center = *checkUserObject<vec3>(state, 3);
        return true;
    case stringHashOf("radius"):
        sphere.radius = getFloat(state, 3);
        return true;
    default:
        return false;
    }
}

const auto sphereIndex = indexProperty<ScriptSphere, readSphereProperty>;
const auto sphereNewIndex = newIndexProperty<ScriptSphere, writeSphereProperty>;

ScriptConstructorRegistrar sphereConstructor(sphereInfo, {"", guardedConstructor<ScriptSphere, newSphere>});
ScriptGetterRegistrar sphereGetter(sphereInfo, {"__index", sphereIndex}, sphereIndex);
ScriptSetterRegistrar sphereSetter(sphereInfo, {"__newindex", sphereNewIndex}, sphereNewIndex);
// Stays below the other registrars, since they run in the order of definition and this is the
// closing entry.
ScriptMethodRegistrar sphereEnd(sphereInfo, scriptMethodsEnd);

ScriptAPITypeRegistrar<ScriptSphere> sphereInScripts(ScriptAPILayer::Default, 10);

} // namespace

template <> ScriptTypeInfo* scriptTypeInfo<ScriptSphere>()
{
    return &sphereInfo;
}
