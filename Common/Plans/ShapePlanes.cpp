/*
 * Takes the planes of a placed box shape and narrows a ray's parameter interval to the part inside
 * all of them.
 */
#include "ShapePlanes.h"

#include "Plans/Box.h"
#include "Utilities/Matrix.h"

#include <glm/geometric.hpp>

ShapePlanes::ShapePlanes(const Box& shape, const Matrix& placement) : count(shape.getPlaneCount())
{
    shape.getPlanes(planes.data(), placement);
}

// The caller supplies the starting interval; after a false result it may already be partly
// narrowed.
bool ShapePlanes::clip(const Ray& ray, float& tMin, float& tMax) const
{
    for (unsigned i = 0; i < count; ++i)
    {
        const Plane& plane = planes[i];
        const float denominator = glm::dot(plane.normal, ray.direction);
        const float numerator = glm::dot(plane.normal, plane.point - ray.origin);
        if (denominator == 0.0f)
        {
            // Parallel: the origin must not lie outside this plane.
            if (numerator < 0.0f)
                return false;
            continue;
        }
        // For a plane at x = 1 facing +x, a ray from 0 with direction 2 gives t = 1 / 2 and leaves
        // there, lowering tMax.
        const float t = numerator / denominator;
        if (denominator < 0.0f)
        {
            tMin = std::max(tMin, t);
            if (tMax < tMin)
                return false;
        }
        else
        {
            tMax = std::min(tMax, t);
            if (tMin > tMax)
                return false;
        }
    }
    return true;
}
