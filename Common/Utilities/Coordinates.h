// A sector's position in the galaxy: whole numbers x and y, each within
// -499 to 500. A plain value.
#pragma once

#include <algorithm>
#include <cstdint>

class Coordinates
{
public:
    static constexpr int32_t minimum = -499;
    static constexpr int32_t maximum = 500;

    // Each coordinate is clamped into minimum to maximum.
    Coordinates(int32_t x, int32_t y) : x(std::clamp(x, minimum, maximum)), y(std::clamp(y, minimum, maximum)) {}

    bool operator==(const Coordinates&) const = default;

    int32_t x;
    int32_t y;
};
