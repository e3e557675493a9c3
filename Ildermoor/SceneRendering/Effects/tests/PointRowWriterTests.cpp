/*
 * Checks the rule that turns a float point count into a number of vertices: the fraction is
 * dropped, a negative count gives 0, the room caps the result, and a count that is not finite
 * gives one point, or none without room.
 */
#include "Ildermoor/SceneRendering/Effects/PointRowWriter.h"

#include <cstddef>
#include <gtest/gtest.h>
#include <limits>

TEST(PointRowWriter, LimitsTheWholePointCountToTheRoomAndWritesOnePointForACountThatIsNotFinite)
{
    struct Case
    {
        float count;
        std::size_t room;
        std::size_t points;
    };
    const float infinity = std::numeric_limits<float>::infinity();
    // Minus infinity gives 1 while -3 gives 0, so a count that is not finite is told apart before
    // its sign matters.
    const Case cases[] = {
        {5.0f, 10, 5},     {5.9f, 10, 5},
        {12.0f, 10, 10},   {4e28f, 100000, 100000},
        {0.99f, 10, 0},    {0.0f, 10, 0},
        {-3.0f, 10, 0},    {-infinity, 10, 1},
        {infinity, 10, 1}, {std::numeric_limits<float>::quiet_NaN(), 10, 1},
        {infinity, 0, 0},  {5.0f, 0, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.count << " into " << c.room);
        EXPECT_EQ(PointRowWriter::pointsFor(c.count, c.room), c.points);
    }
}
