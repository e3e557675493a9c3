/*
 * These tests cover the Box value itself: its defaults, volume, counts, orientation, containment,
 * rotation, splitting and text form. Look and up are stored as plain fields, and the type decides
 * whether they matter, since a Cube reports a fixed frame whatever they hold. Values written
 * straight into the fields are not checked; errors come from the methods that interpret them. Only
 * the two-direction form of setOrientation validates its input before storing it.
 */
#include "AxisDirections.h"
#include "GeometryTesting.h"
#include "Plans/Box.h"
#include "Utilities/Transforms.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <iomanip>
#include <sstream>

using testing::StrEq;
using testing::ThrowsMessage;

namespace
{

// Look z and up y make the box's own frame equal to the plan frame, and size 2 puts the faces at
// plus and minus 1, so points can be read as box coordinates.
Box boxOfType(int32_t type, const glm::vec3& size = glm::vec3(2.0f))
{
    return Box(glm::vec3(0.0f), size, type, z, y);
}

} // namespace

TEST(Box, DefaultIsAnEmptyCubeFacingX)
{
    const Box box;
    EXPECT_EQ(box.position, glm::vec3(0));
    EXPECT_EQ(box.size, glm::vec3(0));
    EXPECT_EQ(box.type, Box::Cube);
    // Both fields start with the same direction, which spans no frame. That does not matter while
    // the type is Cube, but other types need a perpendicular pair set first.
    EXPECT_EQ(box.look, negativeX);
    EXPECT_EQ(box.up, negativeX);
    EXPECT_EQ(box.volume(), 0.0f);
    EXPECT_EQ(box.getLook(), x);
    EXPECT_EQ(box.getUp(), y);
    EXPECT_EQ(box.getOrientation(), Matrix());
}

TEST(Box, VolumeAndCountsFollowTheShapeType)
{
    struct Row
    {
        float volume;
        unsigned vertices, normals, edges;
    };
    // The sizes multiply to 2 x 3 x 5 = 30, and the rows are the fractions 1, 1, 1/2, 1/6, 5/6 and
    // 1/3 of it. The tetrahedron and the inner corner add up to the full box.
    const Row rows[] = {{30, 8, 3, 3}, {30, 8, 3, 3}, {15, 6, 4, 4}, {5, 4, 4, 6}, {25, 7, 4, 6}, {10, 5, 5, 6}};
    for (int32_t type = 0; type < 6; ++type)
    {
        SCOPED_TRACE(type);
        // The corner shapes measure their height along up; any up gives the same volume.
        for (const Direction up : {x, negativeY, z})
        {
            const Box box(glm::vec3(7, -1, 3), glm::vec3(2, 3, 5), type, up.getPerpendiculars().front(), up);
            EXPECT_FLOAT_EQ(box.volume(), rows[type].volume);
        }
        const Box box = boxOfType(type);
        EXPECT_EQ(box.getVertexCount(), rows[type].vertices);
        EXPECT_EQ(box.getNormalCount(), rows[type].normals);
        EXPECT_EQ(box.getEdgeCount(), rows[type].edges);
    }
}

TEST(Box, UnknownTypesAreRefused)
{
    // 6 is the first number past the known types and -1 lies just below them, so both ends of the
    // range are tested.
    for (const int32_t type : {9, 6, -1})
    {
        const Box box(glm::vec3(0), glm::vec3(1), type, z, y);
        const auto unknown =
            ThrowsMessage<std::runtime_error>(StrEq("unknown SAT shape type: " + std::to_string(type)));
        EXPECT_THAT([&] { box.volume(); }, unknown);
        EXPECT_THAT([&] { box.getVertexCount(); }, unknown);
        EXPECT_THAT([&] { box.getNormalCount(); }, unknown);
        EXPECT_THAT([&] { box.getEdgeCount(); }, unknown);
        EXPECT_THAT([&] { box.getLook(); }, unknown);
        EXPECT_THAT([&] { box.getUp(); }, unknown);
        EXPECT_THAT([&] { box.getOrientation(); }, unknown);
        // Unlike the other queries, contains answers false for an unknown type instead of
        // throwing, so it cannot be used to detect one.
        EXPECT_FALSE(box.contains(glm::vec3(0)));
    }
}

