/*
 * Pins down the box functions at their boundaries: overlap, containment, ray entry, distances and
 * point counts. Most expected values follow by hand from small boxes centred on the origin, and
 * the placed cases add a matrix that turns or moves the box. The tests share only constants, so
 * they can run in any order.
 */
#include "GeometryTesting.h"
#include "Plans/IntersectionTests.h"
#include "Utilities/Transforms.h"

#include <cmath>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

using testing::StrEq;
using testing::ThrowsMessage;

namespace
{

// The cube from -1 to 1; its type plays no part in these tests.
const Box cube(glm::vec3(0), glm::vec3(2), Box::PyramidCorner);

constexpr float halfPi = 1.5707963f;

} // namespace

TEST(AxisAlignedBox, BoxesIntersectIsAsymmetricOnTouchingFaces)
{
    const Box below = boxFromCorners(glm::vec3(0), glm::vec3(1));
    const Box above = boxFromCorners(glm::vec3(0, 0, 1), glm::vec3(1, 1, 2));
    // A's max face meeting B's min face overlaps, the other way round not.
    EXPECT_TRUE(boxesIntersect(below, above));
    // Here the first box's min z of 1 meets the second's max z of 1, and that comparison is
    // strict. Swapping the arguments can therefore change the answer.
    EXPECT_FALSE(boxesIntersect(above, below));

    EXPECT_TRUE(boxesIntersect(below, below));
    EXPECT_TRUE(boxesIntersect(below, boxFromCorners(glm::vec3(0.5f), glm::vec3(3))));
    EXPECT_FALSE(boxesIntersect(below, boxFromCorners(glm::vec3(0, 0, 1.001f), glm::vec3(1, 1, 2))));
    // Any axis apart is enough.
    EXPECT_FALSE(boxesIntersect(below, boxFromCorners(glm::vec3(0, 2, 0), glm::vec3(1, 3, 1))));
    // Type 9 names no shape, yet the answer stays the same, since only the boxes' extents are
    // compared.
    Box strange = below;
    strange.type = 9;
    EXPECT_TRUE(boxesIntersect(strange, above));
}

TEST(AxisAlignedBox, IsInsideIsStrict)
{
    const Box outer(glm::vec3(0), glm::vec3(2));
    EXPECT_TRUE(Box(glm::vec3(0), glm::vec3(1)).isInside(outer));
    EXPECT_TRUE(Box(glm::vec3(0.49f, 0, 0), glm::vec3(1)).isInside(outer));
    // The inner box reaches x = 0.5 + 0.5 = 1 and touches the outer face, which already counts as
    // not inside. At 0.49 it ends at 0.99 and passes.
    EXPECT_FALSE(Box(glm::vec3(0.5f, 0, 0), glm::vec3(1)).isInside(outer));
    EXPECT_FALSE(outer.isInside(outer));
    EXPECT_FALSE(outer.isInside(Box(glm::vec3(0), glm::vec3(1))));
}

TEST(AxisAlignedBox, RayEntersThroughTheNearestFace)
{
    struct Row
    {
        glm::vec3 origin, direction, hit;
        int face;
    };
    // The faces seen here are 0 for low x, 3 for high y and 5 for high z. In the third row the ray
    // meets z = 1 at t = (1 - 5) / -10 = 0.4, where y is 0.1 * 0.4 = 0.04.
    const Row rows[] = {
        {{-5, 0, 0}, {10, 0, 0}, {-1, 0, 0}, 0},
        {{0.2f, 5, 0.3f}, {0, -10, 0}, {0.2f, 1, 0.3f}, 3},
        {{0, 0, 5}, {0, 0.1f, -10}, {0, 0.04f, 1}, 5},
        // Starting inside: the entry point lies behind the origin.
        {{0.5f, 0, 0}, {1, 0, 0}, {-1, 0, 0}, 0},
        // Through an edge both faces are equally near; the first wins.
        {{-5, -5, 0}, {10, 10, 0}, {-1, -1, 0}, 0},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(ut::toString(row.origin));
        glm::vec3 hit(99);
        int face = -1;
        // The range 0 to 1 needs only to overlap the stretch inside the box. The ray that starts
        // inside enters at t = -1.5 and leaves at 0.5, so it hits although its entry lies before
        // the range.
        EXPECT_TRUE(rayIntersectsBox(cube, Ray(row.origin, row.direction), hit, face, 0.0f, 1.0f));
        EXPECT_TRUE(vectorsNear(hit, row.hit, 1e-6f));
        EXPECT_EQ(face, row.face);
    }
}

