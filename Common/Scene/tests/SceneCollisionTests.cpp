/*
 * Checks how the scene answers contacts between bodies. The first tests call resolveCollision,
 * separateBodies and pushApart directly, later ones run a whole updateCollision pass, and the last
 * ones send rays through the same hulls. Bodies with mass come from makeCraft, bodies without
 * physics from makeBody, and the split of a push depends on which sides have mass. Receivers local
 * to a test are registered by pointer on the components, before the call under test, and gather
 * what it reports.
 */
#include "Components/tests/CraftTesting.h"
#include "Components/tests/VolumeTesting.h"
#include "Scene/tests/TestScene.h"

#include <cmath>
#include <gtest/gtest.h>
#include <vector>

namespace
{
// A craft of a chain of cubes with physics and a bounding sphere, placed at x.
Entity* makeCraft(Scene& scene, float x, int blocks = 1)
{
    // The descriptor is extended with a hull tree, a bounding sphere and an intersection
    // component, because updateCollision compares spheres first and hulls afterwards.
    EntityDescriptor descriptor = craftDescriptor(chainPlan(blocks));
    descriptor.addComponent(cp::BspTree());
    descriptor.addComponent(cp::BoundingSphere());
    descriptor.addComponent(cp::Intersection());
    Entity* made = scene.createEntity(descriptor);
    // The craft is moved after its creation, so every craft starts at the origin for a moment,
    // whatever x is.
    made->get<cp::Position>().jumpTo(glm::vec3(x, 0.0f, 0.0f));
    return made;
}

// Counts the contacts reported to one entity's intersection component.
struct ContactCounter final : cp::Intersection::CallbackReceiver
{
    void onCollision(cp::Intersection&, const glm::vec3&, const glm::vec3&, const BlockPlanItem*,
                     const BlockPlanItem*) override
    {
        ++contacts;
    }
    int contacts = 0;
};

// Narrows the translation to float, so that tests can compare it with glm::vec3 values.
glm::vec3 translationOf(const Entity* entity)
{
    return glm::vec3(entity->get<cp::Position>().getCurrent().getTranslation());
}

// The x coordinates one entity's position takes, each new value once.
struct PlacesAlongX final : cp::Position::CallbackReceiver
{
    void onTranslationChanged(const cp::Position& position) override
    {
        const auto x = float(position.getCurrent().getTranslation().x);
        // Compares with the last place only: a notification that leaves x as it was adds nothing,
        // while a return to an earlier x would be noted again.
        if (places.empty() || places.back() != x)
            places.push_back(x);
    }
    void onOrientationChanged(const cp::Position&) override {}
    std::vector<float> places;
};
} // namespace

// Both crafts are single cubes level in y and z, and the normal runs along x. The contact at a's
// centre is therefore in line with both centres, the impulse has no lever arm, and no spin may
// appear.
TEST(SceneCollision, ResolveCollisionBouncesWithRestitutionPointFour)
{
    TestScene scene;
    Entity* a = makeCraft(scene, -5.0f);
    Entity* b = makeCraft(scene, 5.0f);
    const glm::vec3 n(-1.0f, 0.0f, 0.0f); // toward a
    a->get<cp::Velocity>().setVelocity(glm::dvec3(0.5, 0.0, 0.0));
    b->get<cp::Velocity>().setVelocity(glm::dvec3(-0.5, 0.0, 0.0));
    const double mass = a->get<cp::Physics>().getMass();
    const glm::vec3 centre = a->get<cp::Physics>().getCenterOfMass();
    const glm::vec3 contact(centre.x, centre.y, centre.z);

    // The bodies close at 1.0 and part at 0.4, which is 0.2 each way. The result is the kinetic
    // energy lost: 0.25 times the mass before, 0.04 times after, so 0.21 times the mass.
    EXPECT_NEAR(scene.resolveCollision(a, b, contact, n), 0.21 * mass, 1e-9 * mass);
    EXPECT_NEAR(a->get<cp::Velocity>().getVelocity().x, -0.2, 1e-12);
    EXPECT_NEAR(b->get<cp::Velocity>().getVelocity().x, 0.2, 1e-12);
    EXPECT_EQ(a->get<cp::Velocity>().getRotationAxis(), glm::vec3(0.0f, 0.0f, 1.0f));
    EXPECT_EQ(a->get<cp::Velocity>().getAngularSpeed(), 0.0f);

    // Now they separate: nothing changes.
    EXPECT_EQ(scene.resolveCollision(a, b, contact, n), 0.0);
    EXPECT_NEAR(a->get<cp::Velocity>().getVelocity().x, -0.2, 1e-12);
}

