/*
 * Tests a 2D segment that also carries the equation a * x + b * y = c of the line through its
 * ends. The cases cover the coefficients, the crossing of two segments, and distances, which are
 * taken to the segment and not to the endless line.
 */
#include "Plans/Line2D.h"

#include <gtest/gtest.h>

TEST(Line2D, KeepsTheCoefficientsOfItsLine)
{
    // a is y2 - y1 = 4, b is x1 - x2 = -3, and c follows from the first point: 4 * 1 - 3 * 2 = -2.
    const Line2D line(glm::vec2(1, 2), glm::vec2(4, 6));
    EXPECT_EQ(line.a, 4.0f);
    EXPECT_EQ(line.b, -3.0f);
    EXPECT_EQ(line.c, -2.0f);
    // Both ends lie on a * x + b * y = c.
    EXPECT_EQ(line.a * line.p2.x + line.b * line.p2.y, line.c);
}

TEST(Line2D, SegmentsIntersectWithTheirEndsButNotWhenParallel)
{
    const Line2D diagonal(glm::vec2(0, 0), glm::vec2(2, 2));
    EXPECT_TRUE(diagonal.intersects(Line2D(glm::vec2(0, 2), glm::vec2(2, 0))));
    EXPECT_TRUE(diagonal.intersects(Line2D(glm::vec2(2, 2), glm::vec2(3, 0))));
    EXPECT_TRUE(Line2D(glm::vec2(3, 0), glm::vec2(2, 2)).intersects(diagonal));
    // The endless lines would meet near (2.07, 2.07), but that is past the ends of both segments.
    EXPECT_FALSE(diagonal.intersects(Line2D(glm::vec2(2.1f, 2), glm::vec2(3, 0))));
    // Collinear and overlapping, or parallel: the denominator is 0.
    EXPECT_FALSE(diagonal.intersects(Line2D(glm::vec2(1, 1), glm::vec2(3, 3))));
    EXPECT_FALSE(diagonal.intersects(Line2D(glm::vec2(0, 1), glm::vec2(2, 3))));
    EXPECT_FALSE(diagonal.intersects(diagonal));
}

TEST(Line2D, DistancesAreMeasuredToTheSegment)
{
    const Line2D line(glm::vec2(0, 0), glm::vec2(4, 0));
    EXPECT_EQ(line.distance(glm::vec2(2, 3)), 3.0f);
    EXPECT_EQ(line.distance2(glm::vec2(2, 3)), 9.0f);
    // Beyond an end the nearest point is that end: (-3, 4) is 5 away from (0, 0), though only 4
    // from the endless line.
    EXPECT_EQ(line.distance(glm::vec2(-3, 4)), 5.0f);
    EXPECT_EQ(line.distance(glm::vec2(7, -4)), 5.0f);
    EXPECT_EQ(line.distance2(glm::vec2(7, -4)), 25.0f);

    // The tolerance lies between 0.0009 and 0.0011, and holds past the ends as well as sideways.
    EXPECT_TRUE(line.contains(glm::vec2(2, 0.0009f)));
    EXPECT_TRUE(line.contains(glm::vec2(4, 0)));
    EXPECT_FALSE(line.contains(glm::vec2(2, 0.0011f)));
    EXPECT_FALSE(line.contains(glm::vec2(4.0011f, 0)));

    // A segment of length 0 is its point, not a NaN.
    const Line2D point(glm::vec2(1, 1), glm::vec2(1, 1));
    EXPECT_EQ(point.distance(glm::vec2(4, 5)), 5.0f);
    EXPECT_TRUE(point.contains(glm::vec2(1, 1)));
}
