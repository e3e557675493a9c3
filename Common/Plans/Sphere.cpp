/*
 * Answers the sphere's geometric questions by comparing squared distances with squared radii, so
 * the yes-or-no tests need no square root. The ray test hands its origin and direction to the
 * point-and-direction test. Only the separation takes a real length, because it must return a
 * distance to move.
 */
#include "Sphere.h"

#include "Utilities/VectorMath.h"

#include <cmath>
#include <glm/geometric.hpp>

namespace
{

float sphereSquaredLength(const glm::vec3& v)
{
    return glm::dot(v, v);
}

} // namespace

Sphere::Sphere(const glm::vec3& center, float radius) : center(center), radius(radius)
{
}

Sphere::Sphere(const glm::dvec3& center, float radius) : center(glm::vec3(center)), radius(radius)
{
}

bool Sphere::contains(const glm::vec3& point) const
{
    return radius * radius > sphereSquaredLength(center - point);
}

bool Sphere::intersects(const Sphere& other) const
{
    const float reach = radius + other.radius;
    return reach * reach > sphereSquaredLength(center - other.center);
}

bool Sphere::intersectsLine(const glm::vec3& point, const glm::vec3& direction) const
{
    // The cross product with a unit direction is as long as the centre's distance from the line.
    return radius * radius > sphereSquaredLength(glm::cross(point - center, normalizeFast(direction)));
}

bool Sphere::intersectsLine(const Ray& ray) const
{
    return intersectsLine(ray.origin, ray.direction);
}

bool Sphere::isInsideBox(const Box& box) const
{
    // A sphere wider than the box makes room negative on that axis, and an absolute offset cannot
    // be that small, so the answer is false.
    const glm::vec3 room = box.size * 0.5f - radius;
    const glm::vec3 offset = glm::abs(center - box.position);
    return offset.x <= room.x && offset.y <= room.y && offset.z <= room.z;
}

glm::vec3 Sphere::separation(const Sphere& first, const Sphere& second)
{
    const glm::vec3 half = (first.center - second.center) * 0.5f;
    // Equal centres give no direction to push along, so they leave before the normalising.
    if (sphereSquaredLength(half) == 0.0f)
        return glm::vec3(0.0f);
    const float reach = first.radius + second.radius;
    // With radii 1 and 1 and centres 1 apart, reach is 2, overlap is 1 and the push is (0.02 + 1)
    // * 0.5 = 0.51.
    const float overlap = reach - glm::length(first.center - second.center);
    // Formed in double precision and rounded to float once.
    const float push = float((double(reach) * 0.01 + double(overlap)) * 0.5);
    return normalizeFast(half) * push;
}