// The lighter body takes the larger part. With masses 1 to 3 and a depth of 2, a moves 3/4 of it,
// 1.5 along the normal, and b moves 1/4, 0.5 against it.
TEST(SceneCollision, SeparateBodiesSharesTheDepthByMassAndNudgesBodiesAtRest)
{
    TestScene scene;
    Entity* a = makeCraft(scene, 0.0f, 1);
    Entity* b = makeCraft(scene, 10.0f, 3);
    const double massA = a->get<cp::Physics>().getMass();
    const double massB = b->get<cp::Physics>().getMass();
    ASSERT_DOUBLE_EQ(massB, 3.0 * massA);
    const glm::vec3 n(0.0f, 1.0f, 0.0f);
    scene.separateBodies(a, b, n, 2.0f);
    EXPECT_FLOAT_EQ(translationOf(a).y, 1.5f);
    EXPECT_FLOAT_EQ(translationOf(b).y, -0.5f);
    // Bodies at rest also get a parting speed of 0.05, shared in the same proportion: 0.0375 for a
    // and 0.0125 the other way for b.
    EXPECT_FLOAT_EQ(float(a->get<cp::Velocity>().getVelocity().y), 0.05f * 0.75f);
    EXPECT_FLOAT_EQ(float(b->get<cp::Velocity>().getVelocity().y), -0.05f * 0.25f);
}

// A side without physics yields completely to one with mass; two sides without physics share the
// way equally.
TEST(SceneCollision, PushApartMovesTheMasslessSideUntilApart)
{
    TestScene scene;
    Entity* heavy = makeCraft(scene, 0.0f);
    Entity* wall = makeBody(scene, planOf({{0, 0, 0}}), WithTree, placedAt({0.5f, 0.0f, 0.0f}));
    ASSERT_TRUE(heavy->get<cp::Intersection>().intersects(wall->get<cp::Intersection>()));
    // The normal points toward the first entity, so the wall goes along +x. The depth of 0.5 times
    // 1.05 brings it from 0.5 to 1.025, past the 1.0 at which unit cubes stop overlapping.
    scene.pushApart(heavy, wall, glm::vec3(-1.0f, 0.0f, 0.0f), 0.5f);
    EXPECT_EQ(translationOf(heavy), glm::vec3(0.0f));
    EXPECT_GE(translationOf(wall).x, 1.0f);
    EXPECT_FALSE(heavy->get<cp::Intersection>().intersects(wall->get<cp::Intersection>()));

    Entity* left = makeBody(scene, planOf({{0, 0, 0}}), WithTree, placedAt({20.0f, 0.0f, 0.0f}));
    Entity* right = makeBody(scene, planOf({{0, 0, 0}}), WithTree, placedAt({20.5f, 0.0f, 0.0f}));
    // Neither side has mass here, so left must have gone as far down as right has gone up.
    scene.pushApart(left, right, glm::vec3(-1.0f, 0.0f, 0.0f), 0.5f);
    EXPECT_FLOAT_EQ(20.0f - translationOf(left).x, translationOf(right).x - 20.5f);
}

TEST(SceneCollision, PushApartJumpsTheMasslessSideFurtherEachTimeUntilApart)
{
    TestScene scene;
    Entity* heavy = makeCraft(scene, 0.0f);
    // The expected jumps hold only if the craft has mass; otherwise it would take a share of the
    // way itself.
    ASSERT_GT(heavy->get<cp::Physics>().getMass(), 0.0);
    // Unit cubes on the same spot: apart once the wall is more than 1 along x.
    Entity* wall = makeBody(scene, planOf({{0, 0, 0}}), WithTree);
    PlacesAlongX wallPlaces;
    // Registered once the wall stands at its starting place, so the list begins with the first
    // jump.
    wall->get<cp::Position>().translationReceivers.insert(&wallPlaces);

    scene.pushApart(heavy, wall, glm::vec3(-1.0f, 0.0f, 0.0f), 0.1f);

    // Jumps of 0.105 (depth times 1.05), each 0.16 (depth times 1.1 plus
    // 0.05) longer than the one before: 0.105, 0.265, 0.425, 0.585.
    const float expected[] = {0.105f, 0.37f, 0.795f, 1.38f};
    // The expected values are places, thus running sums of the jumps: 0.105 + 0.265 = 0.37, +
    // 0.425 = 0.795, + 0.585 = 1.38. The loop stops there because 1.38 is the first place beyond
    // 1.
    ASSERT_EQ(wallPlaces.places.size(), std::size(expected));
    for (std::size_t i = 0; i < std::size(expected); ++i)
        EXPECT_NEAR(wallPlaces.places[i], expected[i], 1e-5f) << "jump " << i;
    EXPECT_EQ(translationOf(heavy), glm::vec3(0.0f));
    EXPECT_FALSE(heavy->get<cp::Intersection>().intersects(wall->get<cp::Intersection>()));
}

