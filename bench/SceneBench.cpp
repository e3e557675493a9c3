// Cost of the scene's spatial index: 10,000 spheres of radius 1 to 20 with
// centres within +-4000 (the populated part of a sector), filed in the
// scene's octree (the cube from -5000 to 5000, nine levels deep).
//
// Queries: 1024 fixed random probes in the same region, a sphere of radius 50
// or a box of edge 100 around each; one item per query. Baselines: the same
// answers by a loop over all spheres. Before timing, each run checks that the
// tree and the loop find the same set for every probe.
//
// Maintenance, per item: filing all spheres in an empty tree (making and
// freeing the tree included), re-filing each at a moved place, and taking
// each out of a full tree again.
//
// The program prints each tree query's time as a multiple of its loop's.
// Measure in a Release build:
//
//     build/release/bench/SceneBench --benchmark_repetitions=5
//         --benchmark_enable_random_interleaving=true
//
// (one command line)

#include "RatioReporter.h"

#include "Plans/IntersectionTests.h"
#include "Plans/Sphere.h"
#include "Scene/Octree.h"
#include "Utilities/Random.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <vector>

namespace
{

using SphereTree = Octree<int>;

constexpr int sphereCount = 10000;
constexpr float populatedHalfSize = 4000.0f;
constexpr float probeRadius = 50.0f;
constexpr float probeBoxEdge = 100.0f;

SphereTree emptySceneTree()
{
    return SphereTree(glm::vec3(0.0f), glm::vec3(10000.0f), 9);
}

std::vector<Sphere> randomSpheres(uint64_t seed)
{
    Random random{Seed(seed)};
    std::vector<Sphere> spheres;
    spheres.reserve(sphereCount);
    for (int i = 0; i < sphereCount; ++i)
    {
        const glm::vec3 center = random.getVector(-populatedHalfSize, populatedHalfSize);
        spheres.emplace_back(center, random.getFloat(1.0f, 20.0f));
    }
    return spheres;
}

const std::vector<Sphere>& filedSpheres()
{
    static const std::vector<Sphere> spheres = randomSpheres(31);
    return spheres;
}

const std::vector<glm::vec3>& probeCenters()
{
    static const std::vector<glm::vec3> centers = []
    {
        Random random{Seed(uint64_t(37))};
        std::vector<glm::vec3> made(1024);
        for (glm::vec3& center : made)
            center = random.getVector(-populatedHalfSize, populatedHalfSize);
        return made;
    }();
    return centers;
}

void fileAll(SphereTree& tree, const std::vector<Sphere>& spheres)
{
    for (int i = 0; i < int(spheres.size()); ++i)
        tree.insert(i, spheres[i]);
}

// Built in place: a root moved after it grew children would leave their
// parent pointers behind.
const SphereTree& filledTree()
{
    static SphereTree tree = emptySceneTree();
    static const bool filled = (fileAll(tree, filedSpheres()), true);
    benchmark::DoNotOptimize(filled);
    return tree;
}

Sphere probeSphere(const glm::vec3& center)
{
    return Sphere(center, probeRadius);
}

Box probeBox(const glm::vec3& center)
{
    Box box;
    box.position = center;
    box.size = glm::vec3(probeBoxEdge);
    return box;
}

std::vector<int> spheresMeetingSphere(const glm::vec3& center)
{
    const Sphere probe = probeSphere(center);
    const std::vector<Sphere>& spheres = filedSpheres();
    std::vector<int> found;
    for (int i = 0; i < int(spheres.size()); ++i)
        if (spheres[i].intersects(probe))
            found.push_back(i);
    return found;
}

std::vector<int> spheresMeetingBox(const glm::vec3& center)
{
    const Box probe = probeBox(center);
    const std::vector<Sphere>& spheres = filedSpheres();
    std::vector<int> found;
    for (int i = 0; i < int(spheres.size()); ++i)
        if (sphereIntersectsBox(probe, spheres[i]))
            found.push_back(i);
    return found;
}

std::vector<int> sorted(std::vector<int> items)
{
    std::sort(items.begin(), items.end());
    return items;
}

// True when the tree and the loop agree on every probe.
template <typename TreeQuery, typename LoopQuery> bool answersAgree(const TreeQuery& byTree, const LoopQuery& byLoop)
{
    for (const glm::vec3& center : probeCenters())
        if (sorted(byTree(center)) != byLoop(center))
            return false;
    return true;
}

std::vector<int> treeSphereQuery(const glm::vec3& center)
{
    return filledTree().query(probeSphere(center));
}

std::vector<int> treeBoxQuery(const glm::vec3& center)
{
    return filledTree().query(probeBox(center));
}

// Runs the query for each probe in turn, one item per query, after checking
// that the tree's answers equal the loop's.
template <typename Query> void runProbes(benchmark::State& state, const Query& query)
{
    if (!answersAgree(treeSphereQuery, spheresMeetingSphere) || !answersAgree(treeBoxQuery, spheresMeetingBox))
    {
        state.SkipWithError("the octree and the loop disagree");
        return;
    }
    const std::vector<glm::vec3>& centers = probeCenters();
    std::size_t next = 0;
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(query(centers[next]));
        next = (next + 1) % centers.size();
    }
    state.SetItemsProcessed(state.iterations());
}

