/*
 * Checks the functions that compute the inner points of lightning bolts and spirals, without a
 * scene or rendering. They return only the points between the two ends, so n points make n + 1
 * segments. Lightning takes its displacements from a shared table whose read index moves on with
 * every split and carries over from call to call. The tests therefore read that index before a
 * call and derive the expected points from it. The spiral gets its time as an argument, so its
 * points can be computed by hand.
 */
#include "Ildermoor/SceneRendering/Craft/LaserShapes.h"
#include "Utilities/ValueText.h"

#include <cmath>
#include <cstddef>
#include <glm/vec3.hpp>
#include <gtest/gtest.h>
#include <limits>
#include <vector>

namespace
{

// Allows 1e-4 on each axis, since the expected points are computed in a different order of float
// operations or in double.
void expectNearLaserPoint(const glm::vec3& actual, const glm::vec3& expected)
{
    EXPECT_NEAR(actual.x, expected.x, 1e-4f) << ut::toString(actual) << " vs " << ut::toString(expected);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f) << ut::toString(actual) << " vs " << ut::toString(expected);
    EXPECT_NEAR(actual.z, expected.z, 1e-4f) << ut::toString(actual) << " vs " << ut::toString(expected);
}

} // namespace

TEST(LaserShapes, ALightningBoltOfLength10SplitsThreeTimesWithShrinkingDisplacements)
{
    const auto& table = lightningTable();
    // Has to be read before the bolt is made, because the call moves the index. The lambda then
    // finds the entry of each split, wrapping around at the end of the table.
    const std::size_t first = lightningTableIndex();
    const auto entry = [&](std::size_t step)
    { return table[(first + step * lightningTableStep) % lightningTableSize]; };
    const glm::vec3 start(0.0f), end(10.0f, 0.0f, 0.0f);

    const std::vector<glm::vec3> points = lightningPoints(start, end, 10.0f, 2.0f, 1000);

    // 10 -> 5 -> 2.5 -> 1.25: 8 segments, 7 interior points.
    ASSERT_EQ(points.size(), 7u);
    // Level by level, each midpoint displaced by its table entry x 0.5 x an
    // amplitude of 2, then 0.9, then 0.405; entries in the order of the splits.
    expectNearLaserPoint(points[3], (start + end) * 0.5f + entry(0) * 1.0f);
    // A displaced point is an end for the next level, so an error in points[3] spreads to all the
    // others. The factor shrinks by 0.45 per level: 1, 0.45, 0.2025.
    expectNearLaserPoint(points[1], (start + points[3]) * 0.5f + entry(1) * 0.45f);
    expectNearLaserPoint(points[5], (points[3] + end) * 0.5f + entry(2) * 0.45f);
    expectNearLaserPoint(points[0], (start + points[1]) * 0.5f + entry(3) * 0.2025f);
    expectNearLaserPoint(points[2], (points[1] + points[3]) * 0.5f + entry(4) * 0.2025f);
    expectNearLaserPoint(points[4], (points[3] + points[5]) * 0.5f + entry(5) * 0.2025f);
    expectNearLaserPoint(points[6], (points[5] + end) * 0.5f + entry(6) * 0.2025f);
    EXPECT_EQ(lightningTableIndex(), (first + 7 * lightningTableStep) % lightningTableSize);
}

TEST(LaserShapes, TheLightningTableHoldsVectorsWithComponentsFromMinusOneToOne)
{
    // With entries in this range and the factor of 0.5, a split moves its midpoint by at most half
    // the amplitude on each axis.
    for (const glm::vec3& vector : lightningTable())
        for (int axis = 0; axis < 3; ++axis)
        {
            EXPECT_GE(vector[axis], -1.0f);
            EXPECT_LT(vector[axis], 1.0f);
        }
}