TEST(SceneCollision, PushApartGivesUpOnAContactThatNeverClears)
{
    TestScene scene;
    Entity* body = makeBody(scene, planOf({{0, 0, 0}}), WithTree);
    testing::internal::CaptureStdout();
    // An entity pushed against itself never gets apart.
    scene.pushApart(body, body, glm::vec3(1.0f, 0.0f, 0.0f), 0.5f);
    const std::string output = testing::internal::GetCapturedStdout();
    const std::string warning = "pushApart: entities " + std::to_string(body->getIndex()) + " and " +
                                std::to_string(body->getIndex()) + " still intersect, giving up\n";
    // The whole output is compared, so the warning has to come exactly once and with nothing else
    // printed.
    EXPECT_EQ(output, warning);
}

TEST(SceneCollision, UpdateCollisionSeparatesTouchingBodiesWithoutPhysics)
{
    TestScene scene;
    Entity* a = makeBody(scene, planOf({{0, 0, 0}}), WithTree | WithSphere);
    Entity* b = makeBody(scene, planOf({{0, 0, 0}}), WithTree | WithSphere, placedAt({0.5f, 0.0f, 0.0f}));
    Entity* far = makeBody(scene, planOf({{0, 0, 0}}), WithTree | WithSphere, placedAt({100.0f, 0.0f, 0.0f}));
    ContactCounter contactsOfA;
    ContactCounter contactsOfB;
    a->get<cp::Intersection>().collisionReceivers.insert(&contactsOfA);
    b->get<cp::Intersection>().collisionReceivers.insert(&contactsOfB);
    // Only a and far stay awake, so the pair has to be found from a's side; b is still told of the
    // contact and may be moved.
    scene.putToSleep(b);
    scene.updateCollision(0.1f);
    // The awake one finds the sleeping one; the pair is answered once.
    EXPECT_EQ(contactsOfA.contacts, 1);
    EXPECT_EQ(contactsOfB.contacts, 1);
    EXPECT_FALSE(a->get<cp::Intersection>().intersects(b->get<cp::Intersection>()));
    // The distant body shows that the pass leaves entities alone that touch nothing.
    EXPECT_EQ(translationOf(far), glm::vec3(100.0f, 0.0f, 0.0f));
}

TEST(SceneCollision, EachTouchingPairIsAnsweredOnceWhenBothAreAwake)
{
    TestScene scene;
    Entity* a = makeBody(scene, planOf({{0, 0, 0}}), WithTree | WithSphere);
    Entity* b = makeBody(scene, planOf({{0, 0, 0}}), WithTree | WithSphere, placedAt({0.5f, 0.0f, 0.0f}));
    ContactCounter contactsOfA;
    ContactCounter contactsOfB;
    a->get<cp::Intersection>().collisionReceivers.insert(&contactsOfA);
    b->get<cp::Intersection>().collisionReceivers.insert(&contactsOfB);
    // With both awake, each could find the other in the same pass, and a pair handled from both
    // sides would count two contacts.
    ASSERT_EQ(scene.getAwakeEntities().size(), 2u);
    scene.updateCollision(0.1f);
    EXPECT_EQ(contactsOfA.contacts, 1);
    EXPECT_EQ(contactsOfB.contacts, 1);
}

TEST(SceneCollision, OverlappingSpheresWithoutHullContactChangeNothing)
{
    TestScene scene;
    // Unit cubes 1.2 apart on x and y: 1.70 between centres, less than the
    // two sphere radii of 0.87 each, but the cubes do not touch.
    Entity* a = makeCraft(scene, 0.0f);
    Entity* b = makeCraft(scene, 0.0f);
    b->get<cp::Position>().jumpTo(glm::vec3(1.2f, 1.2f, 0.0f));
    // Without a velocity toward b, a wrongly answered contact could go unnoticed, since there
    // would be no speed to change.
    a->get<cp::Velocity>().setVelocity(glm::dvec3(0.5, 0.0, 0.0));
    // The spheres must overlap, or the pair would be dropped before the hull test that this case
    // is about.
    ASSERT_TRUE(a->get<cp::BoundingSphere>().getSphere().intersects(b->get<cp::BoundingSphere>().getSphere()));
    ContactCounter contactsOfA;
    ContactCounter contactsOfB;
    a->get<cp::Intersection>().collisionReceivers.insert(&contactsOfA);
    b->get<cp::Intersection>().collisionReceivers.insert(&contactsOfB);

    scene.updateCollision(0.1f);

    EXPECT_EQ(contactsOfA.contacts, 0);
    EXPECT_EQ(contactsOfB.contacts, 0);
    // The place is exactly the old one although a has a speed: a pass without contacts does not
    // advance the bodies.
    EXPECT_EQ(translationOf(a), glm::vec3(0.0f));
    EXPECT_EQ(translationOf(b), glm::vec3(1.2f, 1.2f, 0.0f));
    EXPECT_EQ(a->get<cp::Velocity>().getVelocity(), glm::dvec3(0.5, 0.0, 0.0));
    EXPECT_EQ(b->get<cp::Velocity>().getVelocity(), glm::dvec3(0.0));
}

