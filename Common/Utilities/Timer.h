// Stopwatch on the steady wall clock, or on the time source a test installs.
//
// Reading never stops the timer. A timer that was never started reads 0.
// Not thread-safe: one owner at a time. The time source may be replaced from
// any thread; every timer reads the one installed at the moment.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

class Timer
{
public:
    Timer() = default;

    // Counts from now; earlier stored time is not added to the new interval.
    void start();
    // Stores the elapsed time; does nothing when not running.
    void stop();
    // Counts from now and clears the stored time; keeps the running state.
    void reset();
    // Running, counting from now, stored time 0.
    void restart();

    bool isRunning() const { return running; }

    double getSeconds() const;
    int32_t getMilliseconds() const;
    int32_t getMicroseconds() const;

    // "ddd:hh:mm:ss:" with the seconds in six significant digits.
    std::string toString() const;
    static std::string toString(double seconds);

    // Nanoseconds on a clock that never runs back; only differences count.
    using TimeSource = int64_t (*)();
    // Makes every timer read the given source, or the steady clock again for
    // null; returns the source before. Install it before the timers it shall
    // drive start: an interval begun on one source and read on another means
    // nothing.
    static TimeSource setTimeSource(TimeSource source);

private:
    static int64_t now();
    int64_t elapsedNanoseconds() const;

    std::optional<int64_t> startTime;
    int64_t storedNanoseconds = 0;
    bool running = false;
};
