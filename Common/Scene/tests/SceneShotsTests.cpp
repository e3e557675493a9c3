/*
 * Checks the flight of projectiles and beams through updateShots: what they hit, what they spare
 * and when they disappear. Tests place entities with makeTarget, launch shots with fire or
 * createBeam, and advance the scene by whole passes. Hits come back through the impact hook, which
 * is static and so shared by all shots and scenes; a test that sets it must clear it again before
 * the objects it refers to are gone.
 */
#include "Components/EntityType.h"
#include "Components/Owner.h"
#include "Components/Shield.h"
#include "Components/tests/VolumeTesting.h"
#include "Scene/Beam.h"
#include "Scene/Projectile.h"
#include "Scene/tests/TestScene.h"

#include <gtest/gtest.h>
#include <stdexcept>
#include <vector>

namespace
{
// The hits that the shots report through the impact hook, in order.
struct RecordedHits
{
    RecordedHits()
    {
        // The hook keeps a pointer to this object, so the recorder has to stay where it is until
        // its destructor runs.
        Shot::setImpactHook([this](Shot&, const Shot::Impact& impact) { hits.push_back(impact); });
    }
    // An empty hook replaces the recorder's own; otherwise shots of a later test would write into
    // a destroyed list.
    ~RecordedHits() { Shot::setImpactHook({}); }

    std::vector<Shot::Impact> hits;
};

// Filled by position in the tests, so the order of the fields matters: {{15, 0, 0}, true} sets the
// place and the shield and leaves the rest at the defaults.
struct Target
{
    glm::vec3 at;
    bool shield = false;
    // When false, the target gets a bounding box in place of the plan and its hull tree, yet shots
    // can still hit it.
    bool plan = true;
    int entityType = 0;
    int faction = 0;
};

Entity* makeTarget(Scene& scene, const Target& target)
{
    EntityDescriptor descriptor;
    static_cast<cp::Position&>(*descriptor.addComponent(cp::Position())).setTransform(placedAt(target.at));
    if (target.plan)
        static_cast<cp::Plan&>(*descriptor.addComponent(cp::Plan()))
            .setPlan(planOf({{0, 0, 0}}, cp::Shield::generatorBlockType));
    if (target.plan)
        descriptor.addComponent(cp::BspTree());
    else
        descriptor.addComponent(cp::BoundingBox());
    descriptor.addComponent(cp::BoundingSphere());
    descriptor.addComponent(cp::Intersection());
    descriptor.addComponent(cp::EntityType(target.entityType, nullptr));
    static_cast<cp::Owner&>(*descriptor.addComponent(cp::Owner())).setFactionIndex(target.faction);
    if (target.shield)
        descriptor.addComponent(cp::Shield());
    Entity* made = scene.createEntity(descriptor);
    // The durability is set on the finished entity's own shield, which gives it 100 of 100.
    if (target.shield)
    {
        made->get<cp::Shield>().setMaxDurability(100.0);
        made->get<cp::Shield>().setDurability(100.0);
    }
    return made;
}

// Flies along +x from the origin 10 units per second; tests x 10 to 20 after one second.
Projectile* fire(Scene& scene, int craft = 0, int faction = 0)
{
    // The scene owns the shot. The pointer may be used until a later pass or a clearing deletes
    // it, so tests read it right after the pass they check.
    Projectile* shot = scene.createProjectile();
    shot->direction = glm::vec3(1.0f, 0.0f, 0.0f);
    shot->velocity = 10.0f;
    shot->maxTime = 10.0f;
    shot->craft = craft;
    shot->faction = faction;
    return shot;
}
} // namespace

TEST(SceneShots, AProjectileIsTestedUntilItsTimeEndsThenRemoved)
{
    TestScene scene;
    Projectile* shot = fire(scene);
    // Two passes of one second use up the time: the shot is still listed after the first and is
    // gone after the second, from the general list and from the projectiles alike.
    shot->maxTime = 2.0f;
    scene.updateShots(1.0f);
    EXPECT_EQ(scene.getShots().size(), 1u);
    EXPECT_EQ(scene.getProjectiles().size(), 1u);
    scene.updateShots(1.0f);
    EXPECT_TRUE(scene.getShots().empty());
    EXPECT_TRUE(scene.getProjectiles().empty());
}

TEST(SceneShots, AShieldHitSparesTheHullAndTheNearerShieldWins)
{
    RecordedHits recorded;
    TestScene scene;
    // The farther target is made first, so that a search that simply kept the first entity made
    // would give the wrong shield.
    Entity* far = makeTarget(scene, {{18, 0, 0}, true});
    Entity* near = makeTarget(scene, {{14, 0, 0}, true});
    Projectile* shot = fire(scene);
    scene.updateShots(1.0f);
    ASSERT_EQ(recorded.hits.size(), 1u);
    EXPECT_EQ(recorded.hits[0].shield, &near->get<cp::Shield>());
    EXPECT_NE(recorded.hits[0].shield, &far->get<cp::Shield>());
    // A hit marks the shot as spent but leaves it in place, so it can still be read here; the next
    // pass removes it.
    EXPECT_TRUE(shot->spent);
    scene.updateShots(1.0f);
    EXPECT_TRUE(scene.getShots().empty());
}

