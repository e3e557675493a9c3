// Snapping of picked points across a block face.

#include "Ildermoor/Building/Brushes/BrushSnapping.h"

#include <gtest/gtest.h>
#include <vector>

// Checks three snapping functions against one rule: the coordinate along the face's axis stays as
// picked, and only the other two may move. Faces 0 and 1 keep x, 3 keeps y, 4 and 5 keep z.
// Expected values are compared exactly, without a tolerance.
TEST(BrushSnapping, GridsRoundHalfAwayFromZeroAcrossTheFaceOnly)
{
    struct Case
    {
        const char* name;
        glm::vec3 point;
        int face;
        glm::vec3 global;
    };
    // Grid 2: q = v / 2.
    const std::vector<Case> cases = {
        {"q = 0.5 and -0.5 on face 4", {1.0f, -1.0f, 1.0f}, 4, {2.0f, -2.0f, 1.0f}},
        {"grid points stay", {4.0f, -6.0f, 0.3f}, 5, {4.0f, -6.0f, 0.3f}},
        {"face 0 moves y and z", {0.9f, 0.9f, -3.1f}, 0, {0.9f, 0.0f, -4.0f}},
        {"face 3 moves x and z", {2.9f, 0.9f, 1.1f}, 3, {2.0f, 0.9f, 2.0f}},
        {"zero stays", {0.0f, 0.0f, 0.0f}, 1, {0.0f, 0.0f, 0.0f}},
    };
    // Worked for face 3: x = 2.9 gives q = 1.45, rounds to 1 and lands on 2; z = 1.1 gives 0.55
    // and also lands on 2; y stays 0.9.
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(snapToGlobalGrid(c.point, Direction(c.face), 2.0f), c.global);
        // The local grid is the global one moved to the origin.
        const glm::vec3 origin(0.5f, 0.25f, -0.75f);
        // The offsets are exact binary fractions, so the ties at q = 0.5 and -0.5 survive the
        // shift.
        EXPECT_EQ(snapToLocalGrid(origin, c.point + origin, Direction(c.face), 2.0f), c.global + origin);
    }
}

TEST(BrushSnapping, BlockMiddleTakesTheCrossCoordinatesAndAnUnknownFaceChangesNothing)
{
    const glm::vec3 point(1.0f, 2.0f, 3.0f);
    const glm::vec3 centre(10.0f, 20.0f, 30.0f);
    // Face 4 keeps the point's z of 3 and takes x and y from the centre.
    EXPECT_EQ(snapToBlockMiddle(point, Direction(4), centre), glm::vec3(10.0f, 20.0f, 3.0f));
    EXPECT_EQ(snapToBlockMiddle(point, Direction(3), centre), glm::vec3(10.0f, 2.0f, 30.0f));
    EXPECT_EQ(snapToBlockMiddle(point, Direction(1), centre), glm::vec3(1.0f, 20.0f, 30.0f));

    Direction unknown;
    // 6 is past the face numbers used above, so all three functions must return the point itself.
    unknown.value = 6;
    EXPECT_EQ(snapToGlobalGrid(point, unknown, 2.0f), point);
    EXPECT_EQ(snapToLocalGrid(centre, point, unknown, 2.0f), point);
    EXPECT_EQ(snapToBlockMiddle(point, unknown, centre), point);
}
