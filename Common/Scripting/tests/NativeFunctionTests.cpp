/*
 * Checks how C++ exceptions and Lua errors cross the boundary between native functions and
 * scripts. A C++ exception thrown in a native function passes through pcall, xpcall and coroutines
 * and reaches the native caller, while a Lua error stays catchable in the script. The tests run
 * snippets in a LuaState and mostly read the outcome through one helper that turns the exception
 * into text.
 */
#include "LuaTesting.h"

#include "Scripting/NativeFunction.h"
#include "Scripting/ScriptErrors.h"

#include <gtest/gtest.h>

namespace
{

// Handlers are tried in order, so traced_error is told apart before the more general handler can
// take it. A Lua error does not throw here and would give "no failure", as a successful run does.
std::string plainFailureOf(LuaState& lua, const std::string& code)
{
    try
    {
        lua.run(code);
    }
    catch (const Scripting::traced_error&)
    {
        return "traced_error";
    }
    catch (const std::runtime_error& error)
    {
        return error.what();
    }
    return "no failure";
}

int destructorRuns = 0;

struct CountsItsDestruction
{
    ~CountsItsDestruction() { ++destructorRuns; }
};

// The local object shows whether its destructor runs when luaL_error leaves the function without
// returning.
int raiseLuaErrorWithALocal(lua_State* state)
{
    CountsItsDestruction local;
    return luaL_error(state, "lua error");
}

int throwNumber(lua_State*)
{
    throw 7;
}

int throwText(lua_State*)
{
    throw "text";
}

int throwString(lua_State*)
{
    throw std::string("string");
}

} // namespace

TEST(NativeFailure, ReachesTheCallerWithItsTypeAndText)
{
    LuaState lua;
    EXPECT_EQ(plainFailureOf(lua, "failPlain('exact text')"), "exact text");
    EXPECT_EQ(plainFailureOf(lua, "fail('traced')"), "traced_error");
}

TEST(NativeFailure, ScriptsCannotCatchIt)
{
    const char* const catchers[] = {
        "pcall(failPlain, 'caught')",
        "xpcall(failPlain, function(e) return e end, 'caught')",
        "coroutine.resume(coroutine.create(failPlain), 'caught')",
        "coroutine.wrap(failPlain)('caught')",
        "pcall(pcall, failPlain, 'caught')",
        "pcall(function() coroutine.wrap(function() pcall(failPlain, 'caught') end)() end)",
    };
    for (const char* catcher : catchers)
    {
        LuaState lua;
        // The assignment behind the catcher would run if the catcher had swallowed the failure, so
        // the global has to remain nil.
        EXPECT_EQ(plainFailureOf(lua, std::string(catcher) + "; reached = true"), "caught") << catcher;
        lua_getglobal(lua, "reached");
        EXPECT_TRUE(lua_isnil(lua, -1)) << catcher;
    }
}

TEST(NativeFailure, LuaErrorsStayCatchableBeforeAndAfterIt)
{
    LuaState lua;
    EXPECT_EQ(plainFailureOf(lua, "failPlain('first')"), "first");
    // The same state is used again to show that the failure left nothing pending. select(2, ...)
    // drops the false that coroutine.resume returns first, leaving only the message.
    ASSERT_EQ(lua.run(R"(
        local ok, message = pcall(error, 'lua')
        return ok, message, select(2, coroutine.resume(coroutine.create(error), 'co')))"),
              LUA_OK)
        << lua.error;
    // Positions counted from the bottom hold only because the failed run above left nothing on the
    // stack.
    EXPECT_FALSE(lua_toboolean(lua, 1));
    EXPECT_STREQ(lua_tostring(lua, 2), "lua");
    EXPECT_STREQ(lua_tostring(lua, 3), "co");
    EXPECT_EQ(lua.run("error('plain')"), LUA_ERRRUN);
    // error adds the position of the Lua code that called it. Under pcall above the caller is a
    // native function, so "lua" came without a prefix.
    EXPECT_EQ(lua.error, "test:1: plain");
}

TEST(NativeFailure, GuardedPcallStillYields)
{
    LuaState lua;
    // The first resume stops at the yield and gives 1. The second passes 41 in as the result of
    // the yield, so the inner function returns 42 and pcall adds true in front of it.
    ASSERT_EQ(lua.run(R"(
        local co = coroutine.create(function()
            return pcall(function() return coroutine.yield(1) + 1 end)
        end)
        local _, first = coroutine.resume(co)
        local _, ok, second = coroutine.resume(co, 41)
        return first, ok, second)"),
              LUA_OK)
        << lua.error;
    EXPECT_EQ(lua_tointeger(lua, 1), 1);
    EXPECT_TRUE(lua_toboolean(lua, 2));
    EXPECT_EQ(lua_tointeger(lua, 3), 42);
}

TEST(NativeFailure, LuaErrorsOfNativeFunctionsUnwindTheirFrames)
{
    LuaState lua;
    Scripting::pushNativeFunction(lua, raiseLuaErrorWithALocal);
    lua_setglobal(lua, "raise");
    // The counter is shared by the whole file, so it is reset before it is measured.
    destructorRuns = 0;
    ASSERT_EQ(lua.run("return pcall(raise)"), LUA_OK) << lua.error;
    EXPECT_FALSE(lua_toboolean(lua, 1));
    EXPECT_STREQ(lua_tostring(lua, 2), "lua error");
    EXPECT_EQ(destructorRuns, 1);
}

TEST(NativeFailure, AnythingElseThrownIsAnUnknownExceptionScriptsCannotCatch)
{
    const std::pair<const char*, lua_CFunction> throwers[] = {
        {"throwNumber", throwNumber}, {"throwText", throwText}, {"throwString", throwString}};
    for (const auto& [name, thrower] : throwers)
    {
        // Each thrower is called directly and through pcall; both have to end in the same native
        // failure.
        for (const std::string& call : {std::string(name) + "()", "pcall(" + std::string(name) + ")"})
        {
            SCOPED_TRACE(call);
            LuaState lua;
            Scripting::pushNativeFunction(lua, thrower);
            lua_setglobal(lua, name);
            EXPECT_EQ(plainFailureOf(lua, call + "; reached = true"), "unknown exception");
            lua_getglobal(lua, "reached");
            EXPECT_TRUE(lua_isnil(lua, -1));
        }
    }
}

TEST(NativeFailure, TheUnguardedLibraryFunctionsStayOutOfReach)
{
    LuaState lua;
    // A wrapper that kept the original function as an upvalue would let scripts fetch it with
    // debug.getupvalue and catch native failures again. Lua gives a native function's upvalue an
    // empty string as its name, so a nil name means that there is none.
    ASSERT_EQ(lua.run(R"(
        local found = {}
        for _, guarded in ipairs({pcall, xpcall, coroutine.resume}) do
            local name, value = debug.getupvalue(guarded, 1)
            found[#found + 1] = name == nil and value == nil
        end
        return table.unpack(found))"),
              LUA_OK)
        << lua.error;
    ASSERT_EQ(lua_gettop(lua), 3);
    for (int position = 1; position <= 3; ++position)
        EXPECT_TRUE(lua_toboolean(lua, position)) << position;
}