TEST(AxisAlignedBox, RayMissesOutsideItsParameterRange)
{
    // Values no hit could give, so the checks further down can show that a miss writes neither
    // output.
    glm::vec3 hit(99);
    int face = -1;
    // Parallel to a face, outside its slab.
    EXPECT_FALSE(rayIntersectsBox(cube, Ray(glm::vec3(-5, 2, 0), glm::vec3(1, 0, 0)), hit, face, 0, 100));
    // The line enters at t = 4 and leaves at t = 6: both range ends are strict.
    const Ray ray(glm::vec3(-5, 0, 0), glm::vec3(1, 0, 0));
    EXPECT_FALSE(rayIntersectsBox(cube, ray, hit, face, 0.0f, 1.0f));
    EXPECT_FALSE(rayIntersectsBox(cube, ray, hit, face, 0.0f, 4.0f));
    EXPECT_FALSE(rayIntersectsBox(cube, ray, hit, face, 6.0f, 9.0f));
    EXPECT_EQ(hit, glm::vec3(99));
    EXPECT_EQ(face, -1);
    // A range reaching just past the entry, or starting just before the exit, is enough for a hit.
    EXPECT_TRUE(rayIntersectsBox(cube, ray, hit, face, 0.0f, 4.001f));
    EXPECT_TRUE(rayIntersectsBox(cube, ray, hit, face, 5.999f, 9.0f));
    // Behind the origin.
    EXPECT_FALSE(rayIntersectsBox(cube, Ray(glm::vec3(5, 0, 0), glm::vec3(1, 0, 0)), hit, face, 0, 100));
}

TEST(AxisAlignedBox, DistancesToPointsAndClosestPoints)
{
    glm::vec3 closest;
    EXPECT_EQ(Box::distance2To(glm::vec3(3, 0, 0), cube, closest), 4.0f);
    EXPECT_EQ(closest, glm::vec3(1, 0, 0));
    EXPECT_EQ(Box::distanceTo(glm::vec3(3, 0, 0), cube), 2.0f);
    // The nearest corner is (1, -1, 1), one unit off on each axis, so the squared distance is 1 +
    // 1 + 1 = 3.
    EXPECT_EQ(Box::distance2To(glm::vec3(2, -2, 2), cube), 3.0f);
    EXPECT_FLOAT_EQ(Box::distanceTo(glm::vec3(2, -2, 2), cube, closest), std::sqrt(3.0f));
    EXPECT_EQ(closest, glm::vec3(1, -1, 1));
    // A point in or on the box is its own closest point, at distance zero.
    EXPECT_EQ(Box::distance2To(glm::vec3(0.5f, -0.2f, 1), cube, closest), 0.0f);
    EXPECT_EQ(closest, glm::vec3(0.5f, -0.2f, 1));

    // Placed a quarter turn about z and moved: local +x points along world +y.
    const Box placed(glm::vec3(0), glm::vec3(2, 4, 6));
    // The turn comes first and the move second, so the box spans x 8 to 12, y -1 to 1 and z -3 to
    // 3 in the world. The point (10, 5, 0) is then 4 away from y = 1, and (7, 0, 0) is 1 away from
    // x = 8.
    const Matrix placement = translate(rotate(Matrix(), halfPi, glm::vec3(0, 0, 1)), glm::vec3(10, 0, 0));
    EXPECT_NEAR(Box::distance2To(glm::vec3(10, 5, 0), placed, placement, closest), 16.0f, 1e-4f);
    EXPECT_TRUE(vectorsNear(closest, glm::vec3(10, 1, 0), 1e-5f));
    EXPECT_NEAR(Box::distanceTo(glm::vec3(10, 5, 0), placed, placement), 4.0f, 1e-5f);
    EXPECT_NEAR(Box::distanceTo(glm::vec3(7, 0, 0), placed, placement, closest), 1.0f, 1e-5f);
    EXPECT_TRUE(vectorsNear(closest, glm::vec3(8, 0, 0), 1e-5f));
    EXPECT_NEAR(Box::distance2To(glm::vec3(10, 0, 2), placed, placement), 0.0f, 1e-6f);
}

