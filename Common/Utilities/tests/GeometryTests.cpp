/*
 * Tests the geometry helpers: planes, rays, rectangles and the vector functions beneath them. Most
 * expectations use small numbers that floats hold exactly, so they compare without tolerance, and
 * equalsEpsilon is used where rounding enters. Several tests fix what happens in degenerate cases,
 * such as parallel lines, zero vectors and swapped corners. They also fix which output arguments
 * stay untouched after a false result.
 */
#include "Utilities/Plane.h"
#include "Utilities/Ray.h"
#include "Utilities/Rect.h"
#include "Utilities/VectorMath.h"

#include <cmath>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <iomanip>
#include <limits>
#include <sstream>

using testing::ElementsAre;

TEST(Plane, BuildsFromThreePointsStoringTheSecond)
{
    const Plane plane(glm::vec3(0, 0, 0), glm::vec3(1, 0, 0), glm::vec3(0, 1, 0));
    EXPECT_EQ(plane.normal, glm::vec3(0, 0, 1));
    EXPECT_EQ(plane.point, glm::vec3(1, 0, 0));
    EXPECT_EQ(plane.d, 0.0f);

    const Plane raised(glm::vec3(0, 0, 2), glm::vec3(5, 0, 2), glm::vec3(0, 5, 2));
    // d is minus the dot product of normal and point, here -2. The distance is signed: z = 5 gives
    // 5 - 2 = 3, and z = 0 gives -2 on the other side.
    EXPECT_EQ(raised.d, -2.0f);
    EXPECT_EQ(raised.distance(glm::vec3(7, 7, 5)), 3.0f);
    EXPECT_EQ(raised.distance(glm::vec3(7, 7, 0)), -2.0f);
}

TEST(Plane, CollinearPointsGiveAZeroNormal)
{
    // The cross product of parallel edges is zero and stays zero instead of turning into NaN. Such
    // a plane reports distance 0 for the tested point, so a distance of 0 does not prove that a
    // point lies on a real plane.
    const Plane plane(glm::vec3(0), glm::vec3(1, 1, 1), glm::vec3(2, 2, 2));
    EXPECT_EQ(plane.normal, glm::vec3(0));
    EXPECT_EQ(plane.point, glm::vec3(1, 1, 1));
    EXPECT_EQ(plane.d, 0.0f);
    EXPECT_EQ(plane.distance(glm::vec3(5, -3, 8)), 0.0f);
}

TEST(Plane, NormalAndPointTakeDBeforeNormalising)
{
    // The normal comes first, then the point. d is taken with the normal still at length 2, which
    // gives -2, while the stored normal has length 1. Passing a unit normal makes the two agree.
    Plane plane(glm::vec3(0, 0, 2), glm::vec3(0, 0, 1));
    EXPECT_EQ(plane.normal, glm::vec3(0, 0, 1));
    EXPECT_EQ(plane.d, -2.0f);

    // Here all four numbers are divided by the length 5, so 10 becomes 2. The stored point stays
    // as it was.
    plane.set(0, 3, 4, 10);
    EXPECT_TRUE(equalsEpsilon(plane.normal, glm::vec3(0, 0.6f, 0.8f), 1e-6f));
    EXPECT_FLOAT_EQ(plane.d, 2.0f);
    EXPECT_EQ(plane.point, glm::vec3(0, 0, 1));
}

TEST(Plane, ClosestPointIsMeasuredFromTheStoredPoint)
{
    const Plane plane(glm::vec3(0, 1, 0), glm::vec3(4, 3, 4));
    // The point lies 7 - 3 = 4 above the plane and is moved back by that much along the normal.
    EXPECT_EQ(plane.closestPoint(glm::vec3(1, 7, -2)), glm::vec3(1, 3, -2));
}

