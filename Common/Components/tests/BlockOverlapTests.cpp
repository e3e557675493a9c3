#include "Components/BlockOverlap.h"
#include "Plans/Box.h"

#include <gtest/gtest.h>

// Unit cubes sample 512 cell centres each; 512 x 0.25 = 128 of them must be
// exceeded inside the other block.
TEST(BlockOverlap, CountsTheSamplesOfEitherBlockInsideTheOther)
{
    struct Case
    {
        const char* name;
        Box a;
        Box b;
        float tolerance;
        bool overlap;
    };
    const Box unit(glm::vec3(0.0f), glm::vec3(1.0f));
    const Box wedge(glm::vec3(0.0f), glm::vec3(1.0f), Box::Wedge, Direction(5), Direction(3));
    // Turned half a turn about x: the other half of the same box, the slope shared.
    const Box otherWedge(glm::vec3(0.0f), glm::vec3(1.0f), Box::Wedge, Direction(4), Direction(2));
    const Case cases[] = {
        {"identical cubes", unit, unit, 0.25f, true},
        // 256 of 512 samples inside the other.
        {"offset by 0.5", unit, Box({0.5f, 0, 0}, glm::vec3(1)), 0.25f, true},
        // 128 > 128 is false.
        {"offset by 0.75", unit, Box({0.75f, 0, 0}, glm::vec3(1)), 0.25f, false},
        {"offset by 0.75 with a lower tolerance", unit, Box({0.75f, 0, 0}, glm::vec3(1)), 0.2f, true},
        // The samples sit half a cell away from the shared face.
        {"sharing a face", unit, Box({1.0f, 0, 0}, glm::vec3(1)), 0.25f, false},
        {"sharing a face, other order", Box({1.0f, 0, 0}, glm::vec3(1)), unit, 0.25f, false},
        {"apart", unit, Box({3.0f, 0, 0}, glm::vec3(1)), 0.0f, false},
        // The small cube's samples are all inside the large one, though only
        // 1/64 of the large one's lie in the small one.
        {"small inside large", Box(glm::vec3(0), glm::vec3(4)), Box(glm::vec3(0.5f), glm::vec3(1)), 0.25f, true},
        {"one wedge twice", wedge, wedge, 0.25f, true},
        // Only the samples on the shared slope lie in both.
        {"two wedges meeting on the slope", wedge, otherWedge, 0.25f, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(gut::blocksOverlap(c.a, c.b, c.tolerance), c.overlap);
    }
}
