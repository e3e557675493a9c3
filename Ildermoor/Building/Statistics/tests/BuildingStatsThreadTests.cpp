// The statistics panel's jobs beside the main thread's own work on the
// copies, which the ThreadSanitizer program runs as well: no GL, so no
// window is needed.

#include "Components/ShipSystem.h"
#include "Game/CraftStat.h"
#include "Game/SystemUpgradeTemplate.h"
#include "Ildermoor/Building/Statistics/BuildingStats.h"
#include "Ildermoor/Building/Statistics/tests/BuildingStatsTesting.h"
#include "Ildermoor/Session/tests/InventoryItemTesting.h"
#include "Utilities/Rarity.h"
#include "Utilities/Seed.h"
#include "Utilities/tests/WorkingFolder.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

TEST(BuildingStatsThreads, GhostListsRunBesideTheMainThreadsUpdatesAndTurrets)
{
    using namespace buildingStatsTesting;
    // An upgrade whose energy the worker asks its copy's script for.
    const WorkingFolder folder;
    const std::string script = folder.write("data/scripts/systems/steadyload.lua",
                                            "function getEnergy(seed, rarity) return 123456 + rarity.value end\n");
    StatsTestCraft craft = StatsTestCraft::ship(blockRow(40));
    craft.entity->get<cp::ShipSystem>().install(SystemUpgradeTemplate(script, Rarity(2), Seed(uint64_t(7))), 0);
    const TurretTemplate turret = rareRailgunTurret();
    {
        BuildingStats stats([&] { return craft.entity; });
        stats.onShow();
        const double ownVolume = stats.currentStats.value(CraftStat::Volume);
        ASSERT_GE(stats.currentStats.value(CraftStat::RequiredEnergy), 123458.0);

        for (int list = 1; list <= 200; ++list)
        {
            stats.setGhostPlans({ghostOf(1 + list % 3)});
            stats.update();
            ASSERT_NE(stats.getPreviewCraft(), nullptr);
            if (list % 7 == 0)
            {
                stats.setGhostTurrets({list % 40}, {turret});
                EXPECT_EQ(stats.previewStats.value(CraftStat::Volume), ownVolume);
                EXPECT_EQ(stats.previewStats.value(CraftStat::ArmedTurrets), 1.0);
            }
        }
        // The last list, the 200th, adds three ghost blocks.
        ASSERT_TRUE(waitForPreview(stats));
        EXPECT_EQ(stats.previewStats.value(CraftStat::Volume), ownVolume + 3.0 * unitCubeVolume);
        EXPECT_GE(stats.previewStats.value(CraftStat::RequiredEnergy), 123458.0);
        ASSERT_TRUE(waitForJobsToLeave(stats));
    }
    SystemUpgradeTemplate::clearScriptCache();
}
