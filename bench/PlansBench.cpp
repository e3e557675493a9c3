// Cost of building plans block by block and of what is asked of them most:
// lookups by index, the plan statistics, the inertia tensor, and linking the
// items of a loaded plan. Plans of 1k, 10k and 100k blocks; each block is the
// child of the block half its index, so the tree is a binary heap.

#include "Plans/BlockPlan.h"
#include "Plans/PlanStatistics.h"

#include <benchmark/benchmark.h>
#include <vector>

namespace
{
BlockPlan makePlan(int32_t count)
{
    BlockPlan plan;
    for (int32_t index = 0; index < count; ++index)
    {
        const glm::vec3 position(float(index % 50), float(index / 50 % 50), float(index / 2500));
        plan.addBlock(position, glm::vec3(1.0f), index == 0 ? -1 : index / 2, index, Color(0xFFFFFFFFu), Material(0),
                      Matrix(), 1);
    }
    return plan;
}

void addBlocks(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(makePlan(int32_t(state.range(0))));
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void lookUpBlocks(benchmark::State& state)
{
    const auto count = int32_t(state.range(0));
    const BlockPlan plan = makePlan(count);
    for (auto _ : state)
    {
        for (int32_t index = 0; index < count; ++index)
            benchmark::DoNotOptimize(plan.getBlock(index));
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void computeStatistics(benchmark::State& state)
{
    const BlockPlan plan = makePlan(int32_t(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(computePlanStatistics(plan.getItems()));
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void computeInertia(benchmark::State& state)
{
    const BlockPlan plan = makePlan(int32_t(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(computeInertiaTensor(plan.getItems(), glm::vec3(0.0f)));
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void linkLoadedItems(benchmark::State& state)
{
    const BlockPlan plan = makePlan(int32_t(state.range(0)));
    std::vector<int32_t> parentIndices;
    for (const BlockPlanItem& item : plan.getItems())
        parentIndices.push_back(item.parent != nullptr ? item.parent->index : -1);
    for (auto _ : state)
    {
        std::vector<BlockPlanItem> parts = plan.getItems();
        benchmark::DoNotOptimize(BlockPlan::linkItems(parentIndices, parts));
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
} // namespace

BENCHMARK(addBlocks)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(lookUpBlocks)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(computeStatistics)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(computeInertia)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(linkLoadedItems)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
