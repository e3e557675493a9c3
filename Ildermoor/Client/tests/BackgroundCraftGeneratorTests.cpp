// The game's own background craft, as the loading screen and the main menu
// grow them when no test replaces the generator.

#include "Ildermoor/States/BackgroundCraftGenerator.h"
#include "Plans/BlockPlan.h"
#include "Plans/BlockStatistics.h"
#include "Utilities/Random.h"
#include "Utilities/Seed.h"

#include <cstdint>
#include <gtest/gtest.h>

// Every random value comes from the calling thread's generator (each worker
// has its own): the same seed there grows the same craft, another seed
// another one. The seeds are ones that grow small craft quickly.
TEST(BackgroundCraftGenerator, GrowsEachCraftFromTheCallingThreadsGenerator)
{
    const auto grow = [](BackgroundCraft craft, uint64_t seed)
    {
        threadRandom().setSeed(Seed(seed));
        return BackgroundCraftGenerator::generateDefault(craft);
    };
    for (const BackgroundCraft craft :
         {BackgroundCraft::LoadingStation, BackgroundCraft::LoadingShip, BackgroundCraft::MenuCraft})
    {
        SCOPED_TRACE(int(craft));
        BlockPlan first = grow(craft, 2);
        BlockPlan again = grow(craft, 2);
        BlockPlan other = grow(craft, 5);
        ASSERT_GT(first.size(), 0u);
        EXPECT_EQ(again.size(), first.size());
        EXPECT_EQ(again.getStatistics().volume, first.getStatistics().volume);
        EXPECT_EQ(again.getStatistics().centerOfMass, first.getStatistics().centerOfMass);
        EXPECT_NE(other.getStatistics().volume, first.getStatistics().volume);
    }
}