TEST(Box, BadDirectionsFailWhereTheyAreInterpreted)
{
    Box box = boxOfType(Box::TetraCorner);
    // Writing the field raises nothing. The volume of a corner shape reads up to find its height
    // and fails there, with a different message from getOrientation.
    box.up.value = 9;
    EXPECT_THAT([&] { box.volume(); }, ThrowsMessage<std::invalid_argument>(StrEq("bad direction type")));
    EXPECT_THAT([&] { box.getOrientation(); },
                ThrowsMessage<std::invalid_argument>(StrEq("Invalid direction type: 9")));

    // Parallel look and up from the fields: zero right and up axes, no exception.
    box.up = x;
    box.look = x;
    // Right is up x look, which is zero for parallel vectors, and the up axis comes out zero with
    // it. Only look survives, so callers that need a full frame must check the pair themselves.
    const Matrix orientation = box.getOrientation();
    EXPECT_EQ(orientation.getRight(), glm::vec3(0));
    EXPECT_EQ(orientation.getUp(), glm::vec3(0));
    EXPECT_EQ(orientation.getLook(), glm::vec3(1, 0, 0));
}

TEST(Box, SetCornersKeepsTypeAndOrientation)
{
    Box box = boxOfType(Box::Wedge);
    // The centre is the mean of the corners and the size is second minus first, 0 - 2 = -2. The
    // sign is kept, so corners given in descending order leave a negative size.
    box.setCorners(glm::vec3(2, 0, 0), glm::vec3(0, 0, 0));
    EXPECT_EQ(box.position, glm::vec3(1, 0, 0));
    EXPECT_EQ(box.size, glm::vec3(-2, 0, 0));
    EXPECT_EQ(box.type, Box::Wedge);
    EXPECT_EQ(box.look, z);
    EXPECT_EQ(box.up, y);
}

TEST(Box, CubesReportAFixedOrientation)
{
    Box box(glm::vec3(0), glm::vec3(1), Box::Cube, negativeZ, x);
    EXPECT_EQ(box.getLook(), x);
    EXPECT_EQ(box.getUp(), y);
    EXPECT_EQ(box.getOrientation(), Matrix());
    // The fields kept their values while the type was Cube; changing the type alone brings them
    // into effect.
    box.type = Box::OrientedCube;
    EXPECT_EQ(box.getLook(), negativeZ);
    EXPECT_EQ(box.getUp(), x);

    // Look "z" and up "y" is the plan frame itself.
    EXPECT_EQ(boxOfType(Box::Wedge).getOrientation(), Matrix());
}

TEST(Box, SetOrientationRefusesParallelDirections)
{
    Box box = boxOfType(Box::OrientedCube);
    EXPECT_THAT([&] { box.setOrientation(x, negativeX); },
                ThrowsMessage<std::runtime_error>(StrEq("invalid axis configuration")));
    EXPECT_THAT([&] { box.setOrientation(y, y); },
                ThrowsMessage<std::runtime_error>(StrEq("invalid axis configuration")));
    // The refused calls must leave the old directions in place, so the check has to come before
    // either field is written.
    EXPECT_EQ(box.look, z);
    EXPECT_EQ(box.up, y);

    box.setOrientation(x, y);
    const Matrix orientation = box.getOrientation();
    EXPECT_EQ(orientation.getRight(), glm::vec3(0, 0, -1));
    EXPECT_EQ(orientation.getUp(), glm::vec3(0, 1, 0));
    EXPECT_EQ(orientation.getLook(), glm::vec3(1, 0, 0));

    // The matrix form snaps the columns and checks nothing.
    Matrix tilted = MatrixLookUp(glm::vec3(0.1f, -1, 0.2f), glm::vec3(0.9f, 0, 0.3f));
    box.setOrientation(tilted);
    EXPECT_EQ(box.look, negativeY);
    EXPECT_EQ(box.up, x);
    // Now look and up both snap to negativeY, a parallel pair that the two-direction form would
    // refuse.
    tilted.setUp(glm::vec3(0, -2, 0));
    box.setOrientation(tilted);
    EXPECT_EQ(box.up, negativeY);
    EXPECT_EQ(box.type, Box::OrientedCube);
}

