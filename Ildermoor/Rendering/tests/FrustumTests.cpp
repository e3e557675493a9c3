/*
 * Checks a frustum's planes, extents and corners, and its answers for points, spheres and boxes,
 * against values worked out by hand. Each test builds its own frustum with one update call, or
 * leaves it without one, and then only reads it, so the tests share no state. The expected answers
 * rest on the signed distance to a plane, dot(normal, p) + d, which is negative outside. Zero
 * counts as inside for points, but not for the corners of a box.
 */
#include "GeometryTesting.h"
#include "Ildermoor/Rendering/Camera/Frustum.h"
#include "Plans/Box.h"
#include "Utilities/Transforms.h"

#include <gtest/gtest.h>
#include <vector>

namespace
{

const float sixtyDegrees = 1.0471967f;

// The eye at the origin looking along -Z with up +Y: the planes' normals are
// easy to name there.
Frustum frustumAlongMinusZ(float nearDistance, float farDistance)
{
    Frustum frustum;
    // Aspect 1 gives the side planes the same 30 degree slope as the top and bottom ones.
    frustum.update(sixtyDegrees, 1.0f, nearDistance, farDistance, glm::vec3(0.0f), glm::vec3(0.0f, 0.0f, -1.0f),
                   glm::vec3(0.0f, 1.0f, 0.0f));
    return frustum;
}

} // namespace