void sphereQuery(benchmark::State& state)
{
    runProbes(state, treeSphereQuery);
}

void sphereQueryByLoop(benchmark::State& state)
{
    runProbes(state, spheresMeetingSphere);
}

void boxQuery(benchmark::State& state)
{
    runProbes(state, treeBoxQuery);
}

void boxQueryByLoop(benchmark::State& state)
{
    runProbes(state, spheresMeetingBox);
}

void countSpheres(benchmark::State& state)
{
    state.SetItemsProcessed(state.iterations() * sphereCount);
    countItems(state, int64_t(state.iterations()) * sphereCount);
}

void insertEach(benchmark::State& state)
{
    for (auto _ : state)
    {
        SphereTree tree = emptySceneTree();
        fileAll(tree, filedSpheres());
        benchmark::DoNotOptimize(tree);
    }
    countSpheres(state);
}

// Each pass moves every sphere to its place of the other set.
void updateEach(benchmark::State& state)
{
    const std::vector<Sphere> moved = randomSpheres(41);
    SphereTree tree = emptySceneTree();
    fileAll(tree, filedSpheres());
    bool toMoved = true;
    for (auto _ : state)
    {
        const std::vector<Sphere>& target = toMoved ? moved : filedSpheres();
        for (int i = 0; i < sphereCount; ++i)
            tree.update(i, target[i]);
        toMoved = !toMoved;
    }
    countSpheres(state);
}

void removeEach(benchmark::State& state)
{
    for (auto _ : state)
    {
        state.PauseTiming();
        SphereTree tree = emptySceneTree();
        fileAll(tree, filedSpheres());
        state.ResumeTiming();
        int removed = 0;
        for (int i = 0; i < sphereCount; ++i)
            removed += tree.remove(i);
        benchmark::DoNotOptimize(removed);
    }
    countSpheres(state);
}

} // namespace

BENCHMARK(sphereQuery);
BENCHMARK(sphereQueryByLoop)->Unit(benchmark::kMicrosecond);
BENCHMARK(boxQuery);
BENCHMARK(boxQueryByLoop)->Unit(benchmark::kMicrosecond);
BENCHMARK(insertEach)->Unit(benchmark::kMillisecond);
BENCHMARK(updateEach)->Unit(benchmark::kMillisecond);
BENCHMARK(removeEach)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    RatioReporter reporter;
    reporter.compare("sphereQuery", "sphereQueryByLoop");
    reporter.compare("boxQuery", "boxQueryByLoop");
    return runWithRatios(argc, argv, reporter);
}
