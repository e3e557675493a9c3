/*
 * Builds, moves and compares sector positions while keeping both numbers in range. Sums and
 * differences are formed first and then clamped, so they do not always undo each other: 400 + 200
 * gives 500, and 500 - 200 gives 300.
 */
#include "Coordinates.h"

#include <algorithm>
#include <cmath>
#include <glm/vec2.hpp>
#include <ostream>
#include <sstream>

// Clamped while still a float: converting a NaN or a float beyond the int
// range to an integer is undefined, and the result would be clamped anyway.
static int32_t truncatedInRange(float value)
{
    if (std::isnan(value))
        return 0;
    // -3.7 becomes -3, and 1e9 becomes 500.
    return int32_t(std::clamp(value, float(Coordinates::minimum), float(Coordinates::maximum)));
}

Coordinates::Coordinates(float x, float y) : x(truncatedInRange(x)), y(truncatedInRange(y))
{
}

Coordinates::Coordinates(const glm::ivec2& xy) : Coordinates(xy.x, xy.y)
{
}

void Coordinates::set(int32_t newX, int32_t newY)
{
    x = clamped(newX);
    y = clamped(newY);
}

// x and y are public, so a direct write can leave the range; this brings them back.
void Coordinates::clamp()
{
    set(x, y);
}

Coordinates& Coordinates::operator+=(const Coordinates& other)
{
    set(x + other.x, y + other.y);
    return *this;
}

Coordinates& Coordinates::operator-=(const Coordinates& other)
{
    set(x - other.x, y - other.y);
    return *this;
}

Coordinates Coordinates::operator+(const Coordinates& other) const
{
    return Coordinates(x + other.x, y + other.y);
}

Coordinates Coordinates::operator-(const Coordinates& other) const
{
    return Coordinates(x - other.x, y - other.y);
}

float Coordinates::distance2(const Coordinates& other) const
{
    // In range a difference is at most 999, so the sum is at most 1996002: no int32_t overflow,
    // and a float holds it exactly.
    const int32_t dx = x - other.x;
    const int32_t dy = y - other.y;
    return float(dx * dx + dy * dy);
}

float Coordinates::distance(const Coordinates& other) const
{
    return std::sqrt(distance2(other));
}

std::string Coordinates::keyString() const
{
    std::ostringstream key;
    key << x << "_" << y;
    return key.str();
}

std::ostream& operator<<(std::ostream& stream, const Coordinates& coordinates)
{
    return stream << "(" << coordinates.x << ":" << coordinates.y << ")";
}
