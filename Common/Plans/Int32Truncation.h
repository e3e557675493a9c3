// Conversion of a computed amount (money, resources) to int32.
//
// Truncates toward zero like a plain conversion, but a value beyond the int32
// range keeps the nearest bound and NaN becomes 0, where the plain conversion
// would be undefined. Pure; any thread.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

inline int32_t truncateToInt32(double value)
{
    if (std::isnan(value))
        return 0;
    constexpr double lowest = std::numeric_limits<int32_t>::min();
    constexpr double highest = std::numeric_limits<int32_t>::max();
    return int32_t(std::clamp(std::trunc(value), lowest, highest));
}
