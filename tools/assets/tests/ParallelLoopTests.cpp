/*
 * Counts in atomics, since parallelFor may run its bodies on several threads at once, to show that
 * each index runs once and that no body is still under way when an exception comes out.
 */
#include "ParallelLoop.h"

#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <vector>

TEST(ParallelLoop, RunsEveryIndexOnce)
{
    std::vector<std::atomic<int>> runs(200);
    parallelFor(runs.size(), [&](size_t i) { ++runs[i]; });
    for (size_t i = 0; i < runs.size(); ++i)
        EXPECT_EQ(runs[i], 1) << i;
    parallelFor(0, [](size_t) { FAIL() << "no index to run"; });
}

TEST(ParallelLoop, RethrowsAFailureAfterAllThreadsStopped)
{
    std::atomic<int> running = 0;
    try
    {
        parallelFor(50,
                    [&](size_t i)
                    {
                        ++running;
                        if (i == 3)
                        {
                            // The throwing body counts itself out first, so a nonzero count after
                            // the catch can only mean another body still running.
                            --running;
                            throw std::runtime_error("index 3 failed");
                        }
                        --running;
                    });
        FAIL() << "the failure was swallowed";
    }
    catch (const std::runtime_error& error)
    {
        EXPECT_STREQ(error.what(), "index 3 failed");
    }
    EXPECT_EQ(running, 0);
}
