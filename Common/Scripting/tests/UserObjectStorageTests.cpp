/*
 * Checks when C++ objects held by Lua are created, copied and destroyed, by comparing the memory
 * statistics before and after a script runs. The counters run on across tests and threads, so only
 * differences are compared, and the place of the first snapshot decides whether building the
 * LuaState falls into the count. Where freeing is the point, a __gc call, a forced collection or
 * the closing of the state comes before the later snapshot.
 */
#include "LuaTesting.h"

#include "Scripting/ScriptErrors.h"
#include "Scripting/ScriptValue.h"
#include "Scripting/UserObjectStorage.h"
#include "Utilities/MemoryStatistics.h"

#include <gtest/gtest.h>
#include <thread>

namespace
{

// A Lua error comes back from run as a status, which is ignored here and also yields "no failure";
// the text returned otherwise is that of a C++ exception leaving run.
std::string nativeFailureOf(LuaState& lua, const std::string& code)
{
    try
    {
        lua.run(code);
    }
    catch (const std::exception& error)
    {
        return error.what();
    }
    return "no failure";
}

} // namespace

TEST(UserObjectLife, LuaConstructorAndGcKeepTheMemoryStatistics)
{
    LuaState lua;
    const MemoryStatistics before = getMemoryStatistics();
    ASSERT_EQ(lua.run("local probe = Probe(3)"), LUA_OK) << lua.error;
    const MemoryStatistics created = getMemoryStatistics();
    EXPECT_EQ(created.luaAllocations, before.luaAllocations + 1);
    EXPECT_EQ(created.allocations, before.allocations + 1);
    EXPECT_EQ(created.currentBytes, before.currentBytes + int64_t(sizeof(Probe)));

    // The local went out of reach when the chunk ended, so a full collection runs its __gc now.
    lua_gc(lua, LUA_GCCOLLECT, 0);
    const MemoryStatistics collected = getMemoryStatistics();
    EXPECT_EQ(collected.deallocations, before.deallocations + 1);
    EXPECT_EQ(collected.currentBytes, before.currentBytes);
}

TEST(UserObjectLife, SecondGcFreesNothingAndTheClearedObjectIsRefused)
{
    LuaState lua;
    const MemoryStatistics before = getMemoryStatistics();
    // The global keeps the block alive while __gc is called by hand: the first call destroys the
    // object, the second finds none.
    ASSERT_EQ(lua.run(R"(
        cleared = Probe(3)
        local gc = debug.getmetatable(cleared).__gc
        gc(cleared)
        gc(cleared))"),
              LUA_OK)
        << lua.error;
    EXPECT_EQ(getMemoryStatistics().deallocations, before.deallocations + 1);

    const std::string failure = nativeFailureOf(lua, "return cleared:getValue()");
    // Searching backwards from position 0 tests for a prefix; what follows the first line is not
    // compared.
    EXPECT_EQ(failure.rfind("invalid userobject of type Probe at stack position 1\n", 0), 0u) << failure;

    // Collecting the cleared block later frees nothing either.
    lua_pushnil(lua);
    lua_setglobal(lua, "cleared");
    lua_gc(lua, LUA_GCCOLLECT, 0);
    EXPECT_EQ(getMemoryStatistics().deallocations, before.deallocations + 1);
}

TEST(UserObjectLife, ClosingTheStateFreesObjectsWhoseGcAScriptRemoved)
{
    const MemoryStatistics before = getMemoryStatistics();
    {
        // LeakSanitizer reports any of these objects that outlive the state.
        LuaState lua;
        // Lua marks an object for finalisation only if its metatable has __gc at the moment it is
        // set. So early is marked but later meets the empty function, and the probes made after
        // the field was cleared are not marked at all.
        ASSERT_EQ(lua.run(R"(
            early = Probe(1)
            local meta = debug.getmetatable(early)
            meta.__gc = nil
            kept = {}
            for i = 1, 20000 do kept[i] = Probe(i) end
            for i = 1, 100 do Probe(i) end
            collectgarbage()
            meta.__gc = function() end)"),
                  LUA_OK)
            << lua.error;
        EXPECT_EQ(getMemoryStatistics().deallocations, before.deallocations);
    }
    const MemoryStatistics closed = getMemoryStatistics();
    // One early probe, 20000 kept and 100 dropped ones, none of them freed through __gc.
    EXPECT_EQ(closed.deallocations, before.deallocations + 20101);
    EXPECT_EQ(closed.currentBytes, before.currentBytes);
}

