/*
 * Checks the sphere around a craft: its radius comes from the plan, its centre is the plan's
 * centre carried into the world by the position. Each move or turn of the Position component has
 * to refresh the centre and leave the radius alone. A plan is optional, a position is not.
 */
#include "GeometryTesting.h"
#include "VolumeTesting.h"

#include <cmath>
#include <gtest/gtest.h>
#include <memory>
#include <stdexcept>

TEST(BoundingSphere, CentreFollowsTheEntityInWorldSpaceRadiusStays)
{
    TestScene scene;
    Entity* craft = makeBody(scene, chainPlan(3), WithSphere, placedAt({10, 0, 0}));
    const cp::BoundingSphere& bounds = craft->get<cp::BoundingSphere>();
    // The plan sphere: centre (1, 0, 0), half the diagonal of 3 x 1 x 1.
    const float radius = 0.5f * std::sqrt(11.0f);
    EXPECT_TRUE(nearlyEqual(bounds.getSphere().center, glm::vec3(11, 0, 0)));
    EXPECT_FLOAT_EQ(bounds.getRadius(), radius);

    cp::Position& position = craft->get<cp::Position>();
    position.moveBy(glm::dvec3(0, 4, 0));
    EXPECT_TRUE(nearlyEqual(bounds.getSphere().center, glm::vec3(11, 4, 0)));
    // A quarter turn about y maps the plan's +x to -z.
    position.setOrientation({1, 0, 0}, {0, 1, 0});
    // The craft stands at (10, 4, 0) and the plan's centre (1, 0, 0) turns into (0, 0, -1), which
    // adds up to (10, 4, -1).
    EXPECT_TRUE(nearlyEqual(bounds.getSphere().center, glm::vec3(10, 4, -1)));
    EXPECT_FLOAT_EQ(bounds.getRadius(), radius);
}

TEST(BoundingSphere, AnEmptyPlanGivesRadiusZeroAtThePosition)
{
    TestScene scene;
    const Entity* empty = makeBody(scene, BlockPlan(), WithSphere, placedAt({3, -2, 7}));
    // With no blocks the centre has no offset from the craft, so it equals the position exactly.
    EXPECT_EQ(empty->get<cp::BoundingSphere>().getSphere().center, glm::vec3(3, -2, 7));
    EXPECT_EQ(empty->get<cp::BoundingSphere>().getRadius(), 0.0f);
}

// Mapping the held centre again at each event would put it at twice, then
// three times the translation.
TEST(BoundingSphere, WithoutPlanSitsAtThePositionHoweverOftenItMoves)
{
    TestScene scene;
    Entity* marker = makeBody(scene, std::nullopt, WithSphere);
    cp::Position& position = marker->get<cp::Position>();
    for (int step = 1; step <= 3; ++step)
    {
        SCOPED_TRACE(step);
        position.moveBy(glm::dvec3(2, 0, 1));
        // Turning is a further event at the same place; the centre must stay where the move put
        // it, for instance at (4, 0, 2) in step 2.
        position.setOrientation({0, 0, 1}, {0, 1, 0});
        EXPECT_TRUE(
            nearlyEqual(marker->get<cp::BoundingSphere>().getSphere().center, glm::vec3(2, 0, 1) * float(step)));
        EXPECT_EQ(marker->get<cp::BoundingSphere>().getRadius(), 0.0f);
    }
}

TEST(BoundingSphere, NeedsAPositionAndACloneCopiesTheSphere)
{
    Entity bare(nullptr);
    cp::BaseComponent* sphere = bare.addComponent(int(cp::ComponentType::BoundingSphere));
    // Adding the component alone succeeds; the position is only looked up in initialize.
    EXPECT_EQ(errorOf<std::runtime_error>([&] { sphere->initialize(); }), "Component Position not found");

    TestScene scene;
    const Entity* craft = makeBody(scene, chainPlan(3), WithSphere, placedAt({0, 0, 5}));
    const std::unique_ptr<cp::BaseComponent> clone(craft->get<cp::BoundingSphere>().clone());
    const auto& copied = static_cast<const cp::BoundingSphere&>(*clone);
    // Unlike the bounding box, the sphere is copied with its values: the clone has no owner to
    // compute from, yet holds the world centre (1, 0, 5).
    EXPECT_EQ(copied.getSphere().center, craft->get<cp::BoundingSphere>().getSphere().center);
    EXPECT_EQ(copied.getRadius(), craft->get<cp::BoundingSphere>().getRadius());
}
