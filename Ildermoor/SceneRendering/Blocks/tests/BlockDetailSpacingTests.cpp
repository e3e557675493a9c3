#include "Ildermoor/SceneRendering/Blocks/BlockDetailSpacing.h"
#include "Utilities/ValueText.h"

#include <glm/vec3.hpp>
#include <gtest/gtest.h>

TEST(BlockDetailSpacing, DoublesUntilEveryFaceHasAtMostTwoCells)
{
    struct Case
    {
        glm::vec3 size;
        float spacing;
    };
    const Case cases[] = {
        {{1, 1, 1}, 0.4f},
        {{0, 0, 0}, 0.4f},
        {{0.1f, 0.1f, 0.1f}, 0.4f},
        // The second face pair has 4 cells along x: one doubling.
        {{4, 1, 1}, 0.8f},
        {{10, 10, 10}, 3.2f},
        // The spacing carries over and the cell counts are halved, not
        // recounted: the last face pair starts at 1.6 with 2 cells, where a
        // fresh start at 0.4 would have doubled three times.
        {{10, 0.5f, 3}, 1.6f},
    };
    for (const Case& c : cases)
        EXPECT_EQ(blockDetailSpacing(c.size), c.spacing) << c.size;
}
