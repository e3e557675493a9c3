// Whether the camera is near enough to a craft for its ambient-occlusion
// meshes: the plan's box, placed by the entity's transform, must come closer
// to the camera than r = min(50 × (s.x + s.y + s.z), 250), s being the plan's
// average block size. World units; the plan box in plan units.
//
// The test, in order: false when the camera is farther than R + r from the
// entity's position (R the radius of the plan's bounding sphere); else the
// segment from the camera to the transform's origin is clipped against the
// placed box, and the point where it enters (the camera itself when it stands
// inside) must lie closer than r. When the segment misses the box (the origin
// lies outside it), the point of the box nearest to the camera is taken.
//
// The transform is rigid, as entity transforms are. Nothing throws.
//
// Threads: a plain value; any thread.
#pragma once

#include "Plans/Box.h"
#include "Utilities/Matrix.h"

#include <glm/vec3.hpp>

struct AmbientOcclusionRange
{
    // The entity's translation, world units.
    glm::vec3 entityPosition = glm::vec3(0.0f);
    // Plan to world.
    Matrix transform;
    Box planBox;
    float sphereRadius = 0.0f;
    glm::vec3 averageBlockSize = glm::vec3(0.0f);

    static constexpr float blockSizeFactor = 50.0f;
    static constexpr float maxRadius = 250.0f;

    // r.
    float radius() const;
    // Where the camera's view of the placed box starts (see above).
    glm::vec3 entryPoint(const glm::vec3& camera) const;
    bool contains(const glm::vec3& camera) const;
};
