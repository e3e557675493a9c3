// The statistics panel's jobs beside the main thread's own work on the
// copies, which the ThreadSanitizer program runs as well: no GL, so no
// window is needed.

#include "Components/Plan.h"
#include "Components/ShipSystem.h"
#include "Game/CraftStat.h"
#include "Game/SystemUpgradeTemplate.h"
#include "Ildermoor/Building/Statistics/BuildingStats.h"
#include "Ildermoor/Building/Statistics/StatsWork.h"
#include "Ildermoor/Building/Statistics/tests/BuildingStatsTesting.h"
#include "Ildermoor/Session/tests/InventoryItemTesting.h"
#include "Utilities/Rarity.h"
#include "Utilities/Seed.h"
#include "Utilities/tests/WorkingFolder.h"

#include <chrono>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <thread>
#include <vector>

// Each pass replaces the ghosts and updates without waiting for the job before, so workers measure
// their copies while the main thread goes on changing the panel. Of the ghost lists, only the last
// one is waited for and has its numbers checked.
TEST(BuildingStatsThreads, GhostListsRunBesideTheMainThreadsUpdatesAndTurrets)
{
    using namespace buildingStatsTesting;
    // An upgrade whose energy the worker asks its copy's script for.
    const WorkingFolder folder;
    const std::string script = folder.write("data/scripts/systems/steadyload.lua",
                                            "function getEnergy(seed, rarity) return 123456 + rarity.value end\n");
    StatsTestCraft craft = StatsTestCraft::ship(blockRow(40));
    // The script returns 123456 plus the rarity's value, so Rarity(2) gives 123458, the least
    // energy the checks below accept.
    craft.entity->get<cp::ShipSystem>().install(SystemUpgradeTemplate(script, Rarity(2), Seed(uint64_t(7))), 0);
    const TurretTemplate turret = rareRailgunTurret();
    {
        BuildingStats stats([&] { return craft.entity; });
        stats.onShow();
        const double ownVolume = stats.currentStats.value(CraftStat::Volume);
        ASSERT_GE(stats.currentStats.value(CraftStat::RequiredEnergy), 123458.0);

        for (int list = 1; list <= 200; ++list)
        {
            // The count runs 2, 3, 1 and round again, so neighbouring lists differ in size.
            stats.setGhostPlans({ghostOf(1 + list % 3)});
            stats.update();
            ASSERT_NE(stats.getPreviewCraft(), nullptr);
            if (list % 7 == 0)
            {
                // The index stays within 0 to 39, matching the row of 40 blocks. Nothing waits
                // before the checks, so the turret's preview must stand when the call returns,
                // with the volume of the craft alone and no ghost blocks.
                stats.setGhostTurrets({list % 40}, {turret});
                EXPECT_EQ(stats.previewStats.value(CraftStat::Volume), ownVolume);
                EXPECT_EQ(stats.previewStats.value(CraftStat::ArmedTurrets), 1.0);
            }
        }
        // The last list, the 200th, adds three ghost blocks.
        ASSERT_TRUE(waitForPreview(stats));
        EXPECT_EQ(stats.previewStats.value(CraftStat::Volume), ownVolume + 3.0 * unitCubeVolume);
        EXPECT_GE(stats.previewStats.value(CraftStat::RequiredEnergy), 123458.0);
        // The jobs have to be gone before the panel, and after it the script cache, are torn down.
        ASSERT_TRUE(waitForJobsToLeave(stats));
    }
    SystemUpgradeTemplate::clearScriptCache();
}

TEST(BuildingStatsThreads, AChangeOfTheCraftCancelsTheGhostsJobAndMeasuresThemAgain)
{
    using namespace buildingStatsTesting;
    constexpr int blocks = 200;
    StatsTestCraft craft = StatsTestCraft::ship(blockRow(blocks));
    BuildingStats stats([&] { return craft.entity; });
    stats.onShow();
    stats.setGhostPlans({ghostOf(1)});
    ASSERT_TRUE(waitForPreview(stats));
    ASSERT_EQ(shownChange(stats, CraftStat::Blocks), 1.0);

    // Held by the test so that the job can still be asked for its state and result after the panel
    // has moved on to another.
    std::shared_ptr<StatsWork> superseded;
    {
        // The checks in this scope need the jobs held back: a measure delivered early would change
        // the preview they compare with.
        StatsPoolBlocker blocker;
        craft.entity->get<cp::Plan>().setPlan(blockRow(blocks - 1));
        stats.update();
        superseded = stats.getCurrentJob();
        ASSERT_NE(superseded, nullptr);
        // Until the new measure delivers, the column compares with the one before.
        EXPECT_EQ(stats.previewStats.value(CraftStat::Blocks), double(blocks + 1));
        // This second change, from 199 to 198 blocks, comes while the job for the first is still
        // pending, so the update must cancel that job and start another.
        craft.entity->get<cp::Plan>().setPlan(blockRow(blocks - 2));
        stats.update();
        EXPECT_TRUE(superseded->isCancelled());
        EXPECT_NE(stats.getCurrentJob(), superseded);
    }
    ASSERT_TRUE(waitForPreview(stats));
    // The cancelled job may neither finish nor leave values behind, and the panel must show the
    // 198 blocks of the second change, not 199.
    EXPECT_FALSE(superseded->isDone());
    EXPECT_TRUE(superseded->result.values.empty());
    EXPECT_EQ(stats.currentStats.value(CraftStat::Blocks), double(blocks - 2));
    EXPECT_EQ(shownChange(stats, CraftStat::Blocks), 1.0);
    superseded.reset();

    // Changes that come while jobs run, each cancelling the one before.
    for (int change = 0; change < 60; ++change)
    {
        // The count goes 200, 199, 198 and round again, so each pass is a real change of the plan.
        craft.entity->get<cp::Plan>().setPlan(blockRow(blocks - change % 3));
        stats.update();
        // Pauses of 0 to 800 microseconds on every fourth pass vary how far a job gets before the
        // next change.
        if (change % 4 == 0)
            std::this_thread::sleep_for(std::chrono::microseconds(200 * (change % 5)));
    }
    ASSERT_TRUE(waitForPreview(stats));
    // The last pass has change = 59, and 59 % 3 = 2, so 200 - 2 = 198 blocks remain.
    EXPECT_EQ(stats.currentStats.value(CraftStat::Blocks), double(blocks - 59 % 3));
    EXPECT_EQ(shownChange(stats, CraftStat::Blocks), 1.0);
    EXPECT_EQ(shownChange(stats, CraftStat::Volume), unitCubeVolume);
    ASSERT_TRUE(waitForJobsToLeave(stats));
}
