// The timing text of the debug overlay: the average profiler tree of the
// last 60 frames, then the average, smallest and largest duration of the last
// 100 frames in whole milliseconds:
//
//     Client avg. update: 18 ms
//     Client min. update: 4 ms
//     Client max. update: 34 ms
//
// The client feeds it every frame, whether the overlay shows or not, so the
// figures are ready when it is switched on. Nothing throws. Threads: one
// owner (the main thread).
#pragma once

#include "TimeStatistics.h"
#include "Utilities/ProfilerHistory.h"

#include <string>

class ProfilerSection;

class FrameTimeOverlay
{
public:
    // Keeps the finished tree of a frame and its total seconds; returns the
    // overlay text with the new frame counted.
    std::string add(const ProfilerSection& frame);

    const TimeStatistics& getUpdateTimes() const { return updateTimes; }

private:
    ProfilerHistory profilerHistory;
    TimeStatistics updateTimes{100};
};
