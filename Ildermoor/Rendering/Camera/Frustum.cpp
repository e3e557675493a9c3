/*
 * Builds a view volume as eight corners and six inward planes, and tests points, spheres and boxes
 * against the planes. An update runs in a fixed order: the half sizes of the near and far
 * rectangles, then the corners that use them, then the planes through the corners. The tests read
 * only the planes, so changing another public field by hand has no effect on them.
 */
#include "Frustum.h"

#include "Plans/Box.h"
#include "Utilities/Matrix.h"
#include "Utilities/VectorMath.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>

namespace
{

// The three corners each plane passes through, in an order that turns its
// normal into the volume.
struct PlaneCorners
{
    Frustum::CornerIndex a;
    Frustum::CornerIndex b;
    Frustum::CornerIndex c;
};

// The rows follow the order of PlaneIndex, since update stores row i in planes[i]. Swapping two
// corners in a row would flip that normal and turn the tests for the plane around.
constexpr PlaneCorners frustumPlaneCorners[6] = {
    {Frustum::NearTopRight, Frustum::NearTopLeft, Frustum::FarTopLeft},           // top
    {Frustum::NearBottomLeft, Frustum::NearBottomRight, Frustum::FarBottomRight}, // bottom
    {Frustum::NearTopLeft, Frustum::NearBottomLeft, Frustum::FarBottomLeft},      // left
    {Frustum::NearBottomRight, Frustum::NearTopRight, Frustum::FarBottomRight},   // right
    {Frustum::NearTopLeft, Frustum::NearTopRight, Frustum::NearBottomRight},      // near
    {Frustum::FarTopRight, Frustum::FarTopLeft, Frustum::FarBottomLeft},          // far
};

} // namespace

Frustum::Frustum()
{
    corners.fill(glm::vec3(0.0f));
}

void Frustum::update(float fov, float aspect, float nearDistance, float farDistance, const glm::vec3& position,
                     const glm::vec3& target, const glm::vec3& up)
{
    this->nearDistance = nearDistance;
    this->farDistance = farDistance;
    this->aspect = aspect;
    this->fov = fov;
    // Half the angle, because the sizes are measured from the view axis. A field of view of 60
    // degrees gives about 0.577, so a near distance of 0.25 has a half height of about 0.144.
    tanHalfFov = static_cast<float>(std::tan(static_cast<double>(fov) * 0.5));
    nearHalfHeight = nearDistance * tanHalfFov;
    nearHalfWidth = nearHalfHeight * aspect;
    farHalfHeight = farDistance * tanHalfFov;
    farHalfWidth = farHalfHeight * aspect;

    placeCorners(position, target, up);
    for (int i = 0; i < 6; ++i)
    {
        const PlaneCorners& through = frustumPlaneCorners[i];
        planes[i].set(corners[through.a], corners[through.b], corners[through.c]);
    }
}

void Frustum::placeCorners(const glm::vec3& position, const glm::vec3& target, const glm::vec3& up)
{
    // The camera's own axes: it looks along -back.
    const glm::vec3 back = normalizeOrZero(position - target);
    const glm::vec3 right = normalizeOrZero(glm::cross(up, back));
    // Needs no normalising: back and right are perpendicular unit vectors. If right is zero, top
    // is zero too and the corners collapse onto the view axis.
    const glm::vec3 top = glm::cross(back, right);

    const glm::vec3 nearCenter = position - back * nearDistance;
    const glm::vec3 farCenter = position - back * farDistance;

    corners[NearTopLeft] = nearCenter + top * nearHalfHeight - right * nearHalfWidth;
    corners[NearTopRight] = nearCenter + top * nearHalfHeight + right * nearHalfWidth;
    corners[NearBottomLeft] = nearCenter - top * nearHalfHeight - right * nearHalfWidth;
    corners[NearBottomRight] = nearCenter - top * nearHalfHeight + right * nearHalfWidth;
    corners[FarTopLeft] = farCenter + top * farHalfHeight - right * farHalfWidth;
    corners[FarTopRight] = farCenter + top * farHalfHeight + right * farHalfWidth;
    corners[FarBottomLeft] = farCenter - top * farHalfHeight - right * farHalfWidth;
    corners[FarBottomRight] = farCenter - top * farHalfHeight + right * farHalfWidth;
}

int Frustum::contains(const glm::vec3& point) const
{
    for (const Plane& plane : planes)
    {
        if (plane.distance(point) < 0.0f)
            return Outside;
    }
    return Inside;
}

int Frustum::intersectsSphere(const glm::vec3& center, float radius) const
{
    int result = Inside;
    for (const Plane& plane : planes)
    {
        const float distance = plane.distance(center);
        if (distance < -radius)
            return Outside;
        // Crossing one plane does not end the loop, since a later plane may still put the sphere
        // outside. With radius 2, a distance of -3 is outside, 1 intersects and 2 leaves the
        // result as it is.
        if (distance < radius)
            result = Intersecting;
    }
    return result;
}

int Frustum::intersectsBox(const Box& box, const Matrix& transform) const
{
    // Only the cuboid counts: a wedge's missing corners may be the ones inside.
    const Box cuboid(box.position, box.size);
    std::array<glm::vec3, 8> placed;
    cuboid.getVertices(placed.data(), transform);

    for (const Plane& plane : planes)
    {
        const auto strictlyInside = [&plane](const glm::vec3& corner) { return plane.distance(corner) > 0.0f; };
        // All eight corners must fail at the same plane. A box that encloses the whole volume has
        // corners beyond different planes, but each plane still finds some corner on its inner
        // side, so the box passes.
        if (std::none_of(placed.begin(), placed.end(), strictlyInside))
            return Outside;
    }
    return Inside;
}
