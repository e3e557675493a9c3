/*
 * Checks how a screen point becomes a ray, where the ray meets an entity's blocks or shield, and
 * which point comes back otherwise. Every test builds a small world with a fixed camera and
 * one-block entities that have a chosen set of components, so the results can be worked out by
 * hand. A block pick that misses gives the point on the ray at the entity's distance from the eye,
 * while an entity without the needed components leaves the outputs alone.
 */
#include "Ildermoor/Session/EntityPicking.h"

#include "Components/BoundingSphere.h"
#include "Components/BspTree.h"
#include "Components/Entity.h"
#include "Components/EntityDescriptor.h"
#include "Components/EntityType.h"
#include "Components/Intersection.h"
#include "Components/Plan.h"
#include "Components/Position.h"
#include "Components/Shield.h"
#include "Ildermoor/Rendering/Camera/Camera.h"
#include "Ildermoor/SceneRendering/AimPicker.h"
#include "Plans/BlockPlan.h"
#include "Scene/FakeScene.h"
#include "Utilities/Color.h"
#include "Utilities/ValueText.h"

#include <cmath>
#include <glm/geometric.hpp>
#include <gtest/gtest.h>

namespace
{

// Which components a picked entity gets besides its position and plan.
enum PickedParts : unsigned
{
    // Each value is a bit of its own, so parts combine with | and entityAt can test each one apart
    // from the others.
    pickedBounds = 1,
    pickedIntersection = 2,
    pickedShield = 4,
};

// The camera stands at (0, 0, -10) looking at the origin on an 800 x 600
// screen, so the centre's ray runs along +z.
struct PickingWorld
{
    PickingWorld()
    {
        camera.lookAt(glm::vec3(0.0f, 0.0f, -10.0f), glm::vec3(0.0f), glm::vec3(0.0f, 1.0f, 0.0f));
        camera.setAspectRatio(800.0f / 600.0f);
    }

    // A one-block craft (a shield generator) at the place; an entity with
    // a shield gets it charged.
    Entity& entityAt(const glm::vec3& place, unsigned parts = pickedBounds | pickedIntersection)
    {
        EntityDescriptor descriptor;
        descriptor.addComponent(cp::EntityType(1, nullptr));
        // addComponent hands back the added component as its base type; the casts are valid
        // because the same call names the real type.
        static_cast<cp::Position&>(*descriptor.addComponent(cp::Position())).jumpTo(place);
        static_cast<cp::Plan&>(*descriptor.addComponent(cp::Plan()))
            .setPlan(createSingleBlockPlan(cp::Shield::generatorBlockType, Color()));
        // Every entity gets the tree whatever its parts, so a refused pick in the tests comes from
        // the missing bounds or intersection.
        descriptor.addComponent(cp::BspTree());
        if (parts & pickedBounds)
            descriptor.addComponent(cp::BoundingSphere());
        if (parts & pickedIntersection)
            descriptor.addComponent(cp::Intersection());
        if (parts & pickedShield)
            descriptor.addComponent(cp::Shield());
        // Counting up first makes the indices start at 1 and keeps them distinct when a test puts
        // several entities in one world.
        descriptor.index = ++entities;
        Entity& entity = *scene.createEntity(descriptor);
        // The charge waits until the entity exists, as the maximum is read from its live shield.
        // Entities without a shield give null here.
        if (auto* shield = entity.tryGet<cp::Shield>())
            shield->setDurability(shield->getMaxDurability());
        return entity;
    }

    FakeScene scene;
    Camera camera;
    const glm::vec2 screen{800.0f, 600.0f};
    const glm::vec2 centre{400.0f, 300.0f};
    int entities = 0;
};

// One distance is compared instead of three coordinates; the tolerance takes up the rounding of
// the way from screen to world.
void expectNearPoint(const glm::vec3& actual, const glm::vec3& expected)
{
    EXPECT_LE(glm::distance(actual, expected), 1e-3f) << actual << " instead of " << expected;
}

} // namespace

TEST(EntityPicking, ARayThroughAVisibleBlockHitsItAndElseEndsAtTheEntitysDistance)
{
    PickingWorld world;
    const Entity& ahead = world.entityAt(glm::vec3(0.0f));
    // No expected point has these coordinates, so an output that was not written shows.
    glm::vec3 point(7.0f);
    const BlockPlanItem* block = nullptr;
    EXPECT_TRUE(pickBlockAt(point, block, world.centre, ahead, world.camera, world.screen));
    // The block reaches 0.5 from its centre, so the ray from z = -10 meets its front face at z =
    // -0.5.
    expectNearPoint(point, glm::vec3(0.0f, 0.0f, -0.5f));
    EXPECT_EQ(block, ahead.get<cp::Plan>().getRoot());

    // Behind the camera, 20 away: the point lies 20 along the ray, ahead.
    const Entity& behind = world.entityAt(glm::vec3(0.0f, 0.0f, -30.0f));
    EXPECT_FALSE(pickBlockAt(point, block, world.centre, behind, world.camera, world.screen));
    expectNearPoint(point, glm::vec3(0.0f, 0.0f, 10.0f));
    // The pointer still held the first entity's block, so a miss has to clear it.
    EXPECT_EQ(block, nullptr);

    // In view, but the ray through the screen's corner passes it by.
    const glm::vec2 corner(0.0f, 0.0f);
    // Depth 1 lies on the far plane, and the line from the eye to that point is the corner's ray.
    // The entity at the origin is 10 from the eye, hence the point 10 along it.
    const glm::vec3 farCorner = world.camera.unProject(glm::vec3(corner, 1.0f), world.screen);
    const glm::vec3 eye = world.camera.getPosition();
    EXPECT_FALSE(pickEntityPoint(point, corner, ahead, world.camera, world.screen));
    expectNearPoint(point, eye + glm::normalize(farCorner - eye) * 10.0f);
}

