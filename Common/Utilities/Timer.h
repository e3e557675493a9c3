// Stopwatch on the steady wall clock.
//
// Reading never stops the timer. A timer that was never started reads 0.
// Not thread-safe: one owner at a time.
#pragma once

#include <chrono>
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

private:
    using Clock = std::chrono::steady_clock;

    int64_t elapsedNanoseconds() const;

    std::optional<Clock::time_point> startTime;
    int64_t storedNanoseconds = 0;
    bool running = false;
};
