// Conversion of a double to an integer type where the plain conversion would
// be undefined: the value is truncated toward zero, a value beyond the type's
// range keeps the nearer end and NaN becomes 0. Pure; any thread.
#pragma once

#include <cmath>
#include <limits>

template <typename Integer> Integer saturatingTruncation(double value)
{
    if (std::isnan(value))
        return 0;
    constexpr auto lowest = std::numeric_limits<Integer>::lowest();
    constexpr auto highest = std::numeric_limits<Integer>::max();
    if (value <= double(lowest))
        return lowest;
    // double(highest) may round up to 2^bits, which no Integer reaches.
    if (value >= double(highest))
        return highest;
    return Integer(value);
}
