/*
 * Checks the box that encloses all blocks of a craft's plan, held in the plan's own frame.
 * Changing the plan updates the box, while moving or turning the craft does not. The reference
 * taken once from the entity is read again after each change, so the component must update itself
 * in place.
 */
#include "GeometryTesting.h"
#include "Plans/BspTree.h"
#include "VolumeTesting.h"

#include <gtest/gtest.h>
#include <memory>

TEST(BoundingBox, CopiesThePlansBoxOnEveryChangeAndIgnoresMotion)
{
    TestScene scene;
    Entity* craft = makeBody(scene, chainPlan(3), AllVolumes, placedAt({10, 0, 0}));
    const cp::BoundingBox& box = craft->get<cp::BoundingBox>();
    // Cubes at x = 0, 1, 2: the box is in the plan's frame, not the world's.
    EXPECT_EQ(box.position, glm::vec3(1, 0, 0));
    EXPECT_EQ(box.size, glm::vec3(3, 1, 1));
    EXPECT_EQ(static_cast<const Box&>(box).type, Box::Cube);

    // The new cube spans y from 2.5 to 3.5, so the box now runs from -0.5 to 3.5: height 4, centre
    // 1.5.
    craft->get<cp::Plan>().addBlock({0, 3, 0}, glm::vec3(1), 0, -1, Color(0xFF808080u), Material(0), Matrix(), 1);
    EXPECT_EQ(box.position, glm::vec3(1, 1.5f, 0));
    EXPECT_EQ(box.size, glm::vec3(3, 4, 1));

    craft->get<cp::Position>().moveBy(glm::dvec3(5, 5, 5));
    craft->get<cp::Position>().setOrientation({1, 0, 0}, {0, 1, 0});
    EXPECT_EQ(box.position, glm::vec3(1, 1.5f, 0));
    EXPECT_EQ(box.size, glm::vec3(3, 4, 1));
}

TEST(BoundingBox, StaysZeroWithoutBlocksOrPlanAndACloneStartsAtZero)
{
    TestScene scene;
    const Entity* empty = makeBody(scene, BlockPlan(), WithBox);
    EXPECT_EQ(empty->get<cp::BoundingBox>().size, glm::vec3(0));
    EXPECT_EQ(empty->get<cp::BoundingBox>().position, glm::vec3(0));

    const Entity* planless = makeBody(scene, std::nullopt, WithBox);
    EXPECT_EQ(planless->get<cp::BoundingBox>().size, glm::vec3(0));

    const Entity* craft = makeBody(scene, chainPlan(2), WithBox);
    const std::unique_ptr<cp::BaseComponent> clone(craft->get<cp::BoundingBox>().clone());
    // The source's box measures (2, 1, 1), so a zero size shows that cloning does not copy it.
    EXPECT_EQ(static_cast<const cp::BoundingBox&>(*clone).size, glm::vec3(0));
}

TEST(BoundingBox, EnclosesHologramsThatTheTreeLeavesOut)
{
    TestScene scene;
    // Cubes at z = 0 and z = 2 span -0.5 to 2.5, hence the depth of 3.
    Entity* ghost = makeBody(scene, planOf({{0, 0, 0}, {0, 0, 2}}, hologramType), AllVolumes);
    EXPECT_EQ(ghost->get<cp::BoundingBox>().size, glm::vec3(1, 1, 3));
    EXPECT_TRUE(ghost->get<cp::BspTree>().getTree().getEntries().empty());
}
