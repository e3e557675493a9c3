#include "Components/BoundingSphere.h"
#include "HostileCraftTesting.h"
#include "Ildermoor/Sound/HostileCraft.h"

#include <glm/vec3.hpp>
#include <gtest/gtest.h>

namespace
{

constexpr int hostileCheckNeutral = 2;
constexpr int hostileCheckEnemy = 3;

} // namespace

// The own craft flies along +z at 10 units per second: its path sphere has
// the centre (0, 0, 50) and the radius 50.
TEST(HostileCraft, AForeignCraftAimingIntoThePathIsHostileWhenItFiresOrIsAnEnemy)
{
    struct Case
    {
        const char* name;
        int faction;
        glm::vec3 aim;
        bool firing;
        bool armed;
        bool hostile;
    };
    const Case cases[] = {
        {"neutral, firing", hostileCheckNeutral, {0.0f, 0.0f, 80.0f}, true, true, true},
        {"neutral, not firing", hostileCheckNeutral, {0.0f, 0.0f, 80.0f}, false, true, false},
        {"enemy, not firing", hostileCheckEnemy, {0.0f, 0.0f, 80.0f}, false, true, true},
        // On the path sphere's surface, which does not count.
        {"enemy at the path's far end", hostileCheckEnemy, {0.0f, 0.0f, 100.0f}, true, true, false},
        {"enemy beside the path", hostileCheckEnemy, {0.0f, 60.0f, 50.0f}, true, true, false},
        {"unarmed, firing", hostileCheckEnemy, {0.0f, 0.0f, 80.0f}, true, false, false},
        // The player's own craft never threaten it.
        {"own, firing", HostileCraftScene::playerFaction, {0.0f, 0.0f, 80.0f}, true, true, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        HostileCraftScene craft;
        craft.player.setRelation(hostileCheckEnemy, -20001);
        craft.player.setRelation(hostileCheckNeutral, -20000);
        craft.addOwnCraft(glm::vec3(0.0f), glm::vec3(0.0f, 0.0f, 10.0f));
        craft.addForeignCraft(c.faction, c.aim, c.firing, c.armed);
        EXPECT_EQ(hostileCraftNearby(craft.scene, craft.player), c.hostile);
    }
}

TEST(HostileCraft, ACraftAtRestIsAimedAtOnlyStrictlyInsideItsBoundingSphere)
{
    HostileCraftScene craft;
    const Entity& own = craft.addOwnCraft(glm::vec3(0.0f, 0.0f, 0.0f));
    const float radius = own.get<cp::BoundingSphere>().getRadius();
    ASSERT_GT(radius, 1.0f);
    Entity& foreign = craft.addForeignCraft(hostileCheckNeutral, glm::vec3(radius, 0.0f, 0.0f), true);
    EXPECT_FALSE(hostileCraftNearby(craft.scene, craft.player));

    // The path sphere of a craft at rest has radius 0 and holds not even its centre.
    foreign.get<cp::ControlUnit>().desiredVelocity = glm::vec3(0.0f);
    EXPECT_TRUE(hostileCraftNearby(craft.scene, craft.player));
    foreign.get<cp::ControlUnit>().desiredVelocity = glm::vec3(0.0f, 0.0f, 0.99f * radius);
    EXPECT_TRUE(hostileCraftNearby(craft.scene, craft.player));
}

TEST(HostileCraft, AnOwnCraftWithoutAPositionIsSkipped)
{
    HostileCraftScene craft;
    // A candidate of the player's faction with a bounding sphere added
    // afterwards, which lacks the position it would need.
    EntityDescriptor unplaced;
    unplaced.index = 100;
    unplaced.addComponent(cp::EntityType(1, nullptr));
    static_cast<cp::Owner&>(*unplaced.addComponent(cp::Owner())).setFactionIndex(HostileCraftScene::playerFaction);
    unplaced.addComponent(cp::ControlUnit());
    unplaced.addComponent(cp::Velocity());
    craft.scene.createEntity(unplaced)->addComponent(cp::BoundingSphere());
    craft.addForeignCraft(hostileCheckNeutral, glm::vec3(0.0f), true);
    EXPECT_FALSE(hostileCraftNearby(craft.scene, craft.player));

    craft.addOwnCraft(glm::vec3(0.0f, 50.0f, 0.0f));
    craft.addForeignCraft(hostileCheckNeutral, glm::vec3(0.0f, 50.0f, 0.0f), true);
    EXPECT_TRUE(hostileCraftNearby(craft.scene, craft.player));
}
