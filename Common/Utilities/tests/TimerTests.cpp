/*
 * Checks Timer and the Clock functions, partly against real time with short sleeps and partly
 * against a ManualTimeSource that the test advances by hand. Real-time checks use only lower
 * bounds, as a sleep may last longer than asked; exact values are compared where the source is
 * manual or the timer stands still.
 */
#include "Utilities/Clock.h"
#include "Utilities/Timer.h"
#include "Utilities/tests/ManualTimeSource.h"

#include <chrono>
#include <cstdlib>
#include <gtest/gtest.h>
#include <thread>

TEST(Timer, TextFormShowsDaysHoursMinutesAndSeconds)
{
    // The fields are days, hours, minutes and seconds, with a colon behind the last. 3725.5 is
    // 3600 + 2 * 60 + 5.5, hence 01:02:05.5; 90061 is 86400 + 3600 + 60 + 1, a one in each field.
    const std::pair<double, const char*> cases[] = {
        {3725.5, "000:01:02:05.5:"},
        {59.5, "000:00:00:59.5:"},
        {90061, "001:01:01:01:"},
        {0, "000:00:00:00:"},
        {100 * 86400.0, "100:00:00:00:"},
    };
    for (const auto& [seconds, text] : cases)
        EXPECT_EQ(Timer::toString(seconds), text) << seconds;
}

TEST(Timer, ANeverStartedTimerReadsZero)
{
    Timer timer;
    EXPECT_EQ(timer.getSeconds(), 0.0);
    EXPECT_EQ(timer.getMilliseconds(), 0);
    EXPECT_EQ(timer.toString(), "000:00:00:00:");
    timer.stop();
    EXPECT_FALSE(timer.isRunning());
}

TEST(Timer, StopKeepsTheIntervalAndReadingDoesNotStop)
{
    Timer timer;
    timer.start();
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
    EXPECT_TRUE(timer.isRunning());
    EXPECT_GT(timer.getMicroseconds(), 0);

    timer.stop();
    const double stored = timer.getSeconds();
    // A second stop must not stretch the interval up to the present, so the stored value has to
    // stay equal.
    timer.stop();
    EXPECT_EQ(timer.getSeconds(), stored);

    timer.reset();
    EXPECT_EQ(timer.getSeconds(), 0.0);
    EXPECT_FALSE(timer.isRunning());

    timer.restart();
    EXPECT_TRUE(timer.isRunning());
}

TEST(Clock, TimeStringUsesEnglishNamesAndAZeroPaddedDay)
{
    // Fixes the time zone so that the expected texts hold on any machine; tzset makes the C
    // library take up the new value. The setting outlasts this test.
    setenv("TZ", "UTC", 1);
    tzset();
    EXPECT_EQ(formatTimeString(0), "Thu Jan 01 00:00:00 1970");
    EXPECT_EQ(formatTimeString(1798675200 + 3723), "Thu Dec 31 01:02:03 2026");
    // 86399 * 1000000 + 999999 is 86399999999, more than 32 bits hold. One second later the day is
    // over and only the 5 microseconds remain.
    EXPECT_EQ(getLocalMicrosecondsOfDay(86399, 999999), 86399999999u);
    EXPECT_EQ(getLocalMicrosecondsOfDay(86400, 5), 5u);
}

TEST(Clock, TimeOfDayStaysWithinOneDay)
{
    EXPECT_GE(getCurrentTime(), 0.0);
    EXPECT_LT(getCurrentTime(), 86400.0);
    EXPECT_LT(getCurrentTimeMilliseconds(), 86400000);
}

TEST(Timer, AnInstalledTimeSourceDrivesEveryTimerUntilItIsRemoved)
{
    {
        // Lives in an inner scope because its end is what brings the steady clock back for the
        // timer below.
        ManualTimeSource clock;
        Timer timer;
        timer.start();
        clock.advance(0.5);
        EXPECT_EQ(timer.getSeconds(), 0.5);
        EXPECT_EQ(timer.getMilliseconds(), 500);
        timer.stop();
        clock.advance(2.0);
        EXPECT_EQ(timer.getSeconds(), 0.5);

        // restart drops the stored half second, so the next reading is 0.25 and not 0.75.
        timer.restart();
        clock.advance(0.25);
        EXPECT_EQ(timer.getSeconds(), 0.25);
    }
    // The steady clock is back: a fresh timer counts real time again.
    Timer timer;
    timer.start();
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
    EXPECT_GE(timer.getMicroseconds(), 2000);
}
