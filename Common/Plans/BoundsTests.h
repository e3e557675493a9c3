// The axis-aligned tests of IntersectionTests.h on boxes given by their lower
// and upper corners, inline for the loops that run them over many boxes (the
// BSP tree keeps the corners of its cells and entries). Box::getLower and
// Box::getUpper give the corners, so both forms agree bit for bit.
//
// Pure functions of their arguments, single precision: any thread.
#pragma once

#include "Utilities/Ray.h"

#include <algorithm>
#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <glm/vec3.hpp>

// On every axis aUpper >= bLower (inclusive) and bUpper > aLower (strict).
inline bool boundsMeet(const glm::vec3& aLower, const glm::vec3& aUpper, const glm::vec3& bLower,
                       const glm::vec3& bUpper)
{
    return aUpper.x >= bLower.x && bUpper.x > aLower.x && aUpper.y >= bLower.y && bUpper.y > aLower.y &&
           aUpper.z >= bLower.z && bUpper.z > aLower.z;
}

// The squared distance from the point to the nearest point of the box, which
// closest receives.
inline float distance2ToBounds(const glm::vec3& point, const glm::vec3& lower, const glm::vec3& upper,
                               glm::vec3& closest)
{
    closest = glm::clamp(point, lower, upper);
    const glm::vec3 gap = point - closest;
    return glm::dot(gap, gap);
}

inline float distance2ToBounds(const glm::vec3& point, const glm::vec3& lower, const glm::vec3& upper)
{
    glm::vec3 closest;
    return distance2ToBounds(point, lower, upper, closest);
}

// The parameters where the ray's line crosses the two faces of the box
// across the axis, the nearer first by the ray's sign flag. The slab tests
// are forced inline: the tree's searches run them in loops over many boxes,
// where a call per box cost about as much as the test itself.
[[gnu::always_inline]] inline void slabOfBounds(const glm::vec3& lower, const glm::vec3& upper, const Ray& ray,
                                                int axis, float& enter, float& exit)
{
    const float toLower = (lower[axis] - ray.origin[axis]) * ray.inverseDirection[axis];
    const float toUpper = (upper[axis] - ray.origin[axis]) * ray.inverseDirection[axis];
    const bool upperFirst = ray.sign[axis] != 0;
    enter = upperFirst ? toUpper : toLower;
    exit = upperFirst ? toLower : toUpper;
}

// The slab test: the parameters where the ray's line enters and leaves the
// box, each axis's pair picked by the ray's sign flags, x first. False when
// the slabs do not overlap (an enter above another axis's exit; equality
// overlaps); enter and exit then hold what was found so far. A NaN of the x
// axis carries through to the result, one of the other axes is passed over.
[[gnu::always_inline]] inline bool lineCrossesBounds(const glm::vec3& lower, const glm::vec3& upper, const Ray& ray,
                                                     float& enter, float& exit)
{
    slabOfBounds(lower, upper, ray, 0, enter, exit);
    for (int axis = 1; axis < 3; ++axis)
    {
        float axisEnter = 0.0f, axisExit = 0.0f;
        slabOfBounds(lower, upper, ray, axis, axisEnter, axisExit);
        if (enter > axisExit || axisEnter > exit)
            return false;
        enter = std::max(enter, axisEnter);
        exit = std::min(exit, axisExit);
    }
    return true;
}

// The line crosses the box with an interval [enter, exit] that has
// enter < t1 and exit > t0 (both strict).
[[gnu::always_inline]] inline bool rayEntersBounds(const glm::vec3& lower, const glm::vec3& upper, const Ray& ray,
                                                   float t0, float t1, float& enter, float& exit)
{
    return lineCrossesBounds(lower, upper, ray, enter, exit) && t0 < exit && t1 > enter;
}