TEST(Plane, IntersectsRaysInFrontBehindAndInThePlane)
{
    const Plane floor(glm::vec3(0, 1, 0), glm::vec3(0, 0, 0));
    glm::vec3 hit(9);

    // The ray needs t = 2 to fall from height 4, which moves z from 1 to 3.
    EXPECT_TRUE(floor.intersect(Ray(glm::vec3(1, 4, 1), glm::vec3(0, -2, 1)), hit));
    EXPECT_EQ(hit, glm::vec3(1, 0, 3));
    // This ray points away from the plane, yet the hit at t = -4 counts. Callers that need only
    // hits in front must check the side themselves.
    EXPECT_TRUE(floor.intersect(Ray(glm::vec3(0, 4, 0), glm::vec3(0, 1, 0)), hit));
    EXPECT_EQ(hit, glm::vec3(0, 0, 0));
    // A ray lying in the plane reports its own origin, while a parallel ray beside the plane
    // returns false and leaves hit alone.
    EXPECT_TRUE(floor.intersect(Ray(glm::vec3(2, 0, 5), glm::vec3(1, 0, 0)), hit));
    EXPECT_EQ(hit, glm::vec3(2, 0, 5));

    hit = glm::vec3(9);
    EXPECT_FALSE(floor.intersect(Ray(glm::vec3(0, 1, 0), glm::vec3(1, 0, 1)), hit));
    EXPECT_EQ(hit, glm::vec3(9));
}

TEST(Ray, PrecomputesInverseDirectionAndSigns)
{
    const Ray ray(glm::vec3(1, 2, 3), glm::vec3(0, -0.0f, -4));
    const float infinity = std::numeric_limits<float>::infinity();
    // The inverse of -0 is negative infinity, and its sign entry is 1. Testing the direction with
    // "less than zero" would miss this, since -0 equals 0.
    EXPECT_EQ(ray.inverseDirection, glm::vec3(infinity, -infinity, -0.25f));
    EXPECT_THAT(ray.sign, ElementsAre(0, 1, 1));
    EXPECT_EQ(ray.direction, glm::vec3(0, -0.0f, -4));
}

TEST(Ray, ClosestPointsLieOnTheUnclampedLine)
{
    const Ray ray(glm::vec3(0), glm::vec3(2, 0, 0));
    float t = 0;
    EXPECT_EQ(ray.closestPoint(glm::vec3(-3, 4, 0), t), glm::vec3(-3, 0, 0));
    // t counts in lengths of the direction, which is not normalised: -3 / 2 = -1.5. A negative t
    // shows that the line also extends behind the origin.
    EXPECT_EQ(t, -1.5f);
    EXPECT_EQ(ray.distance(glm::vec3(-3, 4, 3)), 5.0f);
    EXPECT_EQ(ray.squaredDistance(glm::vec3(-3, 4, 3)), 25.0f);
}

TEST(Ray, ClosestPointsOfTwoLines)
{
    const Ray a(glm::vec3(0), glm::vec3(1, 0, 0));
    const Ray b(glm::vec3(5, 1, 3), glm::vec3(0, 0, 2));
    glm::vec3 onA, onB;
    a.closestPoints(b, onA, onB);
    EXPECT_EQ(onA, glm::vec3(5, 0, 0));
    EXPECT_EQ(onB, glm::vec3(5, 1, 0));

    const Ray parallel(glm::vec3(0, 1, 0), glm::vec3(2, 0, 0));
    a.closestPoints(parallel, onA, onB);
    // Parallel lines have no single closest pair, so only finite results on the respective lines
    // are required, not a certain x.
    EXPECT_TRUE(std::isfinite(onA.x) && std::isfinite(onB.x));
    EXPECT_EQ(onA.y, 0.0f);
    EXPECT_EQ(onB.y, 1.0f);
}

TEST(Rect, CentreAndSizeGiveTheCorners)
{
    Rect rect(glm::vec2(0, 0), glm::vec2(2, 4));
    EXPECT_EQ(rect.lower, glm::vec2(-1, -2));
    EXPECT_EQ(rect.upper, glm::vec2(1, 2));
    // The corner order is fixed: x changes first, then y, starting at the lower corner.
    EXPECT_THAT(rect.getCorners(), ElementsAre(glm::vec2(-1, -2), glm::vec2(1, -2), glm::vec2(-1, 2), glm::vec2(1, 2)));

    rect.setCenter(glm::vec2(10, 10));
    EXPECT_EQ(rect.lower, glm::vec2(9, 8));
    EXPECT_EQ(rect.upper, glm::vec2(11, 12));

    const Rect empty;
    EXPECT_EQ(empty.lower, glm::vec2(0));
    EXPECT_EQ(empty.upper, glm::vec2(0));
}

