/*
 * Checks how native objects are pushed to Lua and how text goes to several streams at once.
 * Pushing copies the object into Lua, so script and native side change separate values, and the
 * memory statistics count each copy. The stream test runs without Lua and compares two string
 * streams fed by one set.
 */
#include "LuaTesting.h"

#include "Scripting/ArgumentChecks.h"
#include "Scripting/LogSinkOutput.h"
#include "Scripting/NativePush.h"
#include "Utilities/MemoryStatistics.h"

#include <gtest/gtest.h>
#include <sstream>

TEST(NativePush, EveryPushIsANewCountedCopy)
{
    LuaState lua;
    Probe probe(4);
    // Counters are compared as differences, since other tests in the process may have raised them.
    // Two pushes add two to the general count and nothing to the Lua count.
    const MemoryStatistics before = getMemoryStatistics();
    EXPECT_EQ(Scripting::push(lua, probe), 1);
    lua_setglobal(lua, "first");
    EXPECT_EQ(Scripting::push(lua, probe), 1);
    lua_setglobal(lua, "second");
    const MemoryStatistics after = getMemoryStatistics();
    EXPECT_EQ(after.allocations - before.allocations, 2u);
    EXPECT_EQ(after.luaAllocations, before.luaAllocations);

    ASSERT_EQ(
        lua.run("first:setValue(9)\n"
                "return debug.getmetatable(first) == debug.getmetatable(second), first:getValue(), second:getValue()"),
        LUA_OK)
        << lua.error;
    EXPECT_TRUE(lua_toboolean(lua, -3));
    EXPECT_EQ(lua_tointeger(lua, -2), 9);
    EXPECT_EQ(lua_tointeger(lua, -1), 4);
    EXPECT_EQ(probe.value, 4);
}

TEST(NativePush, EmptyPointersPushNil)
{
    LuaState lua;
    // The pointer is to an int, from which a Probe is built only when there is something to read.
    EXPECT_EQ(Scripting::pushNewOrNil<Probe>(lua, std::shared_ptr<int>()), 1);
    EXPECT_TRUE(lua_isnil(lua, -1));
    EXPECT_EQ(Scripting::pushNewOrNil<Probe>(lua, std::make_shared<int>(7)), 1);
    luaL_getmetatable(lua, "Vantrel.ScriptProbe");
    ASSERT_TRUE(lua_getmetatable(lua, -2));
    EXPECT_TRUE(lua_rawequal(lua, -1, -2));
    // Position 1 still holds the nil of the first push, so the new object is at 2, below the two
    // metatables.
    EXPECT_EQ(Scripting::userObjectCast<Probe>(Scripting::getValue(lua, 2))->value, 7);
}

TEST(LogSinkOutput, WritesEachValueToEveryStream)
{
    using Scripting::operator<<;
    std::ostringstream first;
    std::ostringstream second;
    Scripting::StreamSet streams{&first, &second};
    const char* const held = "held";
    streams << "text " << std::string("string ") << held << std::endl;
    EXPECT_EQ(first.str(), "text string held\n");
    EXPECT_EQ(second.str(), first.str());

    // Inserting a null text sets the bad flag on each stream, and a bad stream ignores further
    // output, so "after" appears nowhere.
    streams << static_cast<const char*>(nullptr) << "after";
    EXPECT_TRUE(first.bad());
    EXPECT_TRUE(second.bad());
    EXPECT_EQ(first.str(), "text string held\n");
}
