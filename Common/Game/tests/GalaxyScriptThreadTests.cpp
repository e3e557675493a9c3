#include "Game/GalaxyScript.h"

#include "Utilities/Coordinates.h"

#include <gtest/gtest.h>
#include <thread>
#include <utility>
#include <vector>

// The first calls of two threads meet at the script's creation; both must
// get the answers of one script that was loaded once.
TEST(GalaxyScriptThreads, LoadTheScriptOnceForConcurrentFirstCalls)
{
    std::pair<double, int> weapons;
    std::vector<float> materials;
    std::thread first([&] { weapons = getSectorWeaponDPS(Coordinates(10, 20)); });
    std::thread second([&] { materials = getMaterialProbabilities(Coordinates(10, 20)); });
    first.join();
    second.join();

    EXPECT_EQ(weapons, getSectorWeaponDPS(Coordinates(10, 20)));
    EXPECT_EQ(materials, getMaterialProbabilities(Coordinates(10, 20)));
    EXPECT_EQ(materials.size(), 7u);
}