TEST(Box, RotateTurnsByASlightlyShortQuarter)
{
    Box box(glm::vec3(10, 0, 0), glm::vec3(2, 4, 6), Box::Wedge, z, y);
    // The position turns about the plan origin, not about the box's centre, so (10, 0, 0) lands
    // close to (0, 10, 0).
    box.rotate(z, 1);
    // The residues show that the angle is 1.570795, not pi/2.
    EXPECT_NEAR(box.position.x, 1.2676e-05f, 1e-9f);
    EXPECT_FLOAT_EQ(box.position.y, 10.0f);
    EXPECT_EQ(box.position.z, 0.0f);
    // The size is turned like a vector and then loses its signs. With a cosine of about 1.27e-6, x
    // is |2 cos - 4 sin|, just under 4, and y is 2 sin + 4 cos, just over 2.
    EXPECT_NEAR(box.size.x, 3.9999974f, 3e-7f);
    EXPECT_NEAR(box.size.y, 2.000005f, 3e-7f);
    EXPECT_FLOAT_EQ(box.size.z, 6.0f);
    // Look and up stay as they were, although up y would have turned with the box.
    EXPECT_EQ(box.look, z);
    EXPECT_EQ(box.up, y);

    const auto turned = [](Direction axis, int steps)
    {
        Box box(glm::vec3(1, 2, 3), glm::vec3(1, -2, 3));
        box.rotate(axis, steps);
        return box;
    };
    const Box reference = turned(z, 1);
    // The sign of the axis is ignored and whole turns are dropped, so five steps equal one. The
    // comparison is exact, which turning five times by the short angle would not achieve.
    for (const auto& [axis, steps] : {std::pair{negativeZ, 1}, std::pair{z, 5}})
    {
        const Box same = turned(axis, steps);
        EXPECT_EQ(same.position, reference.position);
        EXPECT_EQ(same.size, reference.size);
    }
    // Backwards, +y turns towards +x.
    Box backwards(glm::vec3(0, 1, 0), glm::vec3(1));
    backwards.rotate(z, -1);
    EXPECT_TRUE(vectorsNear(backwards.position, glm::vec3(1, 0, 0), 1e-5f));

    const Box still = turned(x, 0);
    EXPECT_EQ(still.position, glm::vec3(1, 2, 3));
    // Even zero steps replace a negative size by its absolute value: the y size goes in as -2 and
    // comes out as 2.
    EXPECT_EQ(still.size, glm::vec3(1, 2, 3));
}

