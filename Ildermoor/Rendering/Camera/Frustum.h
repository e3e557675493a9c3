// The perspective view volume of a camera: six planes built from the eight
// corners of the volume, and the containment tests that culling asks.
//
// Every plane normal points into the volume, so Plane::distance is positive
// inside. A new frustum is all zero: its planes have zero normals and d 0,
// which makes every point inside, every sphere of positive radius
// intersecting and every box outside; a frustum updated with the target on
// the eye position degenerates the same way.
//
// Lengths in world units, angles in radians, single precision. Nothing
// throws. A plain value without resources; any thread, none shared.
#pragma once

#include "Utilities/Plane.h"

#include <array>
#include <glm/vec3.hpp>

class Box;
class Matrix;

class Frustum
{
public:
    enum PlaneIndex
    {
        Top = 0,
        Bottom,
        Left,
        Right,
        Near,
        Far,
    };

    enum CornerIndex
    {
        NearTopLeft = 0,
        NearTopRight,
        NearBottomLeft,
        NearBottomRight,
        FarTopLeft,
        FarTopRight,
        FarBottomLeft,
        FarBottomRight,
    };

    // What the tests answer.
    enum Containment
    {
        Outside = 0,
        Intersecting = 1,
        Inside = 2,
    };

    // All zero.
    Frustum();

    // Rebuilds every field from the eye at position looking at target; fov
    // is the vertical field of view, aspect width over height. The camera's
    // side axis is normalize(cross(up, back)): an up along the view line
    // leaves it zero and flattens the volume.
    void update(float fov, float aspect, float nearDistance, float farDistance, const glm::vec3& position,
                const glm::vec3& target, const glm::vec3& up);

    // Inside (a point on a plane included) or Outside; never Intersecting.
    int contains(const glm::vec3& point) const;
    // Inside, Intersecting or Outside. Touching a plane from inside is
    // Inside, touching it from outside is Intersecting.
    int intersectsSphere(const glm::vec3& center, float radius) const;
    // Outside when, for some plane, no corner of the box lies strictly on its
    // inner side; Inside otherwise (boxes that cross a plane included). The
    // box is taken as a plain cuboid of its centre and size, whatever its
    // shape type and orientation, with its corners placed by the transform.
    // Conservative: some boxes near the edges that miss the volume pass.
    int intersectsBox(const Box& box, const Matrix& transform) const;

    std::array<Plane, 6> planes;
    std::array<glm::vec3, 8> corners;
    float nearDistance = 0.0f;
    float farDistance = 0.0f;
    float aspect = 0.0f;
    float fov = 0.0f;
    float tanHalfFov = 0.0f;
    float nearHalfWidth = 0.0f;
    float nearHalfHeight = 0.0f;
    float farHalfWidth = 0.0f;
    float farHalfHeight = 0.0f;

private:
    void placeCorners(const glm::vec3& position, const glm::vec3& target, const glm::vec3& up);
};