TEST(Rect, ResizingKeepsTheCentre)
{
    Rect rect;
    rect.setBounds(glm::vec2(0, 0), glm::vec2(4, 2));
    // The centre is (2, 1), so width 2 gives x from 1 to 3, and height 6 then gives y from -2 to
    // 4.
    rect.setWidth(2);
    EXPECT_EQ(rect.lower, glm::vec2(1, 0));
    EXPECT_EQ(rect.upper, glm::vec2(3, 2));
    rect.setHeight(6);
    EXPECT_EQ(rect.lower, glm::vec2(1, -2));
    EXPECT_EQ(rect.upper, glm::vec2(3, 4));
    rect.setSize(glm::vec2(0, 2));
    EXPECT_EQ(rect.lower, glm::vec2(2, 0));
    EXPECT_EQ(rect.upper, glm::vec2(2, 2));

    // The other axis keeps its corners exactly (its centre and extent would round).
    rect.setBounds(glm::vec2(0.1f, 0.1f), glm::vec2(0.7f, 0.7f));
    rect.setWidth(1);
    EXPECT_EQ(rect.lower.y, 0.1f);
    EXPECT_EQ(rect.upper.y, 0.7f);
    const Rect widened = rect;
    rect.setHeight(1);
    EXPECT_EQ(rect.lower.x, widened.lower.x);
    EXPECT_EQ(rect.upper.x, widened.upper.x);

    // Corners are taken as stored, also when they are swapped.
    rect.setBounds(glm::vec2(4, 4), glm::vec2(0, 0));
    // A negative size is not corrected: half of -2 around 1 puts lower at 2 and upper at 0.
    rect.set(glm::vec2(1, 1), glm::vec2(-2, -2));
    EXPECT_EQ(rect.lower, glm::vec2(2, 2));
    EXPECT_EQ(rect.upper, glm::vec2(0, 0));
}

namespace
{

Rect bounds(float lowerX, float lowerY, float upperX, float upperY)
{
    Rect rect;
    rect.setBounds(glm::vec2(lowerX, lowerY), glm::vec2(upperX, upperY));
    return rect;
}

} // namespace

TEST(Rect, IntersectionAndContainmentAreStrict)
{
    const Rect square = bounds(0, 0, 2, 2);
    EXPECT_TRUE(square.intersects(bounds(1, 1, 3, 3)));
    // The narrow strip crosses the square without either one holding a corner of the other, so a
    // test of corners alone would miss it.
    EXPECT_TRUE(square.intersects(bounds(0.5f, -5, 0.6f, 5)));
    // Sharing an edge or a corner is no overlap, in either order.
    EXPECT_FALSE(square.intersects(bounds(2, 0, 4, 2)));
    EXPECT_FALSE(bounds(2, 0, 4, 2).intersects(square));
    EXPECT_FALSE(square.intersects(bounds(-2, -2, 0, 0)));

    EXPECT_TRUE(square.containsStrictly(glm::vec2(1, 1.99f)));
    EXPECT_FALSE(square.containsStrictly(glm::vec2(1, 2)));
    EXPECT_FALSE(square.containsStrictly(glm::vec2(0, 1)));
    EXPECT_FALSE(square.containsStrictly(glm::vec2(2, 2)));
}

TEST(Rect, PenetrationFindsTheShortestWayOut)
{
    const Rect square = bounds(0, 0, 2, 2);
    glm::vec2 axis(9);
    float depth = -1;
    // The axis is the direction in which the square itself must move to get free. The other
    // rectangle starts at x = 1.5 and the square ends at 2, so moving left by 0.5 is enough.
    EXPECT_TRUE(square.penetration(bounds(1.5f, 0.5f, 4, 1.8f), axis, depth));
    EXPECT_EQ(axis, glm::vec2(-1, 0));
    EXPECT_EQ(depth, 0.5f);
    EXPECT_TRUE(square.penetration(bounds(-1, 1.8f, 3, 5), axis, depth));
    EXPECT_EQ(axis, glm::vec2(0, -1));
    EXPECT_FLOAT_EQ(depth, 0.2f);
    EXPECT_TRUE(square.penetration(bounds(-3, -1, 0.25f, 3), axis, depth));
    EXPECT_EQ(axis, glm::vec2(1, 0));
    EXPECT_EQ(depth, 0.25f);
    EXPECT_TRUE(square.penetration(bounds(-1, -3, 3, 0.5f), axis, depth));
    EXPECT_EQ(axis, glm::vec2(0, 1));
    EXPECT_EQ(depth, 0.5f);
    // Equally short ways keep the earlier one: right before left.
    EXPECT_TRUE(square.penetration(bounds(-1, -1, 3, 3), axis, depth));
    EXPECT_EQ(axis, glm::vec2(1, 0));
    EXPECT_EQ(depth, 3.0f);

    // Apart: false, with what was written before the failing step.
    EXPECT_FALSE(square.penetration(bounds(3, 0, 4, 2), axis, depth));
    EXPECT_EQ(axis, glm::vec2(1, 0));
    EXPECT_EQ(depth, 4.0f);
    axis = glm::vec2(9);
    // Here the first step already fails with -1 - 0 = -1, so the axis keeps its old value.
    EXPECT_FALSE(square.penetration(bounds(-3, 0, -1, 2), axis, depth));
    EXPECT_EQ(axis, glm::vec2(9));
}

