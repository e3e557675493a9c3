/*
 * Checks the global functions that compute on script vectors, such as dot, cross, normalize and
 * length. The function finds the vector type from its arguments, so the cases vary the type as
 * well as the numbers. Three outcomes are kept apart: a result, no result at all for values that
 * do not fit, and an error for missing arguments, tables or functions. The last test registers one
 * vector type and the functions in a bare Lua state, without a script interface around them.
 */
#include "ScriptApiTesting.h"

#include "ScriptApi/ScriptVector.h"
#include "ScriptApi/ScriptVectorFunctions.h"
#include "Scripting/DefaultScriptAPI.h"
#include "Scripting/LuaStates.h"
#include "Scripting/NativeFunction.h"
#include "Scripting/ScriptTypeInfo.h"

#include <gtest/gtest.h>
#include <lua.hpp>

TEST(ScriptVectorFunctions, ComputeOnVectorsOfOneType)
{
    // The numbers are chosen to come out exactly: dot gives 4 + 10 + 18 = 32, and the vector (3,
    // 4) has length 5 and squared length 25. Swapping the arguments of cross turns the sign, from
    // 1 to -1. Normalizing a zero vector gives zeros instead of dividing by its length of 0.
    expectCases(
        {
            {"return dot(vec3(1, 2, 3), vec3(4, 5, 6))", "number 32"},
            {"return dot(dvec4(1, 2, 3, 4), dvec4(1, 1, 1, 1))", "number 10"},
            {"return tostring(cross(vec3(1, 0, 0), vec3(0, 1, 0)))", "string (0, 0, 1)"},
            {"return cross(vec3(1, 0, 0), vec3(0, 1, 0)).__vantreltype", "string vec3"},
            {"return tostring(cross(dvec3(0, 1, 0), dvec3(1, 0, 0)))", "string (0, 0, -1)"},
            // vec3 is tried first, yet a vec2 is found.
            {"return length(vec2(3, 4))", "number 5"},
            {"return length(dvec2(3, 4))", "number 5"},
            {"return length2(dvec2(3, 4))", "number 25"},
            {"return length(vec4(1, 1, 1, 1))", "number 2"},
            {"return distance(vec2(0, 0), vec2(3, 4))", "number 5"},
            {"return distance2(vec2(0, 0), vec2(3, 4))", "number 25"},
            {"return distance(dvec3(1, 1, 1), dvec3(1, 4, 5))", "number 5"},
            // Float vectors compute in float.
            {"return length(vec3(0.1, 0, 0)) == 0.1", "boolean false"},
            {"return length(dvec3(0.1, 0, 0)) == 0.1", "boolean true"},
            {"local v = dvec2(3, 4) local n = normalize(v) return tostring(n) .. tostring(v)",
             "string (0.6, 0.8)(3, 4)"},
            {"return normalize(dvec2(3, 4)).__vantreltype", "string dvec2"},
            {"return tostring(normalize(vec3()))", "string (0, 0, 0)"},
            {"return tostring(normalize(vec4(0, 0, 0, 2)))", "string (0, 0, 0, 1)"},
        },
        defaultScriptAPI());
}

TEST(ScriptVectorFunctions, NormalizeInPlaceChangesTheObjectItself)
{
    // w refers to the same object as v, so reading the change through w shows that no new vector
    // was made. The count of 0 shows that the in-place form returns nothing, so its result must
    // not be used as a vector.
    expectCases(
        {
            {"local v = dvec2(3, 4) local w = v return select('#', normalize_ip(v)) .. ' ' .. tostring(w)",
             "string 0 (0.6, 0.8)"},
            {"local v = vec3() normalize_ip(v) return tostring(v)", "string (0, 0, 0)"},
            {"local v = vec2(0, 5) normalize_ip(v) return tostring(v)", "string (0, 1)"},
        },
        defaultScriptAPI());
}

TEST(ScriptVectorFunctions, GiveNothingForArgumentsOfNoFittingType)
{
    // Vectors must share both width and number type: vec3 with dvec3 finds no match, nor does vec3
    // with vec2. cross fits three components only. The text 'nil nil' also appears when a call
    // returns no value, and the select case proves that it is none here, not a nil.
    expectCases(
        {
            {"return dot(vec3(1, 2, 3), dvec3(4, 5, 6))", "nil nil"},
            {"return dot(vec3(1, 2, 3), vec2(4, 5))", "nil nil"},
            {"return cross(vec2(1, 0), vec2(0, 1))", "nil nil"},
            {"return cross(vec4(), vec4())", "nil nil"},
            {"return length(5)", "nil nil"},
            {"return length('abc')", "nil nil"},
            {"return length(nil)", "nil nil"},
            {"return length(Color())", "nil nil"},
            {"return select('#', length(5))", "number 0"},
            {"return distance(vec2(), 1)", "nil nil"},
        },
        defaultScriptAPI());
}

TEST(ScriptVectorFunctions, RefuseMissingArgumentsAndTables)
{
    // The count is checked before the types, so dot with a single vector reports the missing
    // argument. A table or function raises an error, while the numbers, texts and nil of the test
    // above quietly give nothing.
    expectCases(
        {
            {"return length()", "", "not enough arguments, expected 1 or more; got offset: 0, stack size: 0"},
            {"return normalize_ip()", "", "not enough arguments, expected 1 or more; got offset: 0, stack size: 0"},
            {"return dot(vec3())", "", "not enough arguments, expected 2 or more; got offset: 0, stack size: 1"},
            {"return cross()", "", "not enough arguments, expected 2 or more; got offset: 0, stack size: 0"},
            {"return length({})", "", "invalid type 'table' at stack position 1"},
            {"return distance(vec2(), print)", "", "invalid type 'function' at stack position 2"},
        },
        defaultScriptAPI());
    // A missing argument is told without the traceback that a refused one carries.
    EXPECT_EQ(failureWith(defaultScriptAPI(), "return length()").find("stack size: 0\nstack traceback"),
              std::string::npos);
    // Here the traceback must follow the message directly, so the joined text has to be found.
    EXPECT_NE(failureWith(defaultScriptAPI(), "return length({})").find("position 1\nstack traceback"),
              std::string::npos);
}

TEST(ScriptVectorFunctions, ListServesABareState)
{
    std::vector<std::string> names;
    // Each entry needs a name, because a std::string cannot be made from a null pointer; the list
    // therefore has no closing null entry.
    for (const luaL_Reg& entry : vectorScriptFunctions())
        names.push_back(entry.name);
    // The comparison covers the order too, so adding or moving a function in the list means
    // changing this line.
    EXPECT_EQ(names, (std::vector<std::string>{"dot", "cross", "normalize", "normalize_ip", "length", "length2",
                                               "distance", "distance2"}));

    lua_State* state = Scripting::newState();
    Scripting::openStandardLibraries(state);
    // Only vec2 is registered, which is enough for the call below. Without it the Lua text could
    // not make its argument.
    scriptTypeInfo<vec2>()->registerTo(state);
    ScriptVectorFunctions::registerGlobalFunctions(state);
    ASSERT_EQ(luaL_dostring(state, "return length(vec2(3, 4))"), LUA_OK);
    // The chunk's single result is on top of the stack, and the length of (3, 4) is exactly 5, so
    // no tolerance is needed.
    EXPECT_EQ(lua_tonumberx(state, -1, nullptr), 5.0);
    // The state is closed by hand, as no ApiScript owns it.
    Scripting::closeState(state);
}
