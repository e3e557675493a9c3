/*
 * Keeps a plane in two forms at once and answers queries from them: distance reads normal and d,
 * while closestPoint and intersect read normal and point.
 */
#include "Plane.h"

#include "VectorMath.h"

#include <glm/geometric.hpp>

Plane::Plane(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c)
{
    set(a, b, c);
}

Plane::Plane(const glm::vec3& normal, const glm::vec3& point)
{
    set(normal, point);
}

void Plane::set(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c)
{
    normal = normalizeOrZero(glm::cross(b - a, c - a));
    point = b;
    d = -glm::dot(normal, b);
}

void Plane::set(const glm::vec3& newNormal, const glm::vec3& newPoint)
{
    normal = normalizeOrZero(newNormal);
    point = newPoint;
    d = -glm::dot(newNormal, newPoint);
}

void Plane::set(float a, float b, float c, float e)
{
    const float length = glm::length(glm::vec3(a, b, c));
    normal = glm::vec3(a, b, c) / length;
    d = e / length;
}

float Plane::distance(const glm::vec3& p) const
{
    return glm::dot(normal, p) + d;
}

glm::vec3 Plane::closestPoint(const glm::vec3& p) const
{
    return p - normal * glm::dot(p - point, normal);
}

bool Plane::intersect(const Ray& ray, glm::vec3& hit) const
{
    // Tested before the parallel case, so that a ray lying in the plane hits at its own origin.
    // From height 2 above a floor with direction (0, 0, -1), m is -2 and f is -1, so the hit lies
    // 2 directions along the ray.
    const float m = glm::dot(point - ray.origin, normal);
    if (m == 0.0f)
    {
        hit = ray.origin;
        return true;
    }
    const float f = glm::dot(normal, ray.direction);
    if (f == 0.0f)
        return false;
    hit = ray.origin + ray.direction * (m / f);
    return true;
}
