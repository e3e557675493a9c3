// What building mode's statistics panel costs the main thread, against the
// job it hands to its worker, for ClientBench.cpp. The craft: 3,500 hull
// blocks (15 x 15 x 16 cubes) with every logic component of a ship, in a
// sandbox scene of its own; the ghost: one hull block.
//
// statsMainThreadShare: what a frame in which the ghost changes costs the
// main thread: BuildingStats::setGhostPlans with a free copy (the previous
// job has left the pool) and BuildingStats::update (the staleness test of the
// copy, the craft's statistics, the job's bookkeeping). The pool's thread is
// held meanwhile, so the job waits and no other work shares the core.
// statsWorkInline, the baseline: StatsWork::work of a new job on the panel's
// copy, run on the calling thread: the plan statistics of the craft and the
// ghost, the copy's components told of them, the craft statistics.
// statsNewCopy: what the panel spends when the craft's structure changed:
// BuildingStats::resetPreviewScene and the copy of the craft in the new
// scene (the old scene deleted untimed). The goal: the main thread's share at most a tenth of the inline
// job.
#pragma once

#include "Components/Entity.h"
#include "Components/EntityDescriptor.h"
#include "Components/Owner.h"
#include "Components/Plan.h"
#include "Components/ShipDescriptor.h"
#include "Ildermoor/Building/BuildingStats.h"
#include "Ildermoor/Building/StatsWork.h"
#include "Ildermoor/UI/UISandboxScene.h"
#include "Plans/BlockPlan.h"
#include "Plans/Material.h"
#include "Utilities/Color.h"
#include "Utilities/Matrix.h"
#include "Utilities/WorkPacket.h"

#include <benchmark/benchmark.h>
#include <chrono>
#include <future>
#include <glm/vec3.hpp>
#include <memory>
#include <thread>
#include <vector>

namespace buildingStatsBench
{

// The craft, without the client's components (meshes and sounds need a
// window of their own).
inline Entity* craftIn(UISandboxScene& scene)
{
    ShipDescriptor descriptor;
    BlockPlan plan;
    for (int block = 0; block < 3500; ++block)
    {
        const glm::vec3 position(float(block % 15), float(block / 15 % 15), float(block / 225));
        plan.addBlock(position, glm::vec3(1.0f), block == 0 ? -1 : 0, -1, Color(0xffffffffu), Material(0), Matrix(),
                      1);
    }
    descriptor.get<cp::Plan>().setPlan(plan);
    descriptor.get<cp::Owner>().setFactionIndex(1);
    std::vector<int> clientTypes;
    for (const auto& component : descriptor.getComponents())
        if (component.first >= 10000)
            clientTypes.push_back(component.first);
    for (const int type : clientTypes)
        descriptor.removeComponent(type);
    return scene.createEntity(descriptor);
}

inline std::vector<std::shared_ptr<BlockPlan>> ghostBlock()
{
    auto ghost = std::make_shared<BlockPlan>();
    ghost->addBlock(glm::vec3(0.0f, 0.0f, -1.0f), glm::vec3(1.0f), -1, 0, Color(0xffffffffu), Material(0), Matrix(),
                    1);
    return {ghost};
}

// Holds the pool's thread until destroyed.
class PoolHold
{
public:
    PoolHold() : packet(std::make_shared<Packet>(gate.get_future().share()))
    {
        std::future<void> started = packet->started.get_future();
        statsWorkerPool.push(packet);
        started.wait();
    }
    ~PoolHold() { gate.set_value(); }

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
};

// Until every job of the panel has left the pool, so its copy is free again.
inline void settle(BuildingStats& stats)
{
    while (stats.getJobsInFlight() != 0)
    {
        stats.update();
        std::this_thread::sleep_for(std::chrono::microseconds(100));
    }
}

inline void statsMainThreadShare(benchmark::State& state)
{
    UISandboxScene scene;
    Entity* craft = craftIn(scene);
    const std::vector<std::shared_ptr<BlockPlan>> ghost = ghostBlock();
    BuildingStats stats([craft] { return craft; });
    stats.update();
    for (auto _ : state)
    {
        state.PauseTiming();
        settle(stats);
        auto hold = std::make_unique<PoolHold>();
        state.ResumeTiming();

        stats.setGhostPlans(ghost);
        stats.update();

        state.PauseTiming();
        hold.reset();
        state.ResumeTiming();
    }
    settle(stats);
}
BENCHMARK(statsMainThreadShare)->Unit(benchmark::kMicrosecond);

inline void statsWorkInline(benchmark::State& state)
{
    UISandboxScene scene;
    Entity* craft = craftIn(scene);
    const std::vector<std::shared_ptr<BlockPlan>> ghost = ghostBlock();
    BuildingStats stats([craft] { return craft; });
    Entity* copy = stats.getPreviewCraft();
    for (auto _ : state)
    {
        StatsWork job(stats.getPreviewScene(), copy, ghost);
        job.work();
        benchmark::DoNotOptimize(job.result.values.size());
    }
}
BENCHMARK(statsWorkInline)->Unit(benchmark::kMicrosecond);

inline void statsNewCopy(benchmark::State& state)
{
    UISandboxScene scene;
    Entity* craft = craftIn(scene);
    BuildingStats stats([craft] { return craft; });
    for (auto _ : state)
    {
        state.PauseTiming();
        std::shared_ptr<UISandboxScene> old = stats.getPreviewScene();
        state.ResumeTiming();

        stats.resetPreviewScene();
        benchmark::DoNotOptimize(stats.getPreviewScene()->copyEntity(*craft));

        state.PauseTiming();
        old.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(statsNewCopy)->Unit(benchmark::kMicrosecond);

} // namespace buildingStatsBench
