/*
 * Checks how Lua arguments become native int, unsigned int, float and double values. Four small
 * native functions read argument 1 with one getter each and push it back; the fixture registers
 * them as globals, and the tests call them from Lua code. An argument that is present but not
 * numeric reads as zero, while a missing one is an error.
 */
#include "LuaTesting.h"

#include "Scripting/NumberArguments.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>

using namespace Scripting;

namespace
{

int readInt(lua_State* state)
{
    lua_pushinteger(state, getInt(state, 1));
    return 1;
}

int readUInt(lua_State* state)
{
    // Widening to the 64-bit Lua integer keeps large values positive: 4294967295 is not turned
    // into -1.
    lua_pushinteger(state, lua_Integer(getUInt(state, 1)));
    return 1;
}

int readFloat(lua_State* state)
{
    lua_pushnumber(state, double(getFloat(state, 1)));
    return 1;
}

int readDouble(lua_State* state)
{
    lua_pushnumber(state, getDouble(state, 1));
    return 1;
}

// A state with the four readers as the globals readInt ... readDouble.
class NumberArguments : public ::testing::Test
{
protected:
    NumberArguments()
    {
        setGlobalFunctions(
            lua, {{"readInt", readInt}, {"readUInt", readUInt}, {"readFloat", readFloat}, {"readDouble", readDouble}});
    }

    double result(const std::string& code)
    {
        // Drops the results of earlier calls, because run leaves its results on the stack and one
        // test makes many calls in the same state.
        lua_settop(lua, 0);
        EXPECT_EQ(lua.run(code), LUA_OK) << lua.error;
        return lua_tonumberx(lua, -1, nullptr);
    }

    LuaState lua;
};

// NaN is unequal even to itself, so two NaNs have to be matched explicitly.
bool sameNumber(double actual, double expected)
{
    return actual == expected || (std::isnan(actual) && std::isnan(expected));
}

} // namespace

TEST_F(NumberArguments, TruncateConvertAndKeepTheLow32Bits)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double infinity = std::numeric_limits<double>::infinity();
    struct Case
    {
        const char* argument;
        int integer;
        unsigned int unsignedInteger;
        float single;
        double number;
    };
    // Integers are cut toward zero and then reduced to their low 32 bits: -2.7 becomes -2, which
    // is 4294967296 - 2 = 4294967294 as unsigned. For 4278190080 the signed reading is 4278190080
    // - 4294967296 = -16777216. In 2^40 + 5 the high part falls away and 5 remains. Float and
    // double skip this step, but 1e300 exceeds the float range and becomes infinity.
    const Case cases[] = {
        {"2.7", 2, 2u, 2.7f, 2.7},
        {"-2.7", -2, 4294967294u, -2.7f, -2.7},
        {"-0.5", 0, 0u, -0.5f, -0.5},
        {"'12.9'", 12, 12u, 12.9f, 12.9},   // a string Lua reads as a number
        {"' 0x10 '", 16, 16u, 16.0f, 16.0}, // Lua's hexadecimal form
        {"'abc'", 0, 0u, 0.0f, 0.0},
        {"true", 0, 0u, 0.0f, 0.0},
        {"nil", 0, 0u, 0.0f, 0.0},
        {"{}", 0, 0u, 0.0f, 0.0},
        {"4294967295", -1, 4294967295u, 4294967295.0f, 4294967295.0},
        {"4278190080", -16777216, 4278190080u, 4278190080.0f, 4278190080.0}, // 0xFF000000
        {"2^40 + 5", 5, 5u, 1099511627781.0f, 1099511627781.0},
        {"1e30", -1, 4294967295u, 1e30f, 1e30}, // saturates at 2^63 - 1: low bits all set
        {"-1e30", 0, 0u, -1e30f, -1e30},        // saturates at -2^63: low bits clear
        {"1e300", -1, 4294967295u, float(infinity), 1e300},
        {"0/0", 0, 0u, float(nan), nan},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.argument);
        const std::string argument = std::string("(") + c.argument + ")";
        // A double holds every 32-bit integer exactly, so the comparison loses nothing.
        EXPECT_EQ(result("return readInt" + argument), double(c.integer));
        EXPECT_EQ(result("return readUInt" + argument), double(c.unsignedInteger));
        EXPECT_PRED2(sameNumber, result("return readFloat" + argument), double(c.single));
        EXPECT_PRED2(sameNumber, result("return readDouble" + argument), c.number);
    }
}

TEST_F(NumberArguments, CountCheckNamesTheNativeType)
{
    // No argument at all differs from an explicit nil, which the cases above read as 0. The
    // message names the C++ type that was asked for, not Lua's "number".
    const std::pair<const char*, const char*> cases[] = {
        {"readInt()", "int"}, {"readUInt()", "unsigned int"}, {"readFloat()", "float"}, {"readDouble()", "double"}};
    for (const auto& [call, type] : cases)
        EXPECT_EQ(lua.failureOf(call),
                  std::string("not enough arguments, expected a value of type '") + type + "' at stack position 1");
}
