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

#include "Generation/CraftStyleGenerator.h"
#include "Generation/ShipBodyElement.h"
#include "RatioReporter.h"
#include "Utilities/Random.h"

#include <benchmark/benchmark.h>
#include <cstddef>
#include <string>
#include <utility>

namespace
{

constexpr int bodyCount = 1000;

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

std::size_t nodesPerRun()
{
    Random random{Seed(uint64_t(2024))};
    static const std::size_t count = generateBodies(random);
    return count;
}

void bodyElements(benchmark::State& state)
{
    std::size_t made = 0;
    for (auto _ : state)
    {
        Random random{Seed(uint64_t(2024))};
        made = generateBodies(random);
        benchmark::DoNotOptimize(made);
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * int64_t(made));
    state.counters["nodes"] = double(made);
}
BENCHMARK(bodyElements)->Unit(benchmark::kMillisecond);

void bareNodes(benchmark::State& state)
{
    const std::size_t count = nodesPerRun();
    for (auto _ : state)
    {
        Random random{Seed(uint64_t(2024))};
        CraftStyleGenerator generator(random, benchDescription());
        for (std::size_t i = 0; i < count; ++i)
            benchmark::DoNotOptimize(generator.newNode());
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * int64_t(count));
}
BENCHMARK(bareNodes)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    RatioReporter reporter;
    reporter.compare("bodyElements", "bareNodes");
    return runWithRatios(argc, argv, reporter);
}
