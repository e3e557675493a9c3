/*
 * Checks the boxes computed for a craft's mounted turrets, in the order the turrets were added.
 */
#include "Components/TurretBoxes.h"
#include "PlacementTesting.h"

#include <gtest/gtest.h>

// The turrets stand on block 0's +x face and on its upper face.
TEST(TurretBoxes, RaisesEachCubeAlongItsTurretsUpAxis)
{
    PlacementCraft craft(chainPlan(1));
    craft.addTurret(2.0f, mountOn(1, {0.5f, 0.0f, 0.0f}));
    craft.addTurret(1.0f, mountOn(3, {0.0f, 0.5f, 0.0f}));

    // The second argument is a share of each turret's size, not a distance: size 2 moves from x
    // 0.5 to 1.5, size 1 from y 0.5 to 1.0.
    const std::vector<Box> raised = gut::getTurretBoxes(craft.entity, 0.5f);
    ASSERT_EQ(raised.size(), 2u);
    EXPECT_EQ(raised[0].position, glm::vec3(1.5f, 0.0f, 0.0f));
    EXPECT_EQ(raised[0].size, glm::vec3(2.0f));
    EXPECT_EQ(raised[1].position, glm::vec3(0.0f, 1.0f, 0.0f));
    EXPECT_EQ(raised[1].size, glm::vec3(1.0f));

    const std::vector<Box> mounted = gut::getTurretBoxes(craft.entity, 0.0f);
    ASSERT_EQ(mounted.size(), 2u);
    EXPECT_EQ(mounted[0].position, glm::vec3(0.5f, 0.0f, 0.0f));
    EXPECT_EQ(mounted[1].position, glm::vec3(0.0f, 0.5f, 0.0f));

    PlacementCraft withoutTurrets(chainPlan(1), {.plan = true, .tree = true, .turrets = false});
    // A craft without the turrets component gives an empty list, not an error.
    EXPECT_TRUE(gut::getTurretBoxes(withoutTurrets.entity, 0.5f).empty());
}
