/*
 * Holds a sliding window of values and rescans it on every add, so an extreme stops counting once
 * it drops out.
 */
#include "TimeStatistics.h"

#include <algorithm>

void TimeStatistics::add(float value)
{
    values.push_back(value);
    // At least the new value stays, whatever the count asks.
    while (int(values.size()) > std::max(maxCount, 1))
        values.pop_front();
    // Starting from 0 instead would pin the minimum of positive times.
    minimum = values.front();
    maximum = values.front();
    float sum = 0.0f;
    for (const float held : values)
    {
        minimum = std::min(minimum, held);
        maximum = std::max(maximum, held);
        sum += held;
    }
    average = sum / float(values.size());
}

void TimeStatistics::clear()
{
    values.clear();
    average = 0.0f;
}
