/*
 * Normalises double vectors without ever dividing by a zero or NaN length, and creates shared
 * integer lists on first use.
 */
#include "VectorHelpers.h"

#include <cmath>

namespace
{

// Tests the square, not the length, so tiny vectors count too: (1e-200, 0) squares to 0 by
// underflow and is normalised to zero.
bool hasNoDirection(double squaredLength)
{
    return squaredLength == 0.0 || std::isnan(squaredLength);
}

} // namespace

glm::dvec2 normalizeOrZero(const glm::dvec2& vector)
{
    const double squaredLength = vector.x * vector.x + vector.y * vector.y;
    if (hasNoDirection(squaredLength))
        return glm::dvec2(0.0);
    const double length = std::sqrt(squaredLength);
    return glm::dvec2(vector.x / length, vector.y / length);
}

glm::dvec4 normalizeOrZero(const glm::dvec4& vector)
{
    const double squaredLength = vector.x * vector.x + vector.y * vector.y + vector.z * vector.z + vector.w * vector.w;
    if (hasNoDirection(squaredLength))
        return glm::dvec4(0.0);
    const double inverseLength = 1.0 / std::sqrt(squaredLength);
    return vector * inverseLength;
}

std::vector<int32_t>& getOrCreateShared(std::shared_ptr<std::vector<int32_t>>& list)
{
    // The reference returned below stays valid only while some shared pointer still owns the list.
    if (!list)
        list = std::make_shared<std::vector<int32_t>>();
    return *list;
}