TEST(Box, SplitHalvesTheLongestAxis)
{
    struct Row
    {
        glm::vec3 size;
        int axis;
    };
    // Ties go to y over x and to z over both.
    const Row rows[] = {{{2, 2, 1}, 1}, {{2, 2, 2}, 2}, {{3, 2, 3}, 2}, {{3, 2, 1}, 0}, {{1, 3, 2}, 1}};
    for (const Row& row : rows)
    {
        const Box box(glm::vec3(1, 2, 3), row.size, Box::Wedge, z, y);
        Box upper(glm::vec3(9), glm::vec3(9), Box::TetraCorner, x, negativeY);
        Box lower = upper;
        // Starts outside the valid range 0 to 2, so the check shows that split wrote it.
        int axis = -1;
        box.split(upper, lower, axis);
        EXPECT_EQ(axis, row.axis);

        glm::vec3 halfSize = row.size;
        halfSize[axis] *= 0.5f;
        glm::vec3 shift(0.0f);
        // Each half's centre lies a quarter of the full length from the old centre. For size (3,
        // 2, 1) the halves are 1.5 wide and sit at x = 1 + 0.75 and 1 - 0.75; upper is the one on
        // the positive side.
        shift[axis] = row.size[axis] * 0.25f;
        EXPECT_EQ(upper.size, halfSize);
        EXPECT_EQ(lower.size, halfSize);
        EXPECT_TRUE(vectorsNear(upper.position, box.position + shift, 1e-6f));
        EXPECT_TRUE(vectorsNear(lower.position, box.position - shift, 1e-6f));
        // What the caller had in the outputs stays.
        EXPECT_EQ(upper.type, Box::TetraCorner);
        EXPECT_EQ(lower.look, x);
        EXPECT_EQ(lower.up, negativeY);
    }
}

TEST(Box, ContainsPointsOnTheSurface)
{
    const Box cube = boxOfType(Box::Cube);
    const Box oriented = boxOfType(Box::OrientedCube);
    // The surface counts as inside, and any tolerance has to stay below the 0.001 step used for
    // the points just outside.
    for (const Box& box : {cube, oriented})
    {
        EXPECT_TRUE(box.contains(glm::vec3(1, 0, 0)));
        EXPECT_TRUE(box.contains(glm::vec3(-1, -1, -1)));
        EXPECT_TRUE(box.contains(glm::vec3(0.3f, 1, -0.2f)));
        EXPECT_FALSE(box.contains(glm::vec3(1.001f, 0, 0)));
        EXPECT_FALSE(box.contains(glm::vec3(0, 0, -1.001f)));
    }

    // The wedge's slope runs from the top front edge to the bottom back edge: y <= z inside.
    const Box wedge = boxOfType(Box::Wedge);
    EXPECT_TRUE(wedge.contains(glm::vec3(0, 0.5f, 0.5f)));
    EXPECT_TRUE(wedge.contains(glm::vec3(0.2f, -0.5f, 0.5f)));
    EXPECT_FALSE(wedge.contains(glm::vec3(0, 0.501f, 0.5f)));
    // This point satisfies y <= z and is refused only because it lies below the box, so the slope
    // and the bounds must both be tested.
    EXPECT_FALSE(wedge.contains(glm::vec3(0, -1.001f, 0)));
    EXPECT_TRUE(wedge.contains(glm::vec3(1, -1, -1)));
    EXPECT_FALSE(wedge.contains(glm::vec3(1, 1, -1)));

    // The tetrahedron is x - y + z >= 1 within the box; the cut face holds (1, -1, -1).
    const Box tetra = boxOfType(Box::TetraCorner);
    EXPECT_TRUE(tetra.contains(glm::vec3(1, -1, -1)));
    // 0.5 + 0.5 + 0 = 1 puts this point exactly on the cut face, while the box's centre gives 0
    // and is outside the solid.
    EXPECT_TRUE(tetra.contains(glm::vec3(0.5f, -0.5f, 0)));
    EXPECT_FALSE(tetra.contains(glm::vec3(0, 0, 0)));
}

TEST(Box, TextFormIgnoresTheTargetsFormatting)
{
    const Box box(glm::vec3(1, 2, 3), glm::vec3(4, 5, 6.1234567f), Box::PyramidCorner, x, y);
    std::ostringstream text;
    text << std::setprecision(2) << std::fixed << box;
    // The numbers keep the default six significant digits, so 6.1234567 becomes 6.12346 despite
    // the precision of 2 set on the stream. Type and orientation are not part of the text.
    EXPECT_EQ(text.str(), "Box position: (1, 2, 3), size: (4, 5, 6.12346)");
}
