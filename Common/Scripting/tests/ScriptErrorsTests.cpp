/*
 * Checks the text of Lua tracebacks, the exceptions that carry them, and how native functions read
 * their arguments through getValues. Small native functions are registered as globals and called
 * from Lua snippets whose line numbers appear in the expected text. Exceptions thrown in a native
 * function pass through Lua and are caught around lua.run. Where no Lua code is running, the
 * traceback is empty, which keeps the expected messages short.
 */
#include "LuaTesting.h"

#include "Scripting/ArgumentChecks.h"
#include "Scripting/ScriptErrors.h"

#include <gtest/gtest.h>

namespace
{

// Takes the traceback while it is running itself, so its own frame is the first line.
int where(lua_State* state)
{
    lua_pushstring(state, Scripting::traceback(state).c_str());
    return 1;
}

// Runs Scripting::getValues with the count and name given as upvalues-free
// globals: expectedCount, then the function's own arguments.
int readValues(lua_State* state)
{
    // A count of -1 accepts any number of arguments, including none.
    const auto values = Scripting::getValues(state, -1, "readValues");
    lua_pushinteger(state, lua_Integer(values.size()));
    return 1;
}

int writeLog(lua_State* state)
{
    Scripting::getValues(state, 1, "writeLog");
    return 0;
}

const char* const nestedCall = R"(local function f()
    local t = %s
    return t
end
local result = f()
return result)";

std::string callInsideF(const std::string& call)
{
    // Room for 255 characters including the template; snprintf cuts off a longer text.
    char code[256];
    std::snprintf(code, sizeof(code), nestedCall, call.c_str());
    return code;
}

} // namespace

TEST(Traceback, HasOneLinePerCallLevel)
{
    LuaState lua;
    Scripting::pushNativeFunction(lua, where);
    lua_setglobal(lua, "where");
    ASSERT_EQ(lua.run(callInsideF("where()")), LUA_OK) << lua.error;
    EXPECT_STREQ(lua_tostring(lua, -1), "\t[C]:-1: in function where\n"
                                        "\ttest:2: in function f\n"
                                        "\ttest:5: in function ?");
}

TEST(Traceback, IsEmptyWithoutRunningLua)
{
    LuaState lua;
    EXPECT_EQ(Scripting::traceback(lua), "");
    try
    {
        Scripting::throwError(lua, "message");
    }
    catch (const Scripting::traced_error& error)
    {
        // The heading is written even when no call level follows it.
        EXPECT_STREQ(error.what(), "message\nstack traceback:\n");
    }
}

TEST(Traceback, ThrowErrorCarriesTheStackOfTheNativeCall)
{
    LuaState lua;
    try
    {
        lua.run(callInsideF("fail('broken')"));
        FAIL() << "no error";
    }
    catch (const Scripting::traced_error& error)
    {
        EXPECT_EQ(std::string(error.what())
                      .rfind("broken\nstack traceback:\n"
                             "\t[C]:-1: in function fail\n"
                             "\ttest:2: in function f\n",
                             0),
                  0u)
            << error.what();
    }
}

TEST(Traceback, PrintTracebackWritesToTheLogSinks)
{
    LuaState lua;
    CoutCapture output;
    EXPECT_EQ(Scripting::printTraceback(lua), "");
    // Called directly from C++, the function has no name that Lua could find, so the traceback
    // shows '?'.
    lua_pushcfunction(lua, [](lua_State* state) { return int(Scripting::printTraceback(state).size()); });
    lua_call(lua, 0, 0);
    EXPECT_EQ(output.str(), "\t[C]:-1: in function ?");
}

TEST(GetValues, ReadsEveryArgumentWhenTheCountFits)
{
    LuaState lua;
    Scripting::pushNativeFunction(lua, readValues);
    lua_setglobal(lua, "readValues");
    // Nil arguments count, so the second call has five. The doubled backslash leaves the escape \0
    // for Lua to read.
    ASSERT_EQ(lua.run("return readValues(), readValues(nil, true, 3, 'ab\\0cd', Probe(1))"), LUA_OK) << lua.error;
    EXPECT_EQ(lua_tointeger(lua, 1), 0);
    EXPECT_EQ(lua_tointeger(lua, 2), 5);

    lua_settop(lua, 0);
    Probe probe;
    lua_pushnil(lua);
    lua_pushboolean(lua, 1);
    lua_pushnumber(lua, 3);
    // Five bytes with a zero in the middle: the value read back ends before it, as "ab".
    lua_pushlstring(lua, "ab\0cd", 5);
    const auto values = Scripting::getValues(lua, 4, "test");
    ASSERT_EQ(values.size(), 4u);
    EXPECT_TRUE(Scripting::isNil(values[0]));
    EXPECT_EQ(std::get<int>(values[1]), 1);
    EXPECT_EQ(std::get<double>(values[2]), 3.0);
    EXPECT_EQ(std::get<std::string>(values[3]), "ab");
}

TEST(GetValues, WrongCountLogsTheTracebackAndThrowsInvalidArgument)
{
    LuaState lua;
    Scripting::pushNativeFunction(lua, writeLog);
    lua_setglobal(lua, "writeLog");
    CoutCapture output;
    try
    {
        lua.run("writeLog('a', 'b')");
        FAIL() << "no error";
    }
    catch (const Scripting::traced_error&)
    {
        FAIL() << "a plain exception is expected";
    }
    catch (const std::invalid_argument& error)
    {
        const std::string traceback = "\t[C]:-1: in function writeLog\n\ttest:1: in function ?";
        // The message holds the traceback followed directly by the explanation, while the log
        // receives the traceback alone.
        EXPECT_EQ(std::string(error.what()),
                  traceback + "Script function 'writeLog' expected 1 arguments but received 2.");
        EXPECT_EQ(output.str(), traceback);
    }
}

TEST(GetValues, RefusesTablesWithTheirPosition)
{
    LuaState lua;
    lua_pushnumber(lua, 1);
    lua_newtable(lua);
    try
    {
        // The number is at position 1 and the table at 2. The message gives the position counted
        // from the bottom.
        Scripting::getValues(lua, -1, "test");
        FAIL() << "no error";
    }
    catch (const Scripting::traced_error& error)
    {
        EXPECT_STREQ(error.what(), "invalid type 'table' at stack position 2\nstack traceback:\n");
    }
}
