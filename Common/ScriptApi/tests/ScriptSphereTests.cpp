/*
 * Checks the script sphere, a centre and a radius held in single precision. Both can be set on
 * construction or written later, and reading the centre gives a copy that no longer belongs to the
 * sphere. A radius that is no number turns into 0, whereas a wrong or missing centre is an error.
 * The last test pushes a native sphere into a bare Lua state and checks that the two stay
 * independent.
 */
#include "ConstructionScripting.h"
#include "ScriptApiTesting.h"

#include "ScriptApi/ScriptSphere.h"
#include "ScriptApi/ScriptVector.h"
#include "Scripting/LuaStates.h"
#include "Scripting/NativeFunction.h"
#include "Scripting/ScriptTypeInfo.h"

#include <gtest/gtest.h>
#include <lua.hpp>

TEST(ScriptSphere, ConstructsFromCentreAndRadius)
{
    // The radius 0.1 is stored as a float, about 0.100000001490116, and shows that rounding when
    // printed with 14 digits.
    expectCases(
        {
            {"local s = Sphere() return tostring(s.center) .. ' ' .. s.radius", "string (0, 0, 0) 0"},
            {"local s = Sphere(vec3(1, 2, 3), 5) return tostring(s.center) .. ' ' .. s.radius", "string (1, 2, 3) 5"},
            {"return Sphere(vec3(), '2.5').radius", "number 2.5"},
            {"return Sphere(vec3(), {}).radius", "number 0"}, // no number reads as 0
            {"return Sphere(vec3(), 0.1).radius", "number 0.10000000149012"},
            {"return Sphere().__vantreltype", "string Sphere"},
        },
        defaultScriptAPI());
}

TEST(ScriptSphere, FailedConstructionLogsTheReasonAndGivesNil)
{
    // A radius left out is an error, although a table in its place reads as 0. Positions count
    // from the type itself at 1, so the centre is 2 and the radius 3.
    const ConstructionCase cases[] = {
        {"Sphere(vec3(1, 2, 3))", "not enough arguments, expected a value of type 'float' at stack position 3"},
        {"Sphere(5, 1)", "invalid type 'number' at stack position 2, expected 'vec3'"},
        {"Sphere(nil, 1)", "invalid argument 'nil' at stack position 2, expected 'vec3'"},
    };
    for (const ConstructionCase& c : cases)
        expectConstructionFailure(c, "Sphere");
}

TEST(ScriptSphere, PropertiesReadCopiesAndWriteInPlace)
{
    // Changing one coordinate for good takes a read, a change and a write back of the whole vec3.
    expectCases(
        {
            {"local s = Sphere(vec3(1, 2, 3), 5) s.radius = nil return s.radius", "number 0"},
            {"local s = Sphere(vec3(1, 2, 3), 5) s.radius = '7' return s.radius", "number 7"},
            {"local s = Sphere(vec3(1, 2, 3), 5) s.center = vec3(4, 5, 6) return tostring(s.center)",
             "string (4, 5, 6)"},
            // A vector read from the sphere is a copy.
            {"local s = Sphere(vec3(1, 2, 3), 5) local c = s.center c.x = 9 return tostring(s.center)",
             "string (1, 2, 3)"},
            {"return Sphere().foo", "", "property not found or not readable: Sphere.foo"},
            {"local s = Sphere() s.foo = 1", "", "property not found or not writable: Sphere.foo"},
            {"local s = Sphere() s.center = vec2()", "",
             "error: std::bad_cast invalid type 'vec2' at stack position 3, expected 'vec3'"},
        },
        defaultScriptAPI());
}

TEST(ScriptSphere, NativeSpheresArePushedAsCopies)
{
    lua_State* state = Scripting::newState();
    Scripting::openStandardLibraries(state);
    scriptTypeInfo<vec3>()->registerTo(state);
    scriptTypeInfo<ScriptSphere>()->registerTo(state);
    const Sphere sphere(glm::vec3(1.0f, 2.0f, 3.0f), 4.0f);
    Scripting::push(state, sphere);
    lua_setglobal(state, "s");
    // The centre is read as well, to show that writing the radius leaves it alone.
    ASSERT_EQ(luaL_dostring(state, "s.radius = 8 return s.radius, s.center.z"), LUA_OK);
    EXPECT_EQ(lua_tonumberx(state, 1, nullptr), 8.0);
    EXPECT_EQ(lua_tonumberx(state, 2, nullptr), 3.0);
    // The script wrote 8 to its copy only.
    EXPECT_EQ(sphere.radius, 4.0f);
    Scripting::closeState(state);
}