TEST(Frustum, PlanesOfACameraAlongMinusZPointIntoTheVolume)
{
    const Frustum frustum = frustumAlongMinusZ(0.25f, 2000.0f);

    struct Case
    {
        const char* name;
        Frustum::PlaneIndex plane;
        glm::vec3 normal;
        // Offset along the inward normal. Near: a point at z = -0.25 gives 0.25 - 0.25 = 0. Top:
        // the point (0, 2.887, -5) gives -2.5 + 2.5 = 0.
        float d;
    };
    // The four side planes pass through the eye.
    const Case cases[] = {
        {"top", Frustum::Top, {0.0f, -0.8660254f, -0.5f}, 0.0f},
        {"bottom", Frustum::Bottom, {0.0f, 0.8660254f, -0.5f}, 0.0f},
        {"left", Frustum::Left, {0.8660254f, 0.0f, -0.5f}, 0.0f},
        {"right", Frustum::Right, {-0.8660254f, 0.0f, -0.5f}, 0.0f},
        {"near", Frustum::Near, {0.0f, 0.0f, -1.0f}, -0.25f},
        {"far", Frustum::Far, {0.0f, 0.0f, 1.0f}, 2000.0f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        expectNear(frustum.planes[c.plane].normal, c.normal, 1e-6f);
        // Floats just below and above 2000 lie about 1.2e-4 apart, so for the far plane this
        // accepts 2000 exactly and no neighbour.
        EXPECT_NEAR(frustum.planes[c.plane].d, c.d, 1e-4f);
    }
}

TEST(Frustum, UpdateStoresTheExtentsAndTheCorners)
{
    Frustum frustum;
    // Aspect 2 keeps widths and heights apart, so swapping them would fail; near distance 1 makes
    // the near half height equal the tangent itself.
    frustum.update(sixtyDegrees, 2.0f, 1.0f, 10.0f, glm::vec3(0.0f), glm::vec3(0.0f, 0.0f, -1.0f),
                   glm::vec3(0.0f, 1.0f, 0.0f));

    // Half the field of view is a little below 30 degrees.
    const float tanHalf = 0.5773497f;
    EXPECT_FLOAT_EQ(frustum.tanHalfFov, tanHalf);
    EXPECT_EQ(frustum.nearDistance, 1.0f);
    EXPECT_EQ(frustum.farDistance, 10.0f);
    EXPECT_EQ(frustum.aspect, 2.0f);
    EXPECT_EQ(frustum.fov, sixtyDegrees);
    EXPECT_FLOAT_EQ(frustum.nearHalfHeight, tanHalf);
    EXPECT_FLOAT_EQ(frustum.nearHalfWidth, 2.0f * tanHalf);
    EXPECT_FLOAT_EQ(frustum.farHalfHeight, 10.0f * tanHalf);
    EXPECT_FLOAT_EQ(frustum.farHalfWidth, 20.0f * tanHalf);

    // Top is +Y and right is +X as the viewer sees it.
    expectNear(frustum.corners[Frustum::NearTopLeft], {-2.0f * tanHalf, tanHalf, -1.0f}, 1e-6f);
    expectNear(frustum.corners[Frustum::NearBottomRight], {2.0f * tanHalf, -tanHalf, -1.0f}, 1e-6f);
    // Looser than at the near corners: floats around 11.5 are already about 1e-6 apart.
    expectNear(frustum.corners[Frustum::FarTopRight], {20.0f * tanHalf, 10.0f * tanHalf, -10.0f}, 1e-5f);
    expectNear(frustum.corners[Frustum::FarBottomLeft], {-20.0f * tanHalf, -10.0f * tanHalf, -10.0f}, 1e-5f);
}

TEST(Frustum, PointsAreInsideOnAPlaneAndSpheresOfRadiusZeroAnswerAlike)
{
    const Frustum frustum = frustumAlongMinusZ(0.25f, 10.0f);

    struct Case
    {
        const char* name;
        glm::vec3 point;
        int expected;
    };
    // At depth 5 the side planes stand 5 * tan(30 degrees) = 2.887 off the axis.
    const Case cases[] = {
        {"on the near plane", {0.0f, 0.0f, -0.25f}, Frustum::Inside},
        {"on the far plane", {0.0f, 0.0f, -10.0f}, Frustum::Inside},
        {"in the middle", {0.0f, 0.0f, -5.0f}, Frustum::Inside},
        {"before the near plane", {0.0f, 0.0f, -0.2f}, Frustum::Outside},
        {"beyond the far plane", {0.0f, 0.0f, -10.01f}, Frustum::Outside},
        {"right of the volume", {3.0f, 0.0f, -5.0f}, Frustum::Outside},
        {"below the volume", {0.0f, -3.0f, -5.0f}, Frustum::Outside},
        {"behind the eye", {0.0f, 0.0f, 1.0f}, Frustum::Outside},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(frustum.contains(c.point), c.expected);
        // With radius 0 the band that counts as intersecting, from -radius up to but excluding
        // +radius, is empty, so a point on a plane is plainly inside.
        EXPECT_EQ(frustum.intersectsSphere(c.point, 0.0f), c.expected);
    }
}

TEST(Frustum, SpheresTouchingAPlaneFromInsideAreInsideAndFromOutsideIntersect)
{
    const Frustum frustum = frustumAlongMinusZ(0.25f, 10.0f);

    struct Case
    {
        const char* name;
        glm::vec3 center;
        float radius;
        int expected;
    };
    // The far plane's distance is z + 10 here: z = -9 gives 1, equal to the radius, hence inside;
    // z = -11 gives -1, still intersecting; z = -11.5 gives -1.5, outside. The enclosing sphere
    // intersects although its centre is inside, because no plane is 100 away from it.
    const Case cases[] = {
        {"well inside", {0.0f, 0.0f, -5.0f}, 1.0f, Frustum::Inside},
        {"touching the far plane from inside", {0.0f, 0.0f, -9.0f}, 1.0f, Frustum::Inside},
        {"crossing the far plane", {0.0f, 0.0f, -9.5f}, 1.0f, Frustum::Intersecting},
        {"touching the far plane from outside", {0.0f, 0.0f, -11.0f}, 1.0f, Frustum::Intersecting},
        {"beyond the far plane", {0.0f, 0.0f, -11.5f}, 1.0f, Frustum::Outside},
        {"around the eye", {0.0f, 0.0f, 0.0f}, 1.0f, Frustum::Intersecting},
        {"enclosing the whole volume", {0.0f, 0.0f, -5.0f}, 100.0f, Frustum::Intersecting},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(frustum.intersectsSphere(c.center, c.radius), c.expected);
    }
}

// A box is outside once some plane has no corner at a positive distance, and otherwise inside,
// even when it crosses a plane. Different corners may satisfy different planes, so a box around
// the whole volume passes with no corner in it.
TEST(Frustum, BoxesNeedACornerStrictlyInsideEveryPlane)
{
    const Frustum frustum = frustumAlongMinusZ(0.25f, 10.0f);

    struct Case
    {
        const char* name;
        Box box;
        Matrix transform;
        int expected;
    };
    // Left at the origin, the two moved boxes would both count as inside, so it is the one moved
    // behind the eye that shows the transform is applied.
    const Matrix identity;
    const Case cases[] = {
        // The point test calls its centre inside.
        {"flat on the near plane", Box({0.0f, 0.0f, -0.25f}, {0.1f, 0.1f, 0.0f}), identity, Frustum::Outside},
        {"inside", Box({0.0f, 0.0f, -5.0f}, glm::vec3(1.0f)), identity, Frustum::Inside},
        {"crossing the far plane", Box({0.0f, 0.0f, -10.0f}, glm::vec3(1.0f)), identity, Frustum::Inside},
        {"enclosing the whole volume", Box({0.0f, 0.0f, -5.0f}, glm::vec3(100.0f)), identity, Frustum::Inside},
        {"behind the eye", Box({0.0f, 0.0f, 5.0f}, glm::vec3(1.0f)), identity, Frustum::Outside},
        {"beyond the far plane", Box({0.0f, 0.0f, -12.0f}, glm::vec3(1.0f)), identity, Frustum::Outside},
        {"moved into view", Box(glm::vec3(0.0f), glm::vec3(1.0f)), translate(identity, {0.0f, 0.0f, -5.0f}),
         Frustum::Inside},
        {"moved behind the eye", Box(glm::vec3(0.0f), glm::vec3(1.0f)), translate(identity, {0.0f, 0.0f, 5.0f}),
         Frustum::Outside},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(frustum.intersectsBox(c.box, c.transform), c.expected);
    }
}

TEST(Frustum, AShapedBoxCountsAsItsWholeCuboid)
{
    const Frustum frustum = frustumAlongMinusZ(0.25f, 10.0f);
    // A corner tetrahedron just right of the volume: all four of its own
    // vertices lie outside the right plane, while the two cuboid corners it
    // lacks at the low x and low z side lie inside it.
    const Box tetrahedron({3.3868f, 0.0f, -5.0f}, glm::vec3(1.0f), Box::TetraCorner,
                          Direction(DirectionType::PositiveZ), Direction(DirectionType::PositiveY));
    std::vector<glm::vec3> ownVertices;
    tetrahedron.getVertices(ownVertices, Matrix());
    // Without vertices the loop below would check nothing, and the last expectation would no
    // longer tell the cuboid from the shape.
    ASSERT_EQ(ownVertices.size(), 4u);
    for (const glm::vec3& vertex : ownVertices)
        ASSERT_LT(frustum.planes[Frustum::Right].distance(vertex), 0.0f);

    EXPECT_EQ(frustum.intersectsBox(tetrahedron, Matrix()), Frustum::Inside);
}

TEST(Frustum, ADegenerateFrustumHoldsEveryPointAndNoBox)
{
    Frustum eyeOnTarget;
    eyeOnTarget.update(sixtyDegrees, 1.0f, 0.25f, 2000.0f, glm::vec3(3.0f, 4.0f, 5.0f), glm::vec3(3.0f, 4.0f, 5.0f),
                       glm::vec3(0.0f, 1.0f, 0.0f));
    for (const Plane& plane : eyeOnTarget.planes)
    {
        // Exact comparison also rejects NaN, which normalising a zero-length view direction would
        // give.
        EXPECT_EQ(plane.normal, glm::vec3(0.0f));
        EXPECT_EQ(plane.d, 0.0f);
    }

    struct Case
    {
        const char* name;
        Frustum frustum;
    };
    const Case cases[] = {{"never updated", Frustum()}, {"target on the eye", eyeOnTarget}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // All distances are 0 with zero planes: not negative, so any point is inside; within 0.5,
        // so that sphere intersects; not positive, so no box corner passes, even for a box around
        // the eye.
        EXPECT_EQ(c.frustum.contains(glm::vec3(1e6f, -7.0f, 0.0f)), Frustum::Inside);
        EXPECT_EQ(c.frustum.intersectsSphere(glm::vec3(0.0f), 0.5f), Frustum::Intersecting);
        EXPECT_EQ(c.frustum.intersectsSphere(glm::vec3(0.0f), 0.0f), Frustum::Inside);
        EXPECT_EQ(c.frustum.intersectsBox(Box(glm::vec3(3.0f, 4.0f, 5.0f), glm::vec3(10.0f)), Matrix()),
                  Frustum::Outside);
    }
}
