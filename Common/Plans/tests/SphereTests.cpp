/*
 * Pins down how spheres meet points, spheres, lines, segments and boxes, mostly with values on or
 * just beside the boundary. Overlap with points and other spheres is strict, while the box tests
 * count touching. Many cases share one constant sphere of radius 1 at the origin, so distances can
 * be read straight off the coordinates.
 */
#include "GeometryTesting.h"
#include "Plans/IntersectionTests.h"
#include "Plans/Sphere.h"

#include <gtest/gtest.h>

namespace
{

const Sphere unit(glm::vec3(0.0f), 1.0f);

// Takes both end points; the ray's direction is their difference, so its length carries the
// segment's length.
bool segmentHits(const glm::vec3& start, const glm::vec3& end)
{
    return intersectsSegment(unit, Ray(start, end - start));
}

} // namespace

TEST(Sphere, ConstructorsStoreCentreAndRadius)
{
    const Sphere empty;
    EXPECT_EQ(empty.center, glm::vec3(0));
    EXPECT_EQ(empty.radius, 0.0f);
    // The double centre is narrowed to float, whose steps near 2 are about 2e-7, so 2.0000000001
    // becomes exactly 2.
    const Sphere precise(glm::dvec3(1.5, 2.0000000001, -3), 4.0f);
    EXPECT_EQ(precise.center, glm::vec3(1.5f, 2, -3));
    EXPECT_EQ(precise.radius, 4.0f);
}

TEST(Sphere, PointsAndSpheresMustOverlapStrictly)
{
    EXPECT_FALSE(unit.contains(glm::vec3(1, 0, 0)));
    EXPECT_FALSE(unit.contains(glm::vec3(0, 0, -1)));
    EXPECT_TRUE(unit.contains(glm::vec3(0.999f, 0, 0)));

    EXPECT_FALSE(unit.intersects(Sphere(glm::vec3(2, 0, 0), 1.0f)));
    EXPECT_TRUE(unit.intersects(Sphere(glm::vec3(1.999f, 0, 0), 1.0f)));
    EXPECT_TRUE(unit.intersects(Sphere(glm::vec3(0.1f, 0.2f, 0), 0.0f)));
}

TEST(Sphere, LinesAreInfinite)
{
    // Whatever the direction's length, and also behind the point.
    EXPECT_TRUE(unit.intersectsLine(glm::vec3(5, 0.9f, 0), glm::vec3(7, 0, 0)));
    EXPECT_TRUE(unit.intersectsLine(glm::vec3(5, 0.9f, 0), glm::vec3(1e-3f, 0, 0)));
    EXPECT_FALSE(unit.intersectsLine(glm::vec3(5, 1.1f, 0), glm::vec3(-1, 0, 0)));
    // This line crosses z = 0 at x = -0.9 and passes about 0.896 from the centre; the next stays
    // at y = 3.
    EXPECT_TRUE(unit.intersectsLine(Ray(glm::vec3(0, 0, 9), glm::vec3(0.1f, 0, 1))));
    EXPECT_FALSE(unit.intersectsLine(Ray(glm::vec3(0, 3, 9), glm::vec3(0.1f, 0, 1))));
    // A zero direction normalises to NaN: no hit, not even through the centre.
    EXPECT_FALSE(unit.intersectsLine(glm::vec3(0), glm::vec3(0)));
}

TEST(Sphere, SegmentsReachInOnlyBetweenTheirEnds)
{
    // An end inside hits, even without a direction.
    EXPECT_TRUE(intersectsSegment(unit, Ray(glm::vec3(0.5f, 0, 0), glm::vec3(0))));
    EXPECT_TRUE(segmentHits(glm::vec3(-5, 0, 0), glm::vec3(0, 0.3f, 0)));
    // A zero-length segment outside never hits.
    EXPECT_FALSE(intersectsSegment(unit, Ray(glm::vec3(2, 0, 0), glm::vec3(0))));

    EXPECT_TRUE(segmentHits(glm::vec3(-5, 0.5f, 0), glm::vec3(5, 0.5f, 0)));
    // The infinite line would hit, but the segment stops at x = -2, short of the surface at about
    // x = -0.866. The next one points away.
    EXPECT_FALSE(segmentHits(glm::vec3(-5, 0.5f, 0), glm::vec3(-2, 0.5f, 0)));
    EXPECT_FALSE(segmentHits(glm::vec3(-5, 0.5f, 0), glm::vec3(-8, 0.5f, 0)));
    EXPECT_FALSE(segmentHits(glm::vec3(-5, 1.5f, 0), glm::vec3(5, 1.5f, 0)));
}

TEST(Sphere, BoxTestsAreInclusive)
{
    // Size 4 puts the walls at -2 and 2, so a sphere at x = 1 fits up to radius 1.
    const Box box(glm::vec3(0), glm::vec3(4, 4, 4), 9);
    // Touching the inside wall is still inside.
    EXPECT_TRUE(Sphere(glm::vec3(1, 0, 0), 1.0f).isInsideBox(box));
    EXPECT_TRUE(Sphere(glm::vec3(-1, 1, -1), 1.0f).isInsideBox(box));
    EXPECT_FALSE(Sphere(glm::vec3(1, 0, 0), 1.01f).isInsideBox(box));
    EXPECT_FALSE(Sphere(glm::vec3(0, 0, 0), 3.0f).isInsideBox(box));

    // Touching from outside intersects.
    EXPECT_TRUE(sphereIntersectsBox(box, Sphere(glm::vec3(3, 0, 0), 1.0f)));
    EXPECT_FALSE(sphereIntersectsBox(box, Sphere(glm::vec3(3, 0, 0), 0.999f)));
    // The box's nearest edge point is (2, 2, 0), about 1.414 away: radius 1.5 reaches it, 1.4 does
    // not.
    EXPECT_TRUE(sphereIntersectsBox(box, Sphere(glm::vec3(3, 3, 0), 1.5f)));
    EXPECT_FALSE(sphereIntersectsBox(box, Sphere(glm::vec3(3, 3, 0), 1.4f)));
    EXPECT_TRUE(sphereIntersectsBox(box, Sphere(glm::vec3(0.5f, 0, 0), 0.0f)));
}

TEST(Sphere, SeparationPushesTheFirstAwayFromTheSecond)
{
    const Sphere second(glm::vec3(0), 1.0f);
    // Half the overlap plus one percent of the radius sum: (0.02 + 1) / 2.
    EXPECT_TRUE(
        vectorsNear(Sphere::separation(Sphere(glm::vec3(1, 0, 0), 1.0f), second), glm::vec3(0.51f, 0, 0), 1e-5f));
    // Centres 0.5 apart with a radius sum of 3 overlap by 2.5; the extra percent is 0.03.
    EXPECT_TRUE(vectorsNear(Sphere::separation(Sphere(glm::vec3(0, -0.5f, 0), 2.0f), second),
                            glm::vec3(0, -(0.03f + 2.5f) * 0.5f, 0), 1e-5f));
    // Apart, the vector points back (a negative overlap).
    EXPECT_TRUE(
        vectorsNear(Sphere::separation(Sphere(glm::vec3(3, 0, 0), 1.0f), second), glm::vec3(-0.49f, 0, 0), 1e-5f));
    // Coincident centres give no direction to push in, so the result is exactly zero despite the
    // overlap.
    EXPECT_EQ(Sphere::separation(Sphere(glm::vec3(0), 5.0f), second), glm::vec3(0));
}