TEST(LaserShapes, LightningSplitsOnlyWhileTheLengthLeftIsAbove2AndTheSegmentsFit)
{
    struct Case
    {
        const char* name;
        float length;
        std::size_t maxSegments;
        std::size_t interior;
    };
    // After k splits of every segment there are 2^k - 1 inner points: 2.5 halves once to 1.25 and
    // gives 1. The length argument decides this, not the distance between the ends, which is 1 in
    // every row. No comparison holds for a NaN, so it never splits.
    const Case cases[] = {
        {"length 2", 2.0f, 1000, 0},
        {"length 2.5", 2.5f, 1000, 1},
        {"not a number", std::numeric_limits<float>::quiet_NaN(), 1000, 0},
        // 512 segments fit into 1000, 1024 do not.
        {"length 1e30", 1e30f, 1000, 511},
        {"no room to split", 10.0f, 1, 0},
    };
    for (const Case& row : cases)
    {
        SCOPED_TRACE(row.name);
        // Read anew for each row, since earlier rows have moved it. A row without points must
        // leave the index where it was.
        const std::size_t before = lightningTableIndex();
        EXPECT_EQ(lightningPoints(glm::vec3(0.0f), glm::vec3(0, 0, 1), row.length, 1.0f, row.maxSegments).size(),
                  row.interior);
        EXPECT_EQ(lightningTableIndex(), (before + row.interior * lightningTableStep) % lightningTableSize);
    }
}

TEST(LaserShapes, ASpiralOfLength7HasPointsAtAFifthTwoAndThreeFifths)
{
    const glm::vec3 start(0.0f, 0.0f, 0.0f), end(0.0f, 0.0f, 10.0f);
    // Without amplitude the points lie on the line.
    const std::vector<glm::vec3> straight = spiralPoints(start, end, 7.0f, 0.0f, 1.0f, 0.0f, 1000.0, 100);
    // The length of 7 sets the number of points, but they are placed on the line of 10 between the
    // ends: 0.2 x 10 = 2. There is none at four fifths, so the last segment runs from 6 to 10.
    ASSERT_EQ(straight.size(), 3u);
    expectNearLaserPoint(straight[0], glm::vec3(0, 0, 2));
    expectNearLaserPoint(straight[1], glm::vec3(0, 0, 4));
    expectNearLaserPoint(straight[2], glm::vec3(0, 0, 6));

    // With an amplitude of 1 at t = 0.2, the time of day 0 and no animation.
    const std::vector<glm::vec3> wound = spiralPoints(start, end, 7.0f, 2.0f, 0.0f, 5.0f, 0.0, 100);
    // The shortened pi is part of the expected values. The angles are about 1.885, 3.257 and
    // 3.628, which puts the first point near (-0.51, 0.18, 2.84).
    const double a1 = 3.0 * 3.14159 * 0.2, a2 = 2.0 + 2.0 * 3.14159 * 0.2, a3 = 3.0 + 3.14159 * 0.2;
    expectNearLaserPoint(wound[0], glm::vec3(float(std::sin(a1) + std::cos(a2) + std::sin(a3)),
                                             float(std::sin(a1) - std::sin(a2) + std::cos(a3)),
                                             float(2.0 + std::sin(a1) + std::sin(a2))));
    // The phase counts with the sign of the animation speed only.
    EXPECT_NE(spiralPoints(start, end, 7.0f, 2.0f, -3.0f, 5.0f, 0.0, 100)[0], wound[0]);
}

TEST(LaserShapes, ASpiralHasNoPointBelowLength2AndNoMoreThanFit)
{
    EXPECT_TRUE(spiralPoints(glm::vec3(0.0f), glm::vec3(0, 0, 1), 1.9f, 1.0f, 1.0f, 0.0f, 0.0, 100).empty());
    EXPECT_TRUE(spiralPoints(glm::vec3(0.0f), glm::vec3(0, 0, 1), std::numeric_limits<float>::quiet_NaN(), 1.0f, 1.0f,
                             0.0f, 0.0, 100)
                    .empty());
    // The last argument limits the points here, so the result is 100 points and not 100 segments.
    // For lightning it limits the segments.
    EXPECT_EQ(spiralPoints(glm::vec3(0.0f), glm::vec3(0, 0, 1), 1e30f, 1.0f, 1.0f, 0.0f, 0.0, 100).size(), 100u);
}
