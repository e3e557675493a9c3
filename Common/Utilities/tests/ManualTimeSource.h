// For one test, every Timer reads a clock that moves only when the test says
// so; the clock before comes back at the end. Tests of time-dependent code
// (double clicks, timed messages) step it instead of sleeping.
#pragma once

#include "Utilities/Timer.h"

#include <cmath>
#include <cstdint>

class ManualTimeSource
{
public:
    ManualTimeSource() : previous(Timer::setTimeSource(&read)) {}
    ~ManualTimeSource() { Timer::setTimeSource(previous); }
    ManualTimeSource(const ManualTimeSource&) = delete;
    ManualTimeSource& operator=(const ManualTimeSource&) = delete;

    // Whole nanoseconds, so that 0.5 s reads back as exactly 0.5 s.
    void advance(double seconds) { nanoseconds += int64_t(std::llround(seconds * 1e9)); }

private:
    static int64_t read() { return nanoseconds; }

    inline static int64_t nanoseconds = 0;
    Timer::TimeSource previous;
};
