/*
 * Grows the same plan on two threads at once and compares each result's hash with the pinned one,
 * so that state shared between generators could show as a mismatch.
 */
#include "Generation/PlanGenerator.h"

#include "Generation/tests/PlanGeneratorTesting.h"
#include "Persistence/DataStream.h"
#include "Persistence/DataStreamHash.h"

#include <gtest/gtest.h>
#include <thread>

namespace
{

// Each thread has its own style, generator and seed, as the menus' background threads do.
uint64_t cruiserHashOnThisThread(uint64_t seed)
{
    const CraftStyle style(planGeneratorFixture("mirrored-cruiser.xml"));
    PlanGenerator generator(style);
    DataStream stream;
    generator.generate(Seed(seed), cruiserVolume, cruiserBlocks, true).serialize(stream);
    return uint64_t(hashDataStream(stream, 0).value);
}

} // namespace

TEST(PlanGeneratorThreads, TwoThreadsAtOnceGrowThePinnedPlans)
{
    const auto [seed, expected] = cruiserHashes.front();
    uint64_t first = 0;
    uint64_t second = 0;
    // Each thread writes only its own result, read after both joins, so no lock is needed. The
    // init capture copies the seed, since a C++17 lambda cannot capture a structured binding by
    // name alone.
    std::thread one([&first, seed = seed] { first = cruiserHashOnThisThread(seed); });
    std::thread two([&second, seed = seed] { second = cruiserHashOnThisThread(seed); });
    one.join();
    two.join();
    EXPECT_EQ(first, expected);
    EXPECT_EQ(second, expected);
}