TEST(AxisAlignedBox, ApproximateDistanceOfPlacedBoxes)
{
    const Box unitBox(glm::vec3(0), glm::vec3(1));
    const Matrix here;
    // The centres are 3 apart and each box takes up 0.5 of that, which leaves a gap of 2.
    EXPECT_FLOAT_EQ(approximateDistance(unitBox, here, unitBox, translate(Matrix(), glm::vec3(3, 0, 0))), 2.0f);
    EXPECT_FLOAT_EQ(approximateDistance2(unitBox, here, unitBox, translate(Matrix(), glm::vec3(0, 3, 4))),
                    2.0f * 2.0f + 3.0f * 3.0f);
    // Overlapping boxes give exactly zero, not a negative depth.
    EXPECT_EQ(approximateDistance(unitBox, here, unitBox, translate(Matrix(), glm::vec3(0.5f, 0.2f, 0))), 0.0f);

    // A box turned by 45 degrees points a corner at the other.
    const Matrix diamond = translate(rotate(Matrix(), halfPi / 2, glm::vec3(0, 0, 1)), glm::vec3(3, 0, 0));
    // The turned unit square reaches sqrt(0.5), about 0.707, towards the other box, so the gap is
    // about 3 - 0.707 - 0.5 = 1.793.
    EXPECT_NEAR(approximateDistance(unitBox, here, unitBox, diamond), 3.0f - std::sqrt(0.5f) - 0.5f, 1e-4f);
    // The box's own centre counts as well as its placement.
    const Box shifted(glm::vec3(-1, 0, 0), glm::vec3(1), Box::Wedge);
    // The shifted box ends at x = -0.5 and the other starts at 2.5, a gap of 3. Its wedge type
    // does not change the result.
    EXPECT_NEAR(approximateDistance(shifted, here, unitBox, translate(Matrix(), glm::vec3(3, 0, 0))), 3.0f, 1e-5f);
}

TEST(AxisAlignedBox, CountsPointsInsidePlacedShapes)
{
    // A wedge (inside where y <= z) moved 10 along z.
    const Box wedge(glm::vec3(0), glm::vec3(2), Box::Wedge, Direction(DirectionType::PositiveZ),
                    Direction(DirectionType::PositiveY));
    const Matrix moved = translate(Matrix(), glm::vec3(0, 0, 10));
    const std::vector<glm::vec3> points = {{0, 0.5f, 10.5f}, {0, 0.6f, 10.5f}, {0, 0, 10}, {5, 5, 5}, {1, -1, 9}};
    // Taking 10 off z, the first, third and last points have y equal to z and lie on the slope,
    // which counts as inside. The second has 0.6 above 0.5, and (5, 5, 5) is outside the box.
    EXPECT_EQ(countPointsInsideShape(wedge, moved, points), 3u);
    EXPECT_EQ(countPointsInsideShape(wedge, Matrix(), points), 0u);
    EXPECT_EQ(countPointsInsideShape(wedge, moved, {}), 0u);

    // Unlike the overlap test, counting depends on the shape, so an unknown type must throw.
    Box unknown = wedge;
    unknown.type = 9;
    EXPECT_THAT([&] { countPointsInsideShape(unknown, moved, points); },
                ThrowsMessage<std::runtime_error>(StrEq("unknown SAT shape type: 9")));
}
