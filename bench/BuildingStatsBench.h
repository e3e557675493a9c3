// What building mode's statistics panel costs the main thread, against the
// job it hands to its worker, for ClientBench.cpp. The craft: 3,500 hull
// blocks (15 x 15 x 16 cubes) with every logic component of a ship, in a
// sandbox scene of its own (made as the tests make it, without the client's
// components); the ghost: one hull block.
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
#include "Ildermoor/Building/Statistics/BuildingStats.h"
#include "Ildermoor/Building/Statistics/StatsWork.h"
#include "Ildermoor/Building/Statistics/tests/BuildingStatsTesting.h"
#include "Ildermoor/UI/UISandboxScene.h"
#include "Plans/BlockPlan.h"
#include "Plans/Material.h"
#include "Utilities/Color.h"
#include "Utilities/Matrix.h"

#include <benchmark/benchmark.h>
#include <glm/vec3.hpp>
#include <memory>
#include <vector>

namespace buildingStatsBench
{

using buildingStatsTesting::StatsTestCraft;

inline BlockPlan craftPlan()
{
    BlockPlan plan;
    for (int block = 0; block < 3500; ++block)
    {
        const glm::vec3 position(float(block % 15), float(block / 15 % 15), float(block / 225));
        plan.addBlock(position, glm::vec3(1.0f), block == 0 ? -1 : 0, -1, Color(0xffffffffu), Material(0), Matrix(),
                      1);
    }
    return plan;
}

inline std::vector<std::shared_ptr<BlockPlan>> ghostBlock()
{
    auto ghost = std::make_shared<BlockPlan>();
    ghost->addBlock(glm::vec3(0.0f, 0.0f, -1.0f), glm::vec3(1.0f), -1, 0, Color(0xffffffffu), Material(0), Matrix(),
                    1);
    return {ghost};
}

inline void statsMainThreadShare(benchmark::State& state)
{
    const StatsTestCraft craft = StatsTestCraft::ship(craftPlan());
    const std::vector<std::shared_ptr<BlockPlan>> ghost = ghostBlock();
    BuildingStats stats([&craft] { return craft.entity; });
    stats.update();
    for (auto _ : state)
    {
        state.PauseTiming();
        buildingStatsTesting::waitForJobsToLeave(stats);
        auto hold = std::make_unique<buildingStatsTesting::StatsPoolBlocker>();
        state.ResumeTiming();

        stats.setGhostPlans(ghost);
        stats.update();

        state.PauseTiming();
        hold.reset();
        state.ResumeTiming();
    }
    buildingStatsTesting::waitForJobsToLeave(stats);
}
BENCHMARK(statsMainThreadShare)->Unit(benchmark::kMicrosecond);

inline void statsWorkInline(benchmark::State& state)
{
    const StatsTestCraft craft = StatsTestCraft::ship(craftPlan());
    const std::vector<std::shared_ptr<BlockPlan>> ghost = ghostBlock();
    BuildingStats stats([&craft] { return craft.entity; });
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
    const StatsTestCraft craft = StatsTestCraft::ship(craftPlan());
    BuildingStats stats([&craft] { return craft.entity; });
    for (auto _ : state)
    {
        state.PauseTiming();
        std::shared_ptr<UISandboxScene> old = stats.getPreviewScene();
        state.ResumeTiming();

        stats.resetPreviewScene();
        benchmark::DoNotOptimize(stats.getPreviewScene()->copyEntity(*craft.entity));

        state.PauseTiming();
        old.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(statsNewCopy)->Unit(benchmark::kMicrosecond);

} // namespace buildingStatsBench
