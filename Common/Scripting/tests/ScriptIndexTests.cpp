/*
 * Checks that the index keeps one script for each Lua state and that getScript, unlike find, also
 * resolves coroutines through their main thread.
 */
#include "LuaTesting.h"

#include "Scripting/Script.h"
#include "Scripting/ScriptIndex.h"

#include <gtest/gtest.h>

TEST(ScriptIndex, AddReplacesAndRemoveErases)
{
    LuaState lua;
    Script first;
    Script second;
    ScriptIndex& index = ScriptIndex::instance();
    EXPECT_EQ(index.find(lua), nullptr);
    index.add(&first, lua);
    EXPECT_EQ(ScriptIndex::getScript(lua), &first);
    index.add(&second, lua);
    EXPECT_EQ(index.find(lua), &second);
    index.remove(lua);
    EXPECT_EQ(index.find(lua), nullptr);
    // Removing a state that has no entry changes nothing.
    index.remove(lua);
    EXPECT_EQ(ScriptIndex::getScript(lua), nullptr);
}

TEST(ScriptIndex, CoroutinesFindTheScriptOfTheirMainThread)
{
    LuaState lua;
    Script script;
    ScriptIndex::instance().add(&script, lua);
    lua_State* coroutine = lua_newthread(lua);
    // The coroutine has a lua_State of its own, which was never added.
    EXPECT_EQ(ScriptIndex::instance().find(coroutine), nullptr);
    EXPECT_EQ(ScriptIndex::getScript(coroutine), &script);
    ScriptIndex::instance().remove(lua);
    EXPECT_EQ(ScriptIndex::getScript(coroutine), nullptr);
}
