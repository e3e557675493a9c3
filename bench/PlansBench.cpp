// Cost of building plans block by block and of what is asked of them most:
// lookups by index, the plan statistics, the inertia tensor, linking the
// items of a loaded plan, and building and querying the plan's BSP tree.
// Plans of 1k, 10k and 100k blocks; each block is the child of the block half
// its index, so the tree is a binary heap.
//
// How BSP queries grow: cubes of 1k, 10k and 100k unit blocks (one shape,
// side the cube root of the count), probed at 1024 fixed random places.
// nearestHit: a ray from outside the cube through the probe, in a random
// direction, nearest hit (intersectRay). boxQuery: the blocks a box of side 3
// around the probe meets, reported per block found. Baselines: the same
// answers by a scan over all blocks. The program prints the 100k times as
// multiples of the 1k times and each tree query's time as a multiple of its
// scan's.
//
// Loading every ship file of a folder: ShipFolderLoadBench.h.

#include "Plans/BlockPlan.h"
#include "RatioReporter.h"
#include "ShipFolderLoadBench.h"

#include "Plans/BspTreeBuilders.h"
#include "Plans/IntersectionTests.h"
#include "Plans/PlanStatistics.h"
#include "Plans/Sphere.h"
#include "Utilities/Random.h"
#include "Utilities/Ray.h"

#include <benchmark/benchmark.h>
#include <cmath>
#include <limits>
#include <set>
#include <string>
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
    runQueries(state,
               [](const auto& tree, const glm::vec3& center) { return tree.query(Box(center, glm::vec3(3.0f))); });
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
// Unit blocks filling a cube layer by layer, linked as a binary heap.
BlockPlan makeCube(int32_t count)
{
    const auto side = int32_t(std::ceil(std::cbrt(double(count)) - 1e-9));
    BlockPlan plan;
    for (int32_t index = 0; index < count; ++index)
    {
        const glm::vec3 position(float(index % side), float(index / side % side), float(index / (side * side)));
        plan.addBlock(position, glm::vec3(1.0f), index == 0 ? -1 : index / 2, index, Color(0xFFFFFFFFu), Material(0),
                      Matrix(), 1);
    }
    return plan;
}

// A ray per probe: from outside the plan's bounds through the probe centre.
std::vector<Ray> probeRays(const BlockPlan& plan)
{
    Random random{Seed(uint64_t(23))};
    const float reach = glm::length(plan.boundingBox.size) * 2.0f;
    std::vector<Ray> rays;
    for (const glm::vec3& center : probeCenters(plan))
    {
        const glm::vec3 direction = random.getDirection();
        rays.emplace_back(center - direction * reach, direction * reach * 2.0f);
    }
    return rays;
}

const BlockPlanItem* nearestByScan(const BlockPlan& plan, const Ray& ray)
{
    const BlockPlanItem* nearest = nullptr;
    float nearestEnter = std::numeric_limits<float>::infinity();
    for (const BlockPlanItem& item : plan.getItems())
    {
        float enter = 0.0f;
        if (rayEntersBox(item.block.box, ray, 0.0f, 1.0f, enter) && enter < nearestEnter)
        {
            nearestEnter = enter;
            nearest = &item;
        }
    }
    return nearest;
}

std::set<const BlockPlanItem*> boxByScan(const BlockPlan& plan, const Box& box)
{
    std::set<const BlockPlanItem*> found;
    for (const BlockPlanItem& item : plan.getItems())
    {
        if (boxesIntersect(item.block.box, box))
            found.insert(&item);
    }
    return found;
}

void nearestHit(benchmark::State& state)
{
    const BlockPlan plan = makeCube(int32_t(state.range(0)));
    const auto tree = gut::constBspTree(plan.getItems());
    const std::vector<Ray> rays = probeRays(plan);
    std::size_t next = 0;
    for (auto _ : state)
    {
        glm::vec3 hit(std::numeric_limits<float>::infinity());
        const BlockPlanItem* item = nullptr;
        benchmark::DoNotOptimize(tree.intersectRay(rays[next], 0.0f, 1.0f, hit, item));
        next = (next + 1) % rays.size();
    }
}

void nearestHitByScan(benchmark::State& state)
{
    const BlockPlan plan = makeCube(int32_t(state.range(0)));
    const std::vector<Ray> rays = probeRays(plan);
    std::size_t next = 0;
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(nearestByScan(plan, rays[next]));
        next = (next + 1) % rays.size();
    }
}

void boxQuery(benchmark::State& state)
{
    const BlockPlan plan = makeCube(int32_t(state.range(0)));
    const auto tree = gut::constBspTree(plan.getItems());
    const std::vector<glm::vec3> centers = probeCenters(plan);
    std::size_t next = 0;
    int64_t found = 0;
    for (auto _ : state)
    {
        found += int64_t(tree.query(Box(centers[next], glm::vec3(3.0f))).size());
        next = (next + 1) % centers.size();
    }
    countItems(state, found);
}

void boxQueryByScan(benchmark::State& state)
{
    const BlockPlan plan = makeCube(int32_t(state.range(0)));
    const std::vector<glm::vec3> centers = probeCenters(plan);
    std::size_t next = 0;
    int64_t found = 0;
    for (auto _ : state)
    {
        found += int64_t(boxByScan(plan, Box(centers[next], glm::vec3(3.0f))).size());
        next = (next + 1) % centers.size();
    }
    countItems(state, found);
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
BENCHMARK(nearestHit)->Arg(1000)->Arg(10000)->Arg(100000);
BENCHMARK(nearestHitByScan)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);
BENCHMARK(boxQuery)->Arg(1000)->Arg(10000)->Arg(100000);
BENCHMARK(boxQueryByScan)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv)
{
    RatioReporter reporter;
    reporter.compare("nearestHit/100000", "nearestHit/1000");
    reporter.compare("boxQuery/100000", "boxQuery/1000", RatioReporter::Per::Item);
    for (const char* size : {"1000", "10000", "100000"})
    {
        reporter.compare(std::string("nearestHit/") + size, std::string("nearestHitByScan/") + size);
        reporter.compare(std::string("boxQuery/") + size, std::string("boxQueryByScan/") + size);
    }
    shipFolderLoadBench::compareShipFolderLoads(reporter);
    return runWithRatios(argc, argv, reporter);
}
