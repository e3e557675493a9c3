// A sector's position in the galaxy: whole numbers x and y, each within
// minimum to maximum (-499 to 500, both included).
//
// Every operation that takes values from outside clamps them into that range:
// the constructors from numbers or a vector, set, clamp and the arithmetic.
// Copies carry values that are already in range and do not clamp. Clamping
// raises a value below minimum first, then lowers one above maximum; x and y
// are clamped apart.
//
// Sectors are ordered by x, then y: the key order of every sector map and set.
// Text form "(x:y)", key form "x_y". The byte and table forms live in
// Persistence/CoordinatesEncoding.h. A plain value; any thread.
#pragma once

#include <compare>
#include <cstdint>
#include <glm/fwd.hpp>
#include <iosfwd>
#include <string>

class Coordinates
{
public:
    static constexpr int32_t minimum = -499;
    static constexpr int32_t maximum = 500;

    // (0, 0).
    Coordinates() = default;
    Coordinates(int32_t x, int32_t y) : x(clamped(x)), y(clamped(y)) {}
    // Each value truncated toward zero, then clamped; NaN counts as 0.
    Coordinates(float x, float y);
    explicit Coordinates(const glm::ivec2& xy);

    void set(int32_t newX, int32_t newY);
    void clamp();

    Coordinates& operator+=(const Coordinates& other);
    Coordinates& operator-=(const Coordinates& other);
    Coordinates operator+(const Coordinates& other) const;
    Coordinates operator-(const Coordinates& other) const;

    bool operator==(const Coordinates&) const = default;
    // x decides; only equal x lets y decide.
    std::strong_ordering operator<=>(const Coordinates&) const = default;

    // dx * dx + dy * dy, summed as whole numbers (exact for values in range).
    float distance2(const Coordinates& other) const;
    float distance(const Coordinates& other) const;

    // "x_y", for instance "3_-12".
    std::string keyString() const;

    int32_t x = 0;
    int32_t y = 0;

private:
    static constexpr int32_t clamped(int32_t value)
    {
        if (value < minimum)
            value = minimum;
        if (value > maximum)
            value = maximum;
        return value;
    }
};

// "(x:y)", for instance "(3:-12)".
std::ostream& operator<<(std::ostream& stream, const Coordinates& coordinates);
