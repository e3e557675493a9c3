#include "Game/SystemUpgradeTemplate.h"

#include "Scripting/Script.h"
#include "Scripting/ScriptIndex.h"
#include "UpgradeScriptTesting.h"

#include <gtest/gtest.h>
#include <latch>
#include <string>
#include <thread>

namespace
{

// What one thread saw of its upgrade script.
struct UpgradeScriptVisit
{
    std::string name;
    bool loadedOnce = false;
    lua_State* state = nullptr;
};

UpgradeScriptVisit visitUpgradeScript(const std::string& path)
{
    const SystemUpgradeTemplate upgrade(path, Rarity(0), Seed(1));
    UpgradeScriptVisit visit;
    visit.name = upgrade.getName();
    Script* script = SystemUpgradeTemplate::getScript(path);
    upgrade.getPrice();
    visit.loadedOnce = script != nullptr && SystemUpgradeTemplate::getScript(path) == script;
    visit.state = script != nullptr ? script->luaState : nullptr;
    return visit;
}

} // namespace

// Each thread loads the script once into a state of its own, which goes when
// the thread ends.
TEST(SystemUpgradeScriptThreads, EachThreadLoadsItsOwnCopyOnce)
{
    const UpgradeScriptFolder folder;
    const std::string path = folder.install("nameonly.lua");
    UpgradeScriptVisit first;
    UpgradeScriptVisit second;
    // Both threads live until both have loaded, so neither state can take the
    // other's memory.
    std::latch bothLoaded(2);
    std::thread one(
        [&]
        {
            first = visitUpgradeScript(path);
            bothLoaded.arrive_and_wait();
        });
    std::thread other(
        [&]
        {
            second = visitUpgradeScript(path);
            bothLoaded.arrive_and_wait();
        });
    one.join();
    other.join();

    EXPECT_EQ(first.name, "Version 1");
    EXPECT_EQ(second.name, "Version 1");
    EXPECT_TRUE(first.loadedOnce);
    EXPECT_TRUE(second.loadedOnce);
    ASSERT_NE(first.state, nullptr);
    EXPECT_NE(first.state, second.state);
    EXPECT_EQ(ScriptIndex::instance().find(first.state), nullptr);
    EXPECT_EQ(ScriptIndex::instance().find(second.state), nullptr);
}
