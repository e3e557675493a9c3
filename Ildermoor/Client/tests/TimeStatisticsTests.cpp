/*
 * Checks the bounded window of frame times and the text that the overlay makes from it. The first
 * test fills the window past its size, then clears it; the second feeds seconds through profiler
 * sections and reads milliseconds at the end of the text.
 */
#include "Ildermoor/Client/FrameTimeOverlay.h"
#include "Ildermoor/Client/TimeStatistics.h"
#include "Utilities/ProfilerSection.h"

#include <gtest/gtest.h>
#include <list>
#include <string>

TEST(TimeStatistics, KeepsTheLatestValuesAndDescribesAllItHolds)
{
    // One value more than fits, so 1 drops out and 2 to 31 remain, averaging (2 + 31) / 2 = 16.5.
    TimeStatistics times(30);
    for (int value = 1; value <= 31; ++value)
        times.add(float(value));
    ASSERT_EQ(times.values.size(), 30u);
    EXPECT_EQ(times.values.front(), 2.0f); // the oldest went
    EXPECT_EQ(times.values.back(), 31.0f);
    EXPECT_EQ(times.minimum, 2.0f);
    EXPECT_EQ(times.maximum, 31.0f);
    EXPECT_EQ(times.average, 16.5f);

    // Cleared, the next value alone makes the average; the extremes wait for it.
    times.clear();
    EXPECT_TRUE(times.values.empty());
    EXPECT_EQ(times.average, 0.0f);
    EXPECT_EQ(times.minimum, 2.0f);
    times.add(0.25f);
    EXPECT_EQ(times.average, 0.25f);
    EXPECT_EQ(times.minimum, 0.25f);
    // Down from 31, so the old maximum was replaced, not compared with.
    EXPECT_EQ(times.maximum, 0.25f);
}

TEST(FrameTimeOverlay, EndsWithTheRoundedMillisecondsOfTheFrames)
{
    FrameTimeOverlay overlay;
    std::string text;
    // In milliseconds 16.5 + 4 + 33.5 = 54, and 54 / 3 = 18.
    for (const double seconds : {0.0165, 0.004, 0.0335})
    {
        ProfilerSection frame("root", 0.0);
        frame.total = seconds;
        text = overlay.add(frame);
    }
    // 33.5 rounds away from zero.
    const std::string figures = "Client avg. update: 18 ms\nClient min. update: 4 ms\nClient max. update: 34 ms\n";
    // Stops here on a shorter text, where the unsigned subtraction below would wrap and substr
    // would throw.
    ASSERT_GE(text.size(), figures.size());
    EXPECT_EQ(text.substr(text.size() - figures.size()), figures);
    // The average tree comes first.
    EXPECT_EQ(text.rfind("[ root: ", 0), 0u) << text;
    EXPECT_EQ(overlay.getUpdateTimes().values.size(), 3u);
}
