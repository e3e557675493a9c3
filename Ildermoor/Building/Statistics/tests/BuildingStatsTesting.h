#pragma once

// What the tests of the building statistics share: crafts in sandbox scenes
// of their own (no GL-bound client component, so no window is needed),
// ghost plans, waiting for the panel's job, and a packet that keeps the
// statistics pool's thread busy.

#include "Components/Entity.h"
#include "Components/EntityDescriptor.h"
#include "Components/EntityType.h"
#include "Components/Owner.h"
#include "Components/Plan.h"
#include "Components/ShipDescriptor.h"
#include "Game/CraftStat.h"
#include "Game/SystemUpgradeTemplate.h"
#include "Ildermoor/Building/Statistics/BuildingStats.h"
#include "Ildermoor/Building/Statistics/StatsWork.h"
#include "Ildermoor/UI/UISandboxScene.h"
#include "Plans/BlockPlan.h"
#include "Plans/Material.h"
#include "Utilities/Color.h"
#include "Utilities/Matrix.h"
#include "Utilities/Rarity.h"
#include "Utilities/Seed.h"
#include "Utilities/WorkPacket.h"

#include <chrono>
#include <cstddef>
#include <future>
#include <glm/vec3.hpp>
#include <memory>
#include <thread>
#include <vector>

namespace buildingStatsTesting
{

// Client components start at this id; some need a GL context.
constexpr int firstClientComponent = 10000;
constexpr int hullBlock = 1;
constexpr int engineBlock = 3;
constexpr int cargoBayBlock = 5;
// CraftStat::Volume of a unit cube.
constexpr double unitCubeVolume = 1000.0;

// One block of a row: its type and its material's tier.
struct RowBlock
{
    int type = hullBlock;
    int tier = 0;
};

// Unit cubes side by side along x, each a child of the first.
inline BlockPlan blockRow(const std::vector<RowBlock>& blocks)
{
    BlockPlan plan;
    for (std::size_t index = 0; index < blocks.size(); ++index)
        plan.addBlock(glm::vec3(float(index), 0.0f, 0.0f), glm::vec3(1.0f), index == 0 ? -1 : 0, int(index),
                      Color(0xFFFFFFFFu), Material(blocks[index].tier), Matrix(), blocks[index].type);
    return plan;
}

// Unit cubes of one type and Iron.
inline BlockPlan blockRow(int count, int blockType = hullBlock)
{
    return blockRow(std::vector<RowBlock>(std::size_t(count), RowBlock{blockType, 0}));
}

// One ghost plan of blocks of the type in a row above the craft's first block.
inline std::shared_ptr<BlockPlan> ghostOf(int count, int blockType = hullBlock)
{
    auto ghost = std::make_shared<BlockPlan>(blockRow(count, blockType));
    ghost->displace(glm::vec3(0.0f, 1.0f, 0.0f));
    return ghost;
}

// A craft of a scene of its own.
class StatsTestCraft
{
public:
    explicit StatsTestCraft(EntityDescriptor descriptor)
    {
        std::vector<int> clientTypes;
        for (const auto& component : descriptor.getComponents())
            if (component.first >= firstClientComponent)
                clientTypes.push_back(component.first);
        for (const int type : clientTypes)
            descriptor.removeComponent(type);
        // Nor for the turrets built on it.
        scene->excludedComponents = {10000, 10001, 10002, 10003, 10004, 10200, 10201, 10202, 10203, 10204, 10300,
                                     10301, 10302, 10303, 10304, 10500, 10501, 10502, 10503, 10504, 10700, 11000,
                                     11001, 11002};
        entity = scene->createEntity(descriptor);
    }

    // Nothing but a plan (and the type that every entity of a scene has).
    static StatsTestCraft planOnly(const BlockPlan& plan)
    {
        EntityDescriptor descriptor = typeOnly();
        descriptor.addComponent(cp::Plan());
        descriptor.get<cp::Plan>().setPlan(plan);
        return StatsTestCraft(std::move(descriptor));
    }

    // A ship by type, without components of a craft.
    static EntityDescriptor typeOnly()
    {
        EntityDescriptor descriptor;
        descriptor.addComponent(cp::EntityType(1, nullptr));
        return descriptor;
    }

    // A ship of faction 1 with every logic component of a ship.
    static StatsTestCraft ship(const BlockPlan& plan)
    {
        ShipDescriptor descriptor;
        descriptor.get<cp::Plan>().setPlan(plan);
        descriptor.get<cp::Owner>().setFactionIndex(1);
        return StatsTestCraft(std::move(descriptor));
    }

    StatsTestCraft(StatsTestCraft&& other) noexcept : scene(std::move(other.scene)), entity(other.entity) {}

    std::shared_ptr<UISandboxScene> scene = std::make_shared<UISandboxScene>();
    Entity* entity = nullptr;
};

// The shipped cargo extension upgrade, of rarity Rare, always the same.
inline SystemUpgradeTemplate rareCargoExtension()
{
    return SystemUpgradeTemplate("data/scripts/systems/cargoextension.lua", Rarity(2), Seed(uint64_t(7)));
}

// What the change column shows of a statistic, unscaled.
inline double shownChange(BuildingStats& stats, CraftStat stat)
{
    return stats.previewStats.value(stat) - stats.currentStats.value(stat);
}

// Updates the panel until its job has delivered (true) or a few seconds passed.
inline bool waitForPreview(BuildingStats& stats)
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (std::chrono::steady_clock::now() < end)
    {
        stats.update();
        if (!stats.getCurrentJob())
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return false;
}

// Updates the panel until the pool has let go of all its jobs, so that their
// copies are free again.
inline bool waitForJobsToLeave(BuildingStats& stats)
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (std::chrono::steady_clock::now() < end)
    {
        stats.update();
        if (stats.getJobsInFlight() == 0)
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return false;
}

// Holds the statistics pool's thread until released (or destroyed), so that
// jobs posted meanwhile stay queued.
class StatsPoolBlocker
{
public:
    StatsPoolBlocker() : packet(std::make_shared<Packet>(gate.get_future().share()))
    {
        std::future<void> started = packet->started.get_future();
        statsWorkerPool.push(packet);
        started.wait();
    }
    ~StatsPoolBlocker() { release(); }

    void release()
    {
        if (!released)
            gate.set_value();
        released = true;
    }

private:
    struct Packet : ut::WorkPacket
    {
        explicit Packet(std::shared_future<void> gate) : gate(std::move(gate)) {}
        void work() override
        {
            started.set_value();
            gate.wait();
        }
        std::shared_future<void> gate;
        std::promise<void> started;
    };

    std::promise<void> gate;
    std::shared_ptr<Packet> packet;
    bool released = false;
};

} // namespace buildingStatsTesting