// The shots of a cleared scene would otherwise fly on into whatever fills it next.
TEST(SceneShots, ClearDeletesEveryShotSoNoneHitsTheNextEntities)
{
    for (bool throughDetach : {false, true})
    {
        SCOPED_TRACE(throughDetach ? "detachScripts" : "clear");
        RecordedHits recorded;
        TestScene scene;
        makeTarget(scene, {{15, 0, 0}, true});
        fire(scene);
        // A beam is added as well, so that both kinds of shot have to be cleared.
        scene.createBeam();
        if (throughDetach)
            scene.detachScripts();
        else
            scene.clear();
        EXPECT_TRUE(scene.getShots().empty());
        EXPECT_TRUE(scene.getProjectiles().empty());
        EXPECT_TRUE(scene.getBeams().empty());

        // Stands where the projectile's first tested stretch, x 10 to 20, would pass, so a shot
        // that survived the clearing would be recorded.
        makeTarget(scene, {{15, 0, 0}, true});
        scene.updateShots(1.0f);
        EXPECT_TRUE(recorded.hits.empty());
    }
}

// Shields hit at the same distance: the first candidate the octree offers
// keeps the hit.
TEST(SceneShots, OfEquallyNearShieldsTheFirstFoundIsHit)
{
    RecordedHits recorded;
    TestScene scene;
    makeTarget(scene, {{15, 0, 0}, true});
    makeTarget(scene, {{15, 0, 0}, true});
    // The order is asked of the octree itself, since the order in which the targets were made need
    // not be the order of the lookup.
    const std::vector<Entity*> inLookupOrder = scene.getEntitiesInSphere(Sphere(glm::vec3(15.0f, 0.0f, 0.0f), 1.0f));
    ASSERT_EQ(inLookupOrder.size(), 2u);
    fire(scene);
    scene.updateShots(1.0f);
    ASSERT_EQ(recorded.hits.size(), 1u);
    EXPECT_EQ(recorded.hits[0].shield, &inLookupOrder[0]->get<cp::Shield>());
}

TEST(SceneShots, ShieldPenetrationGoesToTheHull)
{
    RecordedHits recorded;
    TestScene scene;
    Entity* target = makeTarget(scene, {{15, 0, 0}, true});
    fire(scene)->component(ShotComponentType::ShieldPenetration).integer = 1;
    scene.updateShots(1.0f);
    ASSERT_EQ(recorded.hits.size(), 1u);
    EXPECT_EQ(recorded.hits[0].plan, &target->get<cp::Plan>());
    EXPECT_NE(recorded.hits[0].block, nullptr);
    // The reported point is on the cube's near face, 15 - 0.5, and not on the shield around it.
    EXPECT_FLOAT_EQ(recorded.hits[0].point.x, 14.5f);
}

// Later shots of the pass see an entity that a hit's hook filed.
TEST(SceneShots, AnEntityMadeByAnImpactIsFoundByTheShotsAfterIt)
{
    TestScene scene;
    std::vector<Shot::Impact> hits;
    Shot::setImpactHook(
        [&](Shot&, const Shot::Impact& impact)
        {
            // The list is still empty during the first hit only, so exactly one further target is
            // made, in the middle of the pass.
            if (hits.empty())
                makeTarget(scene, {{15, 100, 0}});
            hits.push_back(impact);
        });
    Entity* first = makeTarget(scene, {{15, 0, 0}});
    fire(scene);
    // Flies 100 above the first target, so the entity made by the hook is the only thing it can
    // hit.
    fire(scene)->position = glm::vec3(0.0f, 100.0f, 0.0f);
    scene.updateShots(1.0f);
    // Cleared before the assertions, because a failing ASSERT leaves the test at once and the hook
    // refers to its locals.
    Shot::setImpactHook({});
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(hits[0].plan, &first->get<cp::Plan>());
    EXPECT_NE(hits[1].plan, &first->get<cp::Plan>());
    EXPECT_FLOAT_EQ(hits[1].point.y, 100.0f);
}

