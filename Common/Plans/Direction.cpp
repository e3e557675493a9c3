/*
 * Keeps one of the six axis directions as a number from 0 to 5, where value / 2 is the axis and
 * value % 2 is 1 for the positive sense: 3 is 1 * 2 + 1, so +y. The texts stand in the same order,
 * so that an index into them is a value too. Vectors are snapped to the nearest axis on the way
 * in, and numbers out of range throw.
 */
#include "Direction.h"

#include "Utilities/Matrix.h"
#include "Utilities/StringHash.h"
#include "Utilities/StringUtilities.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <stdexcept>

namespace
{

constexpr int32_t directionCount = 6;

constexpr const char* texts[directionCount] = {"-x", "x", "-y", "y", "-z", "z"};

bool isValid(int32_t value)
{
    return value >= 0 && value < directionCount;
}

std::invalid_argument invalidDirection(const std::string& value)
{
    return std::invalid_argument("Invalid direction type: " + value);
}

int32_t checkedValue(int32_t value)
{
    if (!isValid(value))
        throw invalidDirection(std::to_string(value));
    return value;
}

int32_t axisOf(int32_t value)
{
    if (!isValid(value))
        throw std::invalid_argument("bad direction type");
    return value / 2;
}

// The axis (0 x, 1 y, 2 z) that snapping picks, or -1 when all three
// components are equal in size. Every comparison is strict, so ties fall
// through to the rules below them.
int snappedAxis(float ax, float ay, float az)
{
    if (ax > ay && ax > az)
        return 0;
    if (ay > ax && ay > az)
        return 1;
    if (az > ax && az > ay)
        return 2;
    // No axis is strictly largest from here on, so two or three tie. The earlier axis wins: (1, 1,
    // 0) gives x and (0, 1, 1) gives y.
    if (ax > ay || ax > az)
        return 0;
    if (ay > ax || ay > az)
        return 1;
    if (az > ax || az > ay)
        return 2;
    return -1;
}

} // namespace

Direction::Direction(int32_t value) : value(checkedValue(value))
{
}

Direction::Direction(DirectionType type)
{
    const uint32_t raw = static_cast<uint32_t>(type);
    // As an unsigned number a negative value becomes a huge one, so this single comparison catches
    // both ends of the range.
    if (raw >= uint32_t(directionCount))
        throw invalidDirection(std::to_string(raw));
    value = int32_t(raw);
}

Direction::Direction(const glm::vec3& vector) : Direction(fromVector(vector))
{
}

Direction Direction::fromVector(const glm::vec3& vector)
{
    const int axis = snappedAxis(std::abs(vector.x), std::abs(vector.y), std::abs(vector.z));
    // Covers the zero vector, but also (-1, -1, -1), which gives +x despite its signs.
    if (axis < 0)
        return Direction(DirectionType::PositiveX);
    const bool positive = vector[axis] > 0.0f;
    return Direction(axis * 2 + (positive ? 1 : 0));
}

std::vector<Direction> Direction::all()
{
    // Positive before negative, which is not the order of the values: do not index this list by
    // value.
    return {DirectionType::PositiveX, DirectionType::NegativeX, DirectionType::PositiveY,
            DirectionType::NegativeY, DirectionType::PositiveZ, DirectionType::NegativeZ};
}

Direction Direction::opposite() const
{
    // Flips only the lowest bit, the sense: 2 (-y) becomes 3 (+y) and back.
    return Direction(value ^ 1);
}

bool Direction::isParallel(Direction other) const
{
    return value == other.value || opposite().value == other.value;
}

bool Direction::isPerpendicular(Direction other) const
{
    return !isParallel(other);
}

// Drops the sense: both -x and +x give (1, 0, 0).
glm::vec3 Direction::getAxis() const
{
    glm::vec3 axis(0.0f);
    axis[axisOf(value)] = 1.0f;
    return axis;
}

glm::vec3 Direction::getPlaneMask() const
{
    return glm::vec3(1.0f) - getAxis();
}

glm::vec3 Direction::toVector() const
{
    checkedValue(value);
    glm::vec3 vector(0.0f);
    vector[value / 2] = (value % 2 == 1) ? 1.0f : -1.0f;
    return vector;
}

std::string Direction::toString() const
{
    return texts[checkedValue(value)];
}

bool Direction::fromString(const std::string& text)
{
    const std::string lowered = toLower(text);
    if (lowered.empty())
        return false;
    // Matched by hash alone, as the script bindings match their keys.
    static const std::array<uint32_t, directionCount> hashes = [] {
        std::array<uint32_t, directionCount> result{};
        for (int32_t candidate = 0; candidate < directionCount; ++candidate)
            result[candidate] = stringHash(texts[candidate]);
        return result;
    }();
    const auto found = std::find(hashes.begin(), hashes.end(), stringHash(lowered.c_str()));
    // An unknown text leaves the direction as it was.
    if (found == hashes.end())
        return false;
    value = int32_t(found - hashes.begin());
    return true;
}

// Changes this direction itself and returns a copy. The turned vector is snapped again, so a
// matrix that does not map axes onto axes loses its exact angle.
Direction Direction::transform(const Matrix& matrix)
{
    *this = fromVector(matrix.transformNormal(toVector()));
    return *this;
}

std::vector<Direction> Direction::getPerpendiculars() const
{
    using enum DirectionType;
    // An invalid value gives an empty list here instead of throwing. In each list the entry two
    // places on is the opposite one.
    switch (isValid(value) ? value / 2 : -1)
    {
    case 0:
        return {PositiveY, PositiveZ, NegativeY, NegativeZ};
    case 1:
        return {PositiveX, PositiveZ, NegativeX, NegativeZ};
    case 2:
        return {PositiveY, PositiveX, NegativeY, NegativeX};
    default:
        return {};
    }
}