TEST(EntityPicking, AnEntityWithoutBoundsOrIntersectionIsNeverPickedAndLeavesTheOutputs)
{
    PickingWorld world;
    // A real block serves as the start value, because a null pointer could not tell untouched from
    // cleared.
    const BlockPlan marker = createSingleBlockPlan(1, Color());
    // Each component alone and then neither: both are needed for a pick.
    for (const unsigned parts : {unsigned(pickedBounds), unsigned(pickedIntersection), 0u})
    {
        SCOPED_TRACE(parts);
        const Entity& entity = world.entityAt(glm::vec3(0.0f), parts);
        glm::vec3 point(7.0f);
        const BlockPlanItem* block = marker.getBlock(0);
        EXPECT_FALSE(pickBlockAt(point, block, world.centre, entity, world.camera, world.screen));
        EXPECT_EQ(point, glm::vec3(7.0f));
        EXPECT_EQ(block, marker.getBlock(0));
        EXPECT_FALSE(pickShieldOrEntityPoint(point, world.centre, entity, world.camera, world.screen));
        EXPECT_EQ(point, glm::vec3(7.0f));
    }
}

TEST(EntityPicking, AnActiveShieldIsHitBeforeTheHull)
{
    PickingWorld world;
    Entity& shielded = world.entityAt(glm::vec3(0.0f), pickedBounds | pickedIntersection | pickedShield);
    cp::Shield& shield = shielded.get<cp::Shield>();
    ASSERT_TRUE(shield.isActive());
    glm::vec3 point(7.0f);
    // The shield's box stands 1 out from the block on every side.
    EXPECT_TRUE(pickShieldOrEntityPoint(point, world.centre, shielded, world.camera, world.screen));
    // The block's face at -0.5 and the shield's margin of 1 give z = -1.5, nearer to the eye than
    // the hull.
    expectNearPoint(point, glm::vec3(0.0f, 0.0f, -1.5f));
    // The program's aim picker is this pick.
    glm::vec3 aimed(7.0f);
    EXPECT_TRUE(AimPicker::pickShieldOrEntityPoint(aimed, world.centre, shielded, world.camera, world.screen));
    EXPECT_EQ(aimed, point);

    // A missed shield is a miss, though the hull lies in view behind it.
    const glm::vec2 corner(0.0f, 0.0f);
    EXPECT_FALSE(pickShieldOrEntityPoint(point, corner, shielded, world.camera, world.screen));

    // Down, the hull is hit.
    shield.setDurability(0.0);
    EXPECT_TRUE(pickShieldOrEntityPoint(point, world.centre, shielded, world.camera, world.screen));
    expectNearPoint(point, glm::vec3(0.0f, 0.0f, -0.5f));
}

TEST(EntityPicking, ARayWithoutDirectionGivesItsStart)
{
    PickingWorld world;
    const Entity& entity = world.entityAt(glm::vec3(0.0f, 0.0f, 20.0f));
    // The eye on its target: no view direction, no ray.
    Camera degenerate;
    degenerate.lookAt(glm::vec3(1.0f, 2.0f, 3.0f), glm::vec3(1.0f, 2.0f, 3.0f), glm::vec3(0.0f, 1.0f, 0.0f));
    glm::vec3 point(7.0f);
    const BlockPlanItem* block = nullptr;
    EXPECT_FALSE(pickBlockAt(point, block, world.centre, entity, degenerate, world.screen));
    // The entity's distance plays no part here. The exact comparison also rules out NaN, which
    // normalizing a zero vector would give and which equals nothing.
    EXPECT_EQ(point, glm::vec3(1.0f, 2.0f, 3.0f));
}

TEST(EntityPicking, NearMeansStrictlyWithinThreeRadii)
{
    PickingWorld world;
    const Entity& entity = world.entityAt(glm::vec3(0.0f));
    const float threeRadii = 3.0f * entity.get<cp::BoundingSphere>().getRadius();
    ASSERT_GT(threeRadii, 0.0f);
    EXPECT_TRUE(isNearEntity(glm::vec3(0.0f), entity));
    // nextafter gives the largest float below the limit, so this and the next check meet the limit
    // from both sides with no gap between.
    EXPECT_TRUE(isNearEntity(glm::vec3(std::nextafter(threeRadii, 0.0f), 0.0f, 0.0f), entity));
    EXPECT_FALSE(isNearEntity(glm::vec3(threeRadii, 0.0f, 0.0f), entity));
    // The negative y shows that the length of the offset counts, not a signed coordinate.
    EXPECT_FALSE(isNearEntity(glm::vec3(0.0f, -threeRadii, 0.0f), entity));
    // Without a bounding sphere there is no radius to measure by, so even the entity's own centre
    // is not near.
    EXPECT_FALSE(isNearEntity(glm::vec3(0.0f), world.entityAt(glm::vec3(0.0f), pickedIntersection)));
}
