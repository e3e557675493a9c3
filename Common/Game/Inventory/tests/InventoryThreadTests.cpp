#include "Game/Inventory/Inventory.h"

#include "Game/Inventory/tests/InventoryTesting.h"

#include <atomic>
#include <gtest/gtest.h>
#include <thread>
#include <vector>

// Four threads stack equal turrets on one inventory, each stores a template
// of its own, and all take from the first positions: every add and every
// successful take must be counted exactly once, whatever the interleaving.
TEST(InventoryThreads, ConcurrentAddsAndTakesKeepEveryCount)
{
    constexpr int Threads = 4;
    constexpr int Adds = 400;
    Inventory inventory;
    std::atomic<uint32_t> takenTurrets = 0;
    std::atomic<uint32_t> takenTemplates = 0;

    std::vector<std::thread> workers;
    for (int t = 0; t < Threads; ++t)
        workers.emplace_back(
            [&, t]
            {
                const InventoryTurret turret = turretOfSize(1.0f);
                inventory.add(templateOfSize(10.0f + float(t)));
                for (int i = 0; i < Adds; ++i)
                {
                    inventory.add(turret);
                    if (i % 2 == 0)
                        continue;
                    const std::shared_ptr<IInventoryItem> item = inventory.take(uint32_t(i % (Threads + 1)));
                    if (item)
                        ++(item->isStackable() ? takenTurrets : takenTemplates);
                }
            });
    for (std::thread& worker : workers)
        worker.join();

    uint32_t turrets = 0;
    uint32_t templates = 0;
    for (uint32_t position = 0; position < inventory.size(); ++position)
        if (inventory.get<InventoryTurret>(position))
            turrets += inventory.amount(position);
        else if (!inventory.slotEmpty(position))
            templates += inventory.amount(position);
    EXPECT_EQ(turrets + takenTurrets, uint32_t(Threads * Adds));
    EXPECT_EQ(templates + takenTemplates, uint32_t(Threads));
    EXPECT_GT(takenTurrets, 0u);
}
