// The latest values of a time (seconds, as the caller measures them) with
// their mean, smallest and largest. The client keeps its last 30 frame times
// in one, whose average is the time step of each frame, and the last 100
// frame durations of the debug overlay in another.
//
// Every figure describes all values held, the newest included; with no value
// held all three are 0 until the next add, except after clear, which leaves
// minimum and maximum as they were. Nothing throws. Threads: one owner.
#pragma once

#include <list>

class TimeStatistics
{
public:
    explicit TimeStatistics(int maxCount) : maxCount(maxCount) {}

    // Appends the value, drops the oldest beyond maxCount, and computes the
    // three figures anew.
    void add(float value);
    // Drops every value and sets the average to 0.
    void clear();

    int maxCount;
    // Oldest first.
    std::list<float> values;
    float average = 0.0f;
    float minimum = 0.0f;
    float maximum = 0.0f;
};
