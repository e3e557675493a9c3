// The face planes of one block shape, made once and kept for as many ray
// tests as need them, without a heap list: the planes of Box::getPlanes and
// the clipping that rayIntersectsShape does with them.
//
// A cube's planes are the faces of its box, so clipRayByCubeFaces clips
// against those faces straight from the box's corners, with the arithmetic of
// the planes that Box::getPlanes gives a cube (types 0 and 1) placed by the
// identity: the same answer to the bit, without making them.
//
// Plain values and pure functions, single precision: any thread.
#pragma once

#include "Utilities/Plane.h"
#include "Utilities/Ray.h"

#include <algorithm>
#include <array>
#include <glm/vec3.hpp>

class Box;
class Matrix;

class ShapePlanes
{
public:
    // The most planes of a shape (the inner corner's).
    static constexpr unsigned maxCount = 7;

    // Throws as Box::getPlanes does for a type outside 0..5.
    ShapePlanes(const Box& shape, const Matrix& placement);

    // Clips the ray's parameter interval [tMin, tMax] against every plane,
    // all normals pointing out of the solid. True when something is left
    // (tMin = tMax counts). A ray parallel to a plane misses when its origin
    // lies outside the plane, and goes on unclipped otherwise (a ray lying in
    // a face plane is inside).
    bool clip(const Ray& ray, float& tMin, float& tMax) const;

private:
    std::array<Plane, maxCount> planes;
    unsigned count = 0;
};

// ShapePlanes::clip for a cube shape with the identity placement, the box
// given by its corners (Box::getLower and getUpper). Per axis, the plane
// through the lower corner has the normal -axis, the one through the upper
// corner +axis; their dot products reduce to the differences along the axis
// exactly, and the outcome does not hang on the order of the planes.
[[gnu::always_inline]] inline bool clipRayByCubeFaces(const glm::vec3& lower, const glm::vec3& upper, const Ray& ray,
                                                      float& tMin, float& tMax)
{
    for (int axis = 0; axis < 3; ++axis)
    {
        const float direction = ray.direction[axis];
        const float toLower = lower[axis] - ray.origin[axis];
        const float toUpper = upper[axis] - ray.origin[axis];
        if (direction == 0.0f)
        {
            // Parallel to both faces: the origin must lie on or between them.
            if (toLower > 0.0f || toUpper < 0.0f)
                return false;
            continue;
        }
        const float atLower = toLower / direction;
        const float atUpper = toUpper / direction;
        tMin = std::max(tMin, direction > 0.0f ? atLower : atUpper);
        tMax = std::min(tMax, direction > 0.0f ? atUpper : atLower);
    }
    return !(tMax < tMin);
}
