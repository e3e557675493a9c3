// For one test, every Timer reads a clock that moves only when the test says
// so; the clock before comes back at the end. Tests of time-dependent code
// (double clicks, timed messages, the client's frame times) step it instead
// of sleeping, so that their verdict holds however fast or loaded the
// machine is.
//
// The clock starts where the one before it stands: a timer started before it
// was installed then reads a small interval, never a negative or huge one.
// Worker threads may read it while the test steps it.
#pragma once

#include "Utilities/Timer.h"

#include <atomic>
#include <cmath>
#include <cstdint>

class ManualTimeSource
{
public:
    ManualTimeSource() : previous(Timer::setTimeSource(&read)) { nanoseconds = previous(); }
    ~ManualTimeSource() { Timer::setTimeSource(previous); }
    ManualTimeSource(const ManualTimeSource&) = delete;
    ManualTimeSource& operator=(const ManualTimeSource&) = delete;

    // Whole nanoseconds, so that 0.5 s reads back as exactly 0.5 s.
    void advance(double seconds) { nanoseconds += int64_t(std::llround(seconds * 1e9)); }

private:
    static int64_t read() { return nanoseconds; }

    inline static std::atomic<int64_t> nanoseconds = 0;
    Timer::TimeSource previous;
};
