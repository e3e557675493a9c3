// One of the six axis directions of a plan's coordinate system.
//
// Even values point along the negative half of an axis, odd values along the
// positive half; the axis is value / 2 (0 x, 1 y, 2 z) and the opposite
// direction is the value with its lowest bit flipped. A Direction is a plain
// value: copy it freely, no locking needed.
#pragma once

#include <cstdint>
#include <glm/vec3.hpp>
#include <string>
#include <vector>

class Matrix;

enum class DirectionType : uint32_t
{
    NegativeX = 0,
    PositiveX = 1,
    NegativeY = 2,
    PositiveY = 3,
    NegativeZ = 4,
    PositiveZ = 5,
};

class Direction
{
public:
    // 0..5. The constructors check it; a value read raw from a stream is
    // checked only by the operations that interpret it.
    int32_t value = 0;

    // "-x".
    Direction() = default;
    // Throw std::invalid_argument "Invalid direction type: <value>" for a value outside 0..5.
    explicit Direction(int32_t value);
    Direction(DirectionType type);
    // The axis direction nearest to the vector (see fromVector).
    explicit Direction(const glm::vec3& vector);

    // The axis of the largest absolute component, its sign giving the half
    // (zero counts as negative). Where two components tie for the largest, x
    // wins over y and y over z; a vector whose three components are equal in
    // size, the zero vector included, gives "x".
    static Direction fromVector(const glm::vec3& vector);
    // "x", "-x", "y", "-y", "z", "-z".
    static std::vector<Direction> all();

    Direction opposite() const;
    // The same direction or its opposite.
    bool isParallel(Direction other) const;
    bool isPerpendicular(Direction other) const;

    // The unsigned unit axis, e.g. (0, 1, 0) for "-y".
    glm::vec3 getAxis() const;
    // 1 on the two other axes, e.g. (1, 0, 1) for "-y".
    glm::vec3 getPlaneMask() const;
    // The signed unit vector, e.g. (0, -1, 0) for "-y".
    glm::vec3 toVector() const;

    // "-x", "x", "-y", "y", "-z" or "z".
    std::string toString() const;
    // Sets the direction when the text names one, in any case; otherwise
    // returns false and leaves the direction as it was.
    bool fromString(const std::string& text);

    // Turns the direction by the matrix's rotation (its position is ignored)
    // and snaps the result back to an axis; returns the new direction.
    Direction transform(const Matrix& matrix);

    // The four perpendicular directions in a fixed order; empty for a value outside 0..5.
    std::vector<Direction> getPerpendiculars() const;

    auto operator<=>(const Direction& other) const = default;
};
