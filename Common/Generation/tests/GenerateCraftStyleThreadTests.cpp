/*
 * Two threads hash every pinned style at the same time, each into its own vector, and the main
 * thread compares after both have ended. State shared between generator runs would show up here as
 * a hash that differs from its pin.
 */
#include "Generation/GenerateCraftStyle.h"

#include "GeneratedStyleTesting.h"

#include <functional>
#include <gtest/gtest.h>
#include <thread>
#include <vector>

// Styles are invented on the loading screen's own thread and a faction's.
TEST(GenerateCraftStyleThreads, StylesInventedOnOtherThreadsKeepTheirPinnedHashes)
{
    // Sized before the threads start, so inventAll only assigns to existing elements.
    std::vector<GeneratedHashes> first(pinnedStyles.size());
    std::vector<GeneratedHashes> second(pinnedStyles.size());
    auto inventAll = [](std::vector<GeneratedHashes>& hashes)
    {
        for (size_t i = 0; i < pinnedStyles.size(); ++i)
            hashes[i] = hashesOf(pinnedStyles[i].kind, pinnedStyles[i].seed);
    };
    std::thread one(inventAll, std::ref(first));
    std::thread two(inventAll, std::ref(second));
    one.join();
    two.join();
    for (size_t i = 0; i < pinnedStyles.size(); ++i)
    {
        SCOPED_TRACE(nameOf(pinnedStyles[i].kind) + ", seed " + std::to_string(pinnedStyles[i].seed));
        EXPECT_EQ(first[i], pinnedStyles[i].hashes);
        EXPECT_EQ(second[i], pinnedStyles[i].hashes);
    }
}