TEST(SceneShots, ShooterAndOwnFightersAreSpared)
{
    enum Hit
    {
        None,
        Hull,
        OnShield
    };
    struct Case
    {
        const char* name;
        bool shield;
        int entityType;
        int targetFaction;
        int shotFaction;
        bool fromTarget;
        Hit hit;
    };
    // Type 10 is the fighter. A fighter of the shot's own faction 3 is passed through entirely.
    // For faction 0 the shield is skipped but the hull is hit, and for faction -1 the hull is hit
    // too. Type 0 of the same faction gets no such treatment.
    const Case cases[] = {
        {"the shooter", true, 0, 3, 3, true, None},
        {"own fighter, faction 0: hull behind the shield", true, 10, 0, 0, false, Hull},
        {"own fighter, faction 3", true, 10, 3, 3, false, None},
        {"own fighter, faction -1: hull", false, 10, -1, -1, false, Hull},
        {"another faction's fighter", true, 10, 3, 4, false, OnShield},
        {"a ship of the faction", true, 0, 3, 3, false, OnShield},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        RecordedHits recorded;
        TestScene scene;
        Entity* target = makeTarget(scene, {{15, 0, 0}, c.shield, true, c.entityType, c.targetFaction});
        // The shooter is known by its entity index, so the first case hands the target's own index
        // to the shot.
        fire(scene, c.fromTarget ? target->getIndex() : 0, c.shotFaction);
        scene.updateShots(1.0f);
        ASSERT_EQ(recorded.hits.size(), c.hit == None ? 0u : 1u);
        if (c.hit != None)
        {
            EXPECT_EQ(recorded.hits[0].shield != nullptr, c.hit == OnShield);
        }
    }
}

TEST(SceneShots, AHullHitWithoutAPlanThrows)
{
    TestScene scene;
    // No shield and no plan: the hit is found through the bounding box, and reporting it then
    // fails for want of the plan.
    makeTarget(scene, {{15, 0, 0}, false, false});
    fire(scene);
    try
    {
        scene.updateShots(1.0f);
        FAIL() << "no error";
    }
    catch (const std::runtime_error& error)
    {
        EXPECT_STREQ(error.what(), "Component Plan not found");
    }
}

TEST(SceneShots, ABeamIsTestedInExactlyOnePass)
{
    RecordedHits recorded;
    TestScene scene;
    Beam* beam = scene.createBeam();
    beam->position = glm::vec3(0.0f, 5.0f, 0.0f);
    beam->direction = glm::vec3(1.0f, 0.0f, 0.0f);
    beam->length = 20.0f;
    scene.updateShots(1.0f);
    EXPECT_EQ(scene.getBeams().size(), 1u);
    // Placed on the beam's line and within its length, but only after the first pass. Since
    // nothing is recorded, the second pass removes the beam without testing it.
    makeTarget(scene, {{10, 5, 0}});
    scene.updateShots(1.0f);
    EXPECT_TRUE(recorded.hits.empty());
    EXPECT_TRUE(scene.getBeams().empty());
    EXPECT_TRUE(scene.getShots().empty());
}

TEST(SceneShots, SteeringFollowsTheTargetOrFliesStraight)
{
    TestScene scene;
    Entity* ahead = makeTarget(scene, {{100, 0, 0}});
    Projectile* straight = fire(scene);
    straight->target = ahead->getIndex();
    Entity* above = makeTarget(scene, {{0, 100, 0}});
    Projectile* turning = fire(scene);
    turning->target = above->getIndex();
    Projectile* orphan = fire(scene);
    orphan->target = 999999;
    // The step is short, one unit of flight, so the direction is read before anything is reached.
    // The turn toward the target above is only asked to have begun.
    scene.updateShots(0.1f);
    EXPECT_EQ(straight->direction, glm::vec3(1.0f, 0.0f, 0.0f));
    EXPECT_GT(turning->direction.y, 0.0f);
    EXPECT_EQ(orphan->target, 0);
    EXPECT_EQ(orphan->direction, glm::vec3(1.0f, 0.0f, 0.0f));
}

TEST(SceneShots, AProjectileWhoseTargetWasDeletedFliesStraight)
{
    TestScene scene;
    Entity* doomed = makeTarget(scene, {{0, 100, 0}});
    Projectile* shot = fire(scene);
    shot->target = doomed->getIndex();
    // deleteEntity merely marks; the entity is gone after collectGarbage. The shot holds an index
    // rather than a pointer, so the lookup finds nothing and the target is reset to 0.
    scene.deleteEntity(doomed);
    scene.collectGarbage();

    scene.updateShots(0.1f);

    EXPECT_EQ(shot->target, 0);
    EXPECT_EQ(shot->direction, glm::vec3(1.0f, 0.0f, 0.0f));
}

// Only the form that names an ignored entity stops at an active shield.
TEST(SceneShots, RayQueriesWithAnIgnoredIndexStopAtAnActiveShield)
{
    TestScene scene;
    Entity* target = makeTarget(scene, {{15, 0, 0}, true});
    const Ray ray(glm::vec3(0.0f), glm::vec3(100.0f, 0.0f, 0.0f));
    glm::vec3 shieldPoint(0.0f);
    glm::vec3 hullPoint(0.0f);
    Entity* hit = nullptr;

    ASSERT_TRUE(scene.intersectRay(-1, ray, shieldPoint, hit));
    EXPECT_EQ(hit, target);
    hit = nullptr;
    ASSERT_TRUE(scene.intersectRay(ray, hullPoint, hit));
    EXPECT_EQ(hit, target);

    // The plain form passes the shield and reaches the cube's face at 14.5; the point on the
    // shield has to lie before it.
    EXPECT_FLOAT_EQ(hullPoint.x, 14.5f);
    EXPECT_LT(shieldPoint.x, hullPoint.x);
}
