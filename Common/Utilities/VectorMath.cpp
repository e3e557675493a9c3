#include "VectorMath.h"

glm::vec3 normalizeOrZero(const glm::vec3& v)
{
    const float squaredLength = glm::dot(v, v);
    if (squaredLength == 0.0f)
        return glm::vec3(0.0f);
    return v / std::sqrt(squaredLength);
}