TEST(SceneCollision, TouchingPhysicalBodiesAreSteppedAgainAndSeparated)
{
    TestScene scene;
    Entity* a = makeCraft(scene, 0.0f);
    Entity* b = makeCraft(scene, 0.5f);
    ContactCounter contacts;
    a->get<cp::Intersection>().collisionReceivers.insert(&contacts);
    scene.updateCollision(0.1f);
    EXPECT_EQ(contacts.contacts, 1);
    // The cubes start 0.5 apart. The test asks only that the distance grows, in either direction,
    // not that the hulls are clear after one pass.
    EXPECT_GT(std::abs(translationOf(b).x - translationOf(a).x), 0.5f);
}

TEST(SceneCollision, RayQueriesFindTheNearestAndSkipTheIgnored)
{
    TestScene scene;
    Entity* near = makeBody(scene, planOf({{0, 0, 0}}), WithTree | WithSphere, placedAt({10.0f, 0.0f, 0.0f}));
    Entity* next = makeBody(scene, planOf({{0, 0, 0}}), WithTree | WithSphere, placedAt({20.0f, 0.0f, 0.0f}));
    // The second vector is the whole way of the ray, 100 along x. The near face of a unit cube at
    // 10 lies at 9.5, that of the cube at 20 at 19.5.
    const Ray ray(glm::vec3(0.0f), glm::vec3(100.0f, 0.0f, 0.0f));
    glm::vec3 point(-1.0f);
    Entity* hit = nullptr;
    ASSERT_TRUE(scene.intersectRay(ray, point, hit));
    EXPECT_EQ(hit, near);
    EXPECT_FLOAT_EQ(point.x, 9.5f);
    ASSERT_TRUE(scene.intersectRay(near->getIndex(), ray, point, hit));
    EXPECT_EQ(hit, next);
    EXPECT_FLOAT_EQ(point.x, 19.5f);

    const Ray miss(glm::vec3(0.0f, 50.0f, 0.0f), glm::vec3(100.0f, 0.0f, 0.0f));
    // The point is reset to a recognisable value, to show that a miss writes neither to it nor to
    // hit, which still holds the last entity found.
    point = glm::vec3(-1.0f);
    EXPECT_FALSE(scene.intersectRay(miss, point, hit));
    EXPECT_EQ(point, glm::vec3(-1.0f));
    EXPECT_EQ(hit, next);
}

TEST(SceneCollision, RayQueriesPassThroughAnEntityWithoutAnIntersectionComponent)
{
    TestScene scene;
    // A plan and a sphere put it into the octree on the ray's way; nothing
    // gives it a hull.
    EntityDescriptor marker;
    // addComponent returns the component kept in the descriptor, so it can still be set up here
    // before the entity is made from it.
    static_cast<cp::Position&>(*marker.addComponent(cp::Position())).setTransform(placedAt({5.0f, 0.0f, 0.0f}));
    static_cast<cp::Plan&>(*marker.addComponent(cp::Plan())).setPlan(planOf({{0, 0, 0}}));
    marker.addComponent(cp::BoundingSphere());
    Entity* inTheWay = scene.createEntity(marker);
    const Ray ray(glm::vec3(0.0f), glm::vec3(100.0f, 0.0f, 0.0f));
    std::vector<Entity*> candidates;
    scene.getEntitiesOnRay(ray, candidates);
    // Proves that the marker really is offered as a candidate. This has to come before the hull is
    // made, which would be on the ray as well.
    ASSERT_EQ(candidates, std::vector<Entity*>{inTheWay});
    Entity* hull = makeBody(scene, planOf({{0, 0, 0}}), WithTree | WithSphere, placedAt({10.0f, 0.0f, 0.0f}));

    glm::vec3 point(-1.0f);
    Entity* hit = nullptr;
    ASSERT_TRUE(scene.intersectRay(ray, point, hit));
    EXPECT_EQ(hit, hull);
    EXPECT_FLOAT_EQ(point.x, 9.5f);
    hit = nullptr;
    // The form with an ignored index takes its own way through the candidates, so it must skip the
    // marker too.
    ASSERT_TRUE(scene.intersectRay(-1, ray, point, hit));
    EXPECT_EQ(hit, hull);
    EXPECT_FLOAT_EQ(point.x, 9.5f);
}