TEST(UserObjectLife, GcIgnoresTablesAndRefusesOtherUserdata)
{
    LuaState lua;
    const MemoryStatistics before = getMemoryStatistics();
    // The type table has this metatable too and Lua also finalises tables, so __gc must accept a
    // table and do nothing.
    ASSERT_EQ(lua.run("debug.getmetatable(Probe).__gc(Probe)"), LUA_OK) << lua.error;
    EXPECT_EQ(getMemoryStatistics().deallocations, before.deallocations);

    // A Lua error, so the script's pcall may catch it; also for a file that
    // the debug library gave the type's metatable, whose block holds no object.
    for (const char* code : {"return pcall(debug.getmetatable(Probe).__gc, io.stdout)",
                             "local gc = debug.getmetatable(Probe).__gc; debug.setmetatable(io.stderr, "
                             "debug.getmetatable(Probe)); return pcall(gc, io.stderr)"})
    {
        SCOPED_TRACE(code);
        ASSERT_EQ(lua.run(code), LUA_OK) << lua.error;
        // pcall returns false and the message at stack positions 1 and 2; clearing the stack after
        // each round keeps these positions valid.
        EXPECT_FALSE(lua_toboolean(lua, 1));
        EXPECT_NE(std::string(lua_tostring(lua, 2)).find("'userobject' expected"), std::string::npos);
        lua_settop(lua, 0);
    }
    EXPECT_EQ(getMemoryStatistics().deallocations, before.deallocations);
}

TEST(UserObjectLife, PushingCopiesTheObjectEachTime)
{
    LuaState lua;
    Probe probe(5);
    const MemoryStatistics before = getMemoryStatistics();
    Scripting::pushValue(lua, ScriptValue(static_cast<UserObject*>(&probe)));
    Scripting::pushValue(lua, ScriptValue(static_cast<UserObject*>(&probe)));
    EXPECT_EQ(getMemoryStatistics().allocations, before.allocations + 2);
    EXPECT_EQ(getMemoryStatistics().luaAllocations, before.luaAllocations);
    // The copy pushed last is on top, so it is the one named second.
    lua_setglobal(lua, "second");
    lua_setglobal(lua, "first");

    ASSERT_EQ(lua.run("first:setValue(9); return rawequal(first, second), first:getValue(), second:getValue()"), LUA_OK)
        << lua.error;
    EXPECT_FALSE(lua_toboolean(lua, 1));
    EXPECT_EQ(lua_tointeger(lua, 2), 9);
    EXPECT_EQ(lua_tointeger(lua, 3), 5);
    EXPECT_EQ(probe.value, 5);
}

TEST(UserObjectLife, PushIntoAStateWithoutTheTypeIsRefused)
{
    lua_State* bare = luaL_newstate();
    Probe probe(5);
    const MemoryStatistics before = getMemoryStatistics();
    try
    {
        Scripting::pushValue(bare, ScriptValue(static_cast<UserObject*>(&probe)));
        ADD_FAILURE() << "no error";
    }
    catch (const std::runtime_error& error)
    {
        EXPECT_STREQ(error.what(), "type Probe is not registered in this script");
    }
    // The refusal comes before an object is counted and leaves the stack as it was.
    EXPECT_EQ(lua_gettop(bare), 0);
    EXPECT_EQ(getMemoryStatistics().allocations, before.allocations);
    lua_close(bare);
}

TEST(UserObjectLife, PushingAClassWithoutMakerThrowsAndCountsNothing)
{
    LuaState lua;
    UnregisteredProbe probe;
    const MemoryStatistics before = getMemoryStatistics();
    // The maker of the base class Probe is not used in its place; it would copy only the base
    // part.
    EXPECT_THROW(Scripting::pushValue(lua, ScriptValue(static_cast<UserObject*>(&probe))), std::out_of_range);
    EXPECT_EQ(getMemoryStatistics().allocations, before.allocations);
}

TEST(UserObjectLife, ScriptsOnSeveralThreadsKeepExactCounts)
{
    constexpr int threadCount = 4;
    constexpr int objectsPerThread = 500;
    const MemoryStatistics before = getMemoryStatistics();
    std::vector<std::thread> threads;
    for (int i = 0; i < threadCount; ++i)
        threads.emplace_back(
            []
            {
                // Each thread has a state of its own, since a Lua state must not be used from two
                // threads at once; only the counters are shared.
                LuaState lua;
                lua.run("for i = 1, " + std::to_string(objectsPerThread) + " do Probe(i) end");
                lua_gc(lua, LUA_GCCOLLECT, 0);
            });
    for (std::thread& thread : threads)
        thread.join();
    // Read after the joins, when the counts are final: 4 threads with 500 probes each add 2000.
    const MemoryStatistics after = getMemoryStatistics();
    EXPECT_EQ(after.luaAllocations, before.luaAllocations + threadCount * objectsPerThread);
    EXPECT_EQ(after.deallocations, before.deallocations + threadCount * objectsPerThread);
    EXPECT_EQ(after.currentBytes, before.currentBytes);
}
