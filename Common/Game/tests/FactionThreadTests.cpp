#include "Game/Faction.h"
#include "Game/Inventory/Inventory.h"
#include "Utilities/Random.h"

#include <gtest/gtest.h>
#include <string>
#include <thread>

namespace
{

// Styles and turrets of one thread, each name marked with the thread.
void growFactionOnThread(Faction& faction, const std::string& thread, uint64_t seed, int rounds)
{
    Random random{Seed(seed)};
    for (int round = 0; round < rounds; ++round)
    {
        const std::string name = thread + std::to_string(round);
        faction.createShipStyle(name, random);
        faction.createStationStyle(name, random);
        faction.createShipStyle(name + "-named");
        faction.addRandomArmedTurret(random, 200.0f, 3);
        faction.addRandomMiningTurret(random, 100.0f, 2);
        faction.setRelation(round, round);
        faction.getShipStyleNames();
    }
}

} // namespace

// Two threads grow one faction at once, each with its own random source;
// every style and turret of both must arrive.
TEST(FactionThreads, GenerateStylesAndTurretsOnOneFaction)
{
    Faction faction;
    faction.setIndex(8);
    faction.setName("Shared");
    const int rounds = 6;
    std::thread first([&] { growFactionOnThread(faction, "first", 1, rounds); });
    std::thread second([&] { growFactionOnThread(faction, "second", 2, rounds); });
    first.join();
    second.join();

    EXPECT_EQ(faction.getShipStyleNames().size(), size_t(4 * rounds));
    EXPECT_EQ(faction.getStationStyleNames().size(), size_t(2 * rounds));
    uint32_t turrets = 0;
    for (uint32_t position = 0; position < faction.getInventory()->size(); ++position)
        turrets += faction.getInventory()->amount(position);
    EXPECT_EQ(turrets, uint32_t(4 * rounds));
    EXPECT_EQ(faction.getRelations().size(), size_t(rounds));
}