TEST(VectorMath, NormalizeFastIsCloseToTheExactUnitVector)
{
    for (const glm::vec3& v :
         {glm::vec3(1, 0, 0), glm::vec3(0, -3, 4), glm::vec3(1e-3f, 2e-3f, -2e-3f), glm::vec3(123, 456, 789)})
        EXPECT_TRUE(equalsEpsilon(normalizeFast(v), normalizeOrZero(v), 1e-6f));
    // The fast form has no check for length zero and gives NaN, unlike normalizeOrZero.
    EXPECT_TRUE(std::isnan(normalizeFast(glm::vec3(0)).x));
}

TEST(VectorMath, RoundDecimalsRoundsHalvesAwayFromZero)
{
    EXPECT_EQ(roundDecimals(glm::vec2(2.5f, -2.5f), 0), glm::vec2(3, -3));
    // 0.125 is exact in binary, so times 100 it is a true half, 12.5, and moves away from zero to
    // 13.
    EXPECT_EQ(roundDecimals(glm::vec3(0.125f, -0.125f, 0.124f), 2), glm::vec3(0.13f, -0.13f, 0.12f));
    EXPECT_EQ(roundDecimals(glm::vec4(1.23456f, 0, -7.5f, 1e-4f), 3), glm::vec4(1.235f, 0, -7.5f, 0));

    // The factor is built by repeated float multiplication, as the rounding may differ from the
    // literal 1e12. The scaled value of about 5e11 also exceeds a 32-bit int, so rounding must
    // stay in floating point.
    float factor = 1;
    for (int i = 0; i < 12; ++i)
        factor *= 10;
    EXPECT_EQ(roundDecimals(glm::vec2(0.5f, 1), 12).x, std::floor(0.5f * factor + 0.5f) / factor);
}

TEST(VectorMath, EqualsEpsilonChecksEveryComponent)
{
    // The limit itself counts as equal, and a NaN component makes the result false whatever the
    // tolerance.
    EXPECT_TRUE(equalsEpsilon(glm::vec2(1, 2), glm::vec2(1.5f, 2), 0.5f));
    EXPECT_FALSE(equalsEpsilon(glm::vec3(1, 2, 3), glm::vec3(1, 2, 3.5f), 0.25f));
    EXPECT_FALSE(equalsEpsilon(glm::vec4(0, 0, 0, NAN), glm::vec4(0), 1.0f));
    EXPECT_TRUE(equalsEpsilon(glm::dvec3(1, 2, 3), glm::dvec3(1, 2, 3.25), 0.25));
    EXPECT_FALSE(equalsEpsilon(glm::dvec2(NAN, 0), glm::dvec2(0), 1.0));
    EXPECT_TRUE(equalsEpsilon(glm::dvec4(0.1), glm::dvec4(0.1), 0.0));
    EXPECT_EQ(normalizeOrZero(glm::vec3(0)), glm::vec3(0));
    EXPECT_EQ(normalizeOrZero(glm::vec3(0, -3, 4)), glm::vec3(0, -0.6f, 0.8f));
}

TEST(Rect, TextFormPadsAsOneUnit)
{
    Rect rect;
    rect.setBounds(glm::vec2(-1.5f, 0), glm::vec2(2, 3));
    std::ostringstream text;
    // The text has 36 characters, so width 40 adds four blanks at its end. Streaming the parts one
    // by one would spend the width on the first part.
    text << std::setw(40) << std::left << rect << "|";
    EXPECT_EQ(text.str(), "Rect lower: (-1.5, 0), upper: (2, 3)    |");
}
