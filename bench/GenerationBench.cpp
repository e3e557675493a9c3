// Cost of the style generator's elements per node they make, against making
// nodes alone, in the same run.
//
// bodyElements: 1,000 body elements generated into one generator (symmetric,
// up to two antennas, decorations allowed, so every service of the generator
// runs); the items are the nodes made, about 12 per body (the counter nodes).
// bareNodes: the same number of nodes made with CraftStyleGenerator::newNode
// alone, the baseline. Both rows make the same node count per iteration, so
// the printed "bodyElements / bareNodes = r" is the cost of a body's node in
// bare nodes.
//
// armElements: 500 arms (both variants, rings allowed) and 500 short arms of
// up to five segments generated into one generator, each arm with its
// temporary holders and pieces; the items are the nodes made. bareNodesForArms:
// the same number of nodes made with newNode alone, so "armElements /
// bareNodesForArms = r" is the cost of an arm's node in bare nodes.

#include "Generation/CraftStyleGenerator.h"
#include "Generation/ShipArm.h"
#include "Generation/ShipBodyElement.h"
#include "Generation/ShortArmElement.h"
#include "RatioReporter.h"
#include "Utilities/Random.h"

#include <benchmark/benchmark.h>
#include <cstddef>
#include <string>
#include <utility>

namespace
{

constexpr int bodyCount = 1000;
constexpr int armCount = 500;

CraftStyleDescription benchDescription()
{
    CraftStyleDescription description;
    description.symmetric = 1;
    description.mirrorAxis = 1;
    description.baseSize = {0.25f, 0.25f, 0.4f};
    description.scale = 2.0f;
    description.variation = 1.1f;
    description.bodyScale = 2.5f;
    description.maxAntennas = 2;
    description.allowDecorations = true;
    description.armScale = 1.5f;
    description.ringScale = 0.6f;
    description.allowRings = true;
    description.armWeight = 4;
    return description;
}

// Generates the bodies and returns the number of nodes made.
std::size_t generateBodies(Random& random)
{
    CraftStyleGenerator generator(random, benchDescription());
    for (int i = 0; i < bodyCount; ++i)
    {
        const Direction direction(i % 6);
        ShipBodyElement body(&generator, direction, generator.randomSize() * generator.bodyScale);
        body.generate();
    }
    return generator.nodes.size();
}

// Generates the arms and short arms and returns the number of nodes made.
std::size_t generateArms(Random& random)
{
    CraftStyleGenerator generator(random, benchDescription());
    for (int i = 0; i < armCount; ++i)
    {
        const Direction direction(i % 6);
        const glm::vec3 size = generator.randomSize() * generator.armScale;
        ShipArm arm(&generator, direction, size, generator.armWeight);
        arm.generate();
        ShortArmElement shortArm(&generator, direction, size, random.getInt(1, 5));
        shortArm.generate();
    }
    return generator.nodes.size();
}

std::size_t nodesPerRun()
{
    Random random{Seed(uint64_t(2024))};
    static const std::size_t count = generateBodies(random);
    return count;
}

std::size_t armNodesPerRun()
{
    Random random{Seed(uint64_t(2024))};
    static const std::size_t count = generateArms(random);
    return count;
}

// Runs generate from the same seed per iteration; the items are the nodes it makes.
void timeGeneration(benchmark::State& state, std::size_t (*generate)(Random&))
{
    std::size_t made = 0;
    for (auto _ : state)
    {
        Random random{Seed(uint64_t(2024))};
        made = generate(random);
        benchmark::DoNotOptimize(made);
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * int64_t(made));
    state.counters["nodes"] = double(made);
}

// Makes count nodes with newNode alone, per iteration.
void makeBareNodes(benchmark::State& state, std::size_t count)
{
    for (auto _ : state)
    {
        Random random{Seed(uint64_t(2024))};
        CraftStyleGenerator generator(random, benchDescription());
        for (std::size_t i = 0; i < count; ++i)
            benchmark::DoNotOptimize(generator.newNode());
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * int64_t(count));
}

void bodyElements(benchmark::State& state)
{
    timeGeneration(state, generateBodies);
}
BENCHMARK(bodyElements)->Unit(benchmark::kMillisecond);

void bareNodes(benchmark::State& state)
{
    makeBareNodes(state, nodesPerRun());
}
BENCHMARK(bareNodes)->Unit(benchmark::kMillisecond);

void armElements(benchmark::State& state)
{
    timeGeneration(state, generateArms);
}
BENCHMARK(armElements)->Unit(benchmark::kMillisecond);

void bareNodesForArms(benchmark::State& state)
{
    makeBareNodes(state, armNodesPerRun());
}
BENCHMARK(bareNodesForArms)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    RatioReporter reporter;
    reporter.compare("bodyElements", "bareNodes");
    reporter.compare("armElements", "bareNodesForArms");
    return runWithRatios(argc, argv, reporter);
}
