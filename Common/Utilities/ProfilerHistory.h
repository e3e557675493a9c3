// The profiler trees of the last 60 frames, and the report of their average.
//
// A section is averaged over the frames in which it occurs (two same-named
// children of one section count twice), not over all stored frames.
// Not thread-safe: used by the one thread that owns it.
#pragma once

#include "ProfilerSection.h"

#include <boost/circular_buffer.hpp>
#include <cstdint>
#include <ostream>
#include <vector>

class ProfilerHistory
{
public:
    static constexpr std::size_t capacity = 60;

    ProfilerHistory();

    // Keeps a copy of the finished tree; the oldest drops out when 60 are held.
    void add(const ProfilerSection& section);
    // The report of the averaged tree; writes nothing while empty.
    void getAverage(std::ostream& stream) const;

private:
    static void mergeInto(const std::vector<const ProfilerSection*>& sections, ProfilerSection& target);

    int32_t reportLimit = 5;
    // Oldest first; allocated once, the oldest copy overwritten in place.
    boost::circular_buffer<ProfilerSection> sections;
};
