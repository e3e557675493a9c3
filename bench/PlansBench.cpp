// Cost of building plans block by block and of what is asked of them most:
// lookups by index, the plan statistics, the inertia tensor, linking the
// items of a loaded plan, and building and querying the plan's BSP tree.
// Plans of 1k, 10k and 100k blocks; each block is the child of the block half
// its index, so the tree is a binary heap.

#include "Plans/BlockPlan.h"
#include "Plans/BspTreeBuilders.h"
#include "Plans/PlanStatistics.h"
#include "Plans/Sphere.h"
#include "Utilities/Random.h"
#include "Utilities/Ray.h"

#include <benchmark/benchmark.h>
#include <limits>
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
        parentIndices.push_back(item.getParentIndex());
    for (auto _ : state)
    {
        std::vector<BlockPlanItem> parts = plan.getItems();
        benchmark::DoNotOptimize(BlockPlan::linkItems(parentIndices, parts));
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
void buildBspTree(benchmark::State& state)
{
    const BlockPlan plan = makePlan(int32_t(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(gut::constBspTree(plan.getItems()));
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

// Probe centres spread over the plan's bounds, the same for every run.
std::vector<glm::vec3> probeCenters(const BlockPlan& plan)
{
    Random random{Seed(uint64_t(17))};
    const Box& bounds = plan.boundingBox;
    std::vector<glm::vec3> centers(1024);
    for (glm::vec3& center : centers)
        center = random.getVector(bounds.position - bounds.size * 0.5f, bounds.position + bounds.size * 0.5f);
    return centers;
}

// Runs query(center) for each probe centre in turn; one item per query.
template <typename Query> void runQueries(benchmark::State& state, const Query& query)
{
    const BlockPlan plan = makePlan(int32_t(state.range(0)));
    const auto tree = gut::constBspTree(plan.getItems());
    const std::vector<glm::vec3> centers = probeCenters(plan);
    std::size_t next = 0;
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(query(tree, centers[next]));
        next = (next + 1) % centers.size();
    }
    state.SetItemsProcessed(state.iterations());
}

void queryBspTreeWithBoxes(benchmark::State& state)
{
    runQueries(state, [](const auto& tree, const glm::vec3& center) { return tree.query(Box(center, glm::vec3(3.0f))); });
}

void queryBspTreeWithSpheres(benchmark::State& state)
{
    runQueries(state, [](const auto& tree, const glm::vec3& center) { return tree.query(Sphere(center, 1.5f)); });
}

// Rays from outside the plan through the probe centre; the nearest hit.
void castRaysIntoBspTree(benchmark::State& state)
{
    runQueries(state,
               [](const auto& tree, const glm::vec3& center)
               {
                   const glm::vec3 origin(-100.0f, center.y, center.z);
                   glm::vec3 hit(std::numeric_limits<float>::infinity());
                   const BlockPlanItem* item = nullptr;
                   return tree.intersectRay(Ray(origin, center - origin), 0.0f, 10.0f, hit, item);
               });
}
} // namespace

BENCHMARK(addBlocks)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(lookUpBlocks)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(computeStatistics)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(computeInertia)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(linkLoadedItems)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(buildBspTree)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(queryBspTreeWithBoxes)->Arg(1000)->Arg(10000)->Arg(100000);
BENCHMARK(queryBspTreeWithSpheres)->Arg(1000)->Arg(10000)->Arg(100000);
BENCHMARK(castRaysIntoBspTree)->Arg(1000)->Arg(10000)->Arg(100000);
