/*
 * Decides whether a camera is close to a placed box, with a cheap sphere test ahead of the
 * costlier box test. contains takes its limit from radius and its measured point from entryPoint;
 * none of them changes the fields.
 */
#include "AmbientOcclusionRange.h"

#include "Plans/ConvexShapeTests.h"
#include "Utilities/Ray.h"

#include <algorithm>
#include <glm/common.hpp>
#include <glm/geometric.hpp>

float AmbientOcclusionRange::radius() const
{
    const glm::vec3& s = averageBlockSize;
    // A block of (1, 1, 1) gives 50 × 3 = 150; from a size sum of 5 upwards the cap of 250 holds.
    return std::min(blockSizeFactor * (s.x + s.y + s.z), maxRadius);
}

glm::vec3 AmbientOcclusionRange::entryPoint(const glm::vec3& camera) const
{
    const Ray towardsOrigin(camera, transform.getPosition() - camera);
    glm::vec3 entry = camera;
    if (rayIntersectsShape(planBox, transform, towardsOrigin, entry, 0.0f, 1.0f))
        return entry;

    // Nearest point of the box: clamped in the plan's frame, where the box is
    // axis-aligned; the transform is rigid, so distances are kept.
    const glm::vec3 local = transform.getInverse().transformCoord(camera);
    const glm::vec3 half = 0.5f * planBox.size;
    const glm::vec3 nearest = glm::clamp(local, planBox.position - half, planBox.position + half);
    return transform.transformCoord(nearest);
}

bool AmbientOcclusionRange::contains(const glm::vec3& camera) const
{
    const float r = radius();
    const glm::vec3 offset = camera - entityPosition;
    const float reach = sphereRadius + r;
    // Comparing squares saves a square root.
    if (glm::dot(offset, offset) > reach * reach)
        return false;
    // Strictly less, so a radius of 0 rejects even a camera inside the box.
    return glm::distance(entryPoint(camera), camera) < r;
}
