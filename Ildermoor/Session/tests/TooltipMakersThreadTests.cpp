#include "InventoryItemTesting.h"

#include "Ildermoor/Session/TooltipMakers.h"
#include "Ildermoor/Session/TooltipScriptCache.h"
#include "Scripting/Script.h"
#include "Scripting/ScriptIndex.h"
#include "Scripting/ScriptValue.h"

#include <gtest/gtest.h>
#include <latch>
#include <string>
#include <thread>
#include <vector>

namespace
{

// What one thread saw of its turret tooltip script.
struct TooltipScriptVisit
{
    std::vector<std::string> firstLines;
    bool freshAtFirst = false;
    bool keptForTheSecond = false;
    lua_State* state = nullptr;
};

std::vector<std::string> leadingTooltipTexts(const Tooltip& tooltip)
{
    std::vector<std::string> texts;
    for (const TooltipLine& line : tooltip.getLines())
        texts.push_back(line.leftText + "|" + line.centerText);
    return texts;
}

// Two tooltips in a row, with a mark set in the script between them.
TooltipScriptVisit visitTooltipScript(const TurretTemplate& turret)
{
    TooltipScriptVisit visit;
    visit.firstLines = leadingTooltipTexts(makeTurretTooltip(turret));
    Script& script = getTooltipScript(turretTooltipScriptPath);
    visit.freshAtFirst = Scripting::isNil(script.getGlobal("threadMarker"));
    script.setGlobal("threadMarker", ScriptValue(1));
    makeTurretTooltip(turret);
    visit.keptForTheSecond = !Scripting::isNil(getTooltipScript(turretTooltipScriptPath).getGlobal("threadMarker"));
    visit.state = script.luaState;
    return visit;
}

} // namespace

// Threads making tooltips at once each load the script into a state of
// their own, once, and release it when they end.
TEST(TooltipMakerThreads, EachThreadLoadsItsOwnScriptOnce)
{
    const TurretTemplate turret = rareRailgunTurret();
    TooltipScriptVisit first;
    TooltipScriptVisit second;
    // Both threads live until both are done, so neither state can take the
    // other's memory.
    std::latch bothDone(2);
    std::thread one(
        [&]
        {
            first = visitTooltipScript(turret);
            bothDone.arrive_and_wait();
        });
    std::thread other(
        [&]
        {
            second = visitTooltipScript(turret);
            bothDone.arrive_and_wait();
        });
    one.join();
    other.join();

    EXPECT_EQ(first.firstLines.size(), 7u);
    EXPECT_EQ(first.firstLines, second.firstLines);
    EXPECT_TRUE(first.freshAtFirst && second.freshAtFirst);
    EXPECT_TRUE(first.keptForTheSecond && second.keptForTheSecond);
    ASSERT_NE(first.state, nullptr);
    EXPECT_NE(first.state, second.state);
    EXPECT_EQ(ScriptIndex::instance().find(first.state), nullptr);
    EXPECT_EQ(ScriptIndex::instance().find(second.state), nullptr);
}
