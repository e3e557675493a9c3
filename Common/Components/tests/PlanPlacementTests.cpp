#include "Components/PlanPlacement.h"
#include "PlacementTesting.h"

#include <gtest/gtest.h>
#include <set>
#include <string>

// The entity holds cubes 0, 1, 2 along x (x from -0.5 to 2.5). The part is a
// root cube 0 at the origin with child 1 above it and child 2 below it.
TEST(PlanPlacement, RefusesAtTheFirstFailingBlockAndListsThePassingOnes)
{
    struct Case
    {
        const char* name;
        glm::vec3 offset;
        int rootIndex;
        int code;
        std::string text;
        std::set<int> placeable;
    };
    const Case cases[] = {
        // Root and child 1 float beyond block 2, child 2 hangs below it.
        {"root beside block 2", {3, 0, 0}, 0, 0, "", {0, 1, 2}},
        {"all floating, root named", {6, 0, 0}, 0, 2, "A block does not touch another block.", {1, 2}},
        {"all floating, a child named root", {6, 0, 0}, 1, 2, "A block does not touch another block.", {0, 2}},
        // Root on block 2, child 1 above it, child 2 in block 2.
        {"child 2 in block 2", {2, 1, 0}, 0, 1, "A block overlaps too much with another block.", {0, 1}},
        {"root in block 1", {1, 0, 0}, 0, 1, "A block overlaps too much with another block.", {1, 2}},
    };
    PlacementCraft craft(chainPlan(3));
    BlockPlan part = planOf({{0, 0, 0}, {0, 1, 0}, {0, -1, 0}});
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        std::string error = "earlier text";
        EXPECT_EQ(gut::checkPlanPlacement(craft.entity, part, c.offset, c.rootIndex, error), c.code);
        EXPECT_EQ(error, c.text);
        EXPECT_EQ(gut::getPlaceableBlocks(craft.entity, part, c.offset, c.rootIndex), c.placeable);
    }
}
