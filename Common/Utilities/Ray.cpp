/*
 * Prepares a ray for box tests and finds closest points by projecting onto its infinite line. The
 * distance functions build on closestPoint, so they also measure to points behind the origin.
 */
#include "Ray.h"

#include <cmath>
#include <glm/geometric.hpp>

Ray::Ray(const glm::vec3& origin, const glm::vec3& direction)
    : origin(origin), direction(direction), inverseDirection(1.0f / direction.x, 1.0f / direction.y, 1.0f / direction.z)
{
    // Testing the inverse catches a negative zero direction, which itself does not compare below
    // 0.
    for (int axis = 0; axis < 3; ++axis)
        sign[axis] = inverseDirection[axis] < 0.0f ? 1 : 0;
}

glm::vec3 Ray::closestPoint(const glm::vec3& point) const
{
    float t = 0.0f;
    return closestPoint(point, t);
}

glm::vec3 Ray::closestPoint(const glm::vec3& point, float& t) const
{
    // Dividing by the squared length allows for an unnormalised direction: for (2, 0, 0) and a
    // point 6 along x from the origin, t is 12 / 4 = 3.
    t = glm::dot(point - origin, direction) / glm::dot(direction, direction);
    return origin + direction * t;
}

float Ray::distance(const glm::vec3& point) const
{
    return std::sqrt(squaredDistance(point));
}

float Ray::squaredDistance(const glm::vec3& point) const
{
    const glm::vec3 offset = closestPoint(point) - point;
    return glm::dot(offset, offset);
}

void Ray::closestPoints(const Ray& other, glm::vec3& onThis, glm::vec3& onOther) const
{
    const glm::vec3& u = direction;
    const glm::vec3& v = other.direction;
    const glm::vec3 w = origin - other.origin;
    const float a = glm::dot(u, u);
    const float b = glm::dot(u, v);
    const float c = glm::dot(v, v);
    const float g = glm::dot(u, w);
    const float e = glm::dot(v, w);

    float denominator = a * c - b * b;
    if (denominator == 0.0f || std::isnan(denominator))
        denominator = 0.00001f;

    const float s = (b * e - c * g) / denominator;
    const float t = (a * e - b * g) / denominator;
    onThis = origin + u * s;
    onOther = other.origin + v * t;
}
