// An infinite plane in 3D: a unit normal (or zero for degenerate input), a
// point on the plane and the constant d, so that dot(normal, p) + d is the
// signed distance of p (positive on the side the normal points to).
//
// A default plane has all seven floats 0. A plain value; any thread.
#pragma once

#include "Ray.h"

#include <glm/vec3.hpp>

class Plane
{
public:
    Plane() = default;
    // Through a, b and c; the normal is cross(b - a, c - a) normalised (zero
    // for collinear points) and the stored point is b.
    Plane(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c);
    // d is -dot(normal, point) with the normal as passed, before it is
    // normalised: callers pass unit normals or accept that d belongs to theirs.
    Plane(const glm::vec3& normal, const glm::vec3& point);

    void set(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c);
    void set(const glm::vec3& normal, const glm::vec3& point);
    // The plane a*x + b*y + c*z + e = 0, scaled to a unit normal; the point
    // is kept. (a, b, c) must not be zero.
    void set(float a, float b, float c, float e);

    float distance(const glm::vec3& point) const;
    // The foot of the perpendicular from p, measured from the stored point.
    glm::vec3 closestPoint(const glm::vec3& point) const;
    // Where the ray's line meets the plane, also behind its origin. False, and
    // hit untouched, when the ray runs parallel to the plane and off it.
    bool intersect(const Ray& ray, glm::vec3& hit) const;

    glm::vec3 normal = glm::vec3(0.0f);
    glm::vec3 point = glm::vec3(0.0f);
    float d = 0.0f;
};
