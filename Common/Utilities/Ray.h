// A half-line in 3D that also carries what the slab test against boxes needs.
//
// The direction is kept as given, not normalised. The inverse direction is
// 1 / direction per component in single precision (a zero component gives an
// infinity of that zero's sign), and sign[i] is 1 when inverse component i is
// negative (negative zero included), so it picks which of a box's two bounds
// along axis i the ray meets first. A plain value; any thread.
#pragma once

#include <array>
#include <cstdint>
#include <glm/vec3.hpp>

class Ray
{
public:
    Ray(const glm::vec3& origin, const glm::vec3& direction);

    // The closest point of the infinite line: origin + direction * t with
    // t = dot(p - origin, direction) / dot(direction, direction), not clamped
    // to t >= 0. A zero direction gives non-finite values.
    glm::vec3 closestPoint(const glm::vec3& point) const;
    glm::vec3 closestPoint(const glm::vec3& point, float& t) const;
    // Distance from the point to that closest point, and its square.
    float distance(const glm::vec3& point) const;
    float squaredDistance(const glm::vec3& point) const;
    // The closest points of the two infinite lines. Parallel lines get a
    // stand-in divisor and so finite but arbitrary points far along them.
    void closestPoints(const Ray& other, glm::vec3& onThis, glm::vec3& onOther) const;

    glm::vec3 origin;
    glm::vec3 direction;
    glm::vec3 inverseDirection;
    std::array<int32_t, 3> sign;
};
