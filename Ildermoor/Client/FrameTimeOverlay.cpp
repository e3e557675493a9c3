/*
 * Feeds each finished frame to two histories, then formats both into one text, the profiler tree
 * first and the durations below it.
 */
#include "FrameTimeOverlay.h"

#include "Utilities/ProfilerSection.h"

#include <cmath>
#include <sstream>

namespace
{

// Seconds as whole milliseconds, halves away from zero.
double roundedMilliseconds(float seconds)
{
    // 0.0184 s gives 18, and 0.0004 s gives 0.
    return std::round(double(seconds) * 1000.0);
}

} // namespace

std::string FrameTimeOverlay::add(const ProfilerSection& frame)
{
    profilerHistory.add(frame);
    std::ostringstream text;
    profilerHistory.getAverage(text);
    updateTimes.add(float(frame.total));
    text << "Client avg. update: " << roundedMilliseconds(updateTimes.average) << " ms\n";
    text << "Client min. update: " << roundedMilliseconds(updateTimes.minimum) << " ms\n";
    text << "Client max. update: " << roundedMilliseconds(updateTimes.maximum) << " ms\n";
    return text.str();
}
