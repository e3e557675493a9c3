/*
 * Checks that a turret's shots push the craft that carries it. The fixture hands shots to the
 * turret's Weapons, whose fire receivers include the recoil component, and the push shows up in
 * the parent craft's Velocity. The expected motion comes from a second craft of the same plan that
 * gets the same forces by hand.
 */
#include "Components/RecoilApplyer.h"

#include "Components/ComponentFactory.h"
#include "CraftTesting.h"
#include "TurretTesting.h"

#include <gtest/gtest.h>
#include <memory>
#include <typeinfo>

namespace
{

// A craft with physics and children, and a turret on it with a recoil
// component, placed away from the craft's centre.
struct RecoilCraft
{
    explicit RecoilCraft(bool parentPhysics = true)
    {
        CraftParts parts;
        parts.physics = parentPhysics;
        EntityDescriptor craftParts = craftDescriptor(chainPlan(2), parts);
        craftParts.addComponent(cp::Children());
        craft = scene.createEntity(craftParts);
        EntityDescriptor turretParts = handBuiltTurret(craft->getIndex(), TurretParts());
        turretParts.addComponent(cp::RecoilApplyer());
        turret = scene.createEntity(turretParts);
        // Off the centre, so that a push can turn the craft as well as move it.
        turret->get<cp::Position>().setTranslation(glm::dvec3(0.5, 2, 0));
        shot.direction = glm::vec3(0, 0, 1);
    }

    // Every shot of a salvo reaches the fire receivers on its own.
    void fireSalvo(int shots, float recoil)
    {
        // A reference into the component, so the recoil set here belongs to the turret's own
        // weapon.
        Weapon& weapon = turret->get<cp::Weapons>().getWeapons().front();
        weapon.recoil = recoil;
        for (int i = 0; i < shots; ++i)
            turret->get<cp::Weapons>().onShotFired(weapon, shot);
    }

    TestScene scene;
    Entity* craft = nullptr;
    Entity* turret = nullptr;
    Projectile shot;
};

} // namespace

TEST(RecoilApplyer, EachShotPushesTheParentAgainstTheShot)
{
    RecoilCraft fired;
    fired.fireSalvo(3, 5.0f);

    Craft twin(chainPlan(2));
    // Three single pushes of 5 against the shot's +z, at the turret's place, not one of 15: the
    // results are compared exactly, so the sums must be built in the same steps.
    for (int i = 0; i < 3; ++i)
        twin.physics().applyForce(glm::dvec3(0.5, 2, 0), glm::vec3(0, 0, -1), 5.0);
    const glm::dvec3 pushed = fired.craft->get<cp::Velocity>().getVelocity();
    EXPECT_LT(pushed.z, 0.0);
    EXPECT_EQ(pushed, twin.velocity().getVelocity());
    EXPECT_EQ(fired.craft->get<cp::Velocity>().getAngularVelocity(), twin.velocity().getAngularVelocity());
}

TEST(RecoilApplyer, NoRecoilOrNoPhysicsPushesNothing)
{
    RecoilCraft gentle;
    gentle.fireSalvo(3, 0.0f);
    EXPECT_EQ(gentle.craft->get<cp::Velocity>().getVelocity(), glm::dvec3(0.0));

    // The craft keeps its Velocity but has no Physics, so even a recoil of 5 has nothing to act
    // through.
    RecoilCraft withoutPhysics(false);
    withoutPhysics.fireSalvo(3, 5.0f);
    EXPECT_EQ(withoutPhysics.craft->get<cp::Velocity>().getVelocity(), glm::dvec3(0.0));
}

TEST(RecoilApplyer, AnEntityWithoutPhysicsOrParentGetsNoRecoil)
{
    TestScene scene;
    EntityDescriptor loose;
    loose.addComponent(cp::Position());
    loose.addComponent(cp::Weapons());
    loose.addComponent(cp::RecoilApplyer());
    Entity* entity = scene.createEntity(loose);
    // The entity has weapons, yet without a parent the component does not register for their
    // shots.
    EXPECT_TRUE(entity->get<cp::Weapons>().fireReceivers.empty());

    const std::unique_ptr<cp::BaseComponent> clone(entity->get<cp::RecoilApplyer>().clone());
    EXPECT_EQ(clone->getEntity(), nullptr);
    EXPECT_EQ(clone->getType(), 504);
    // The factory must build the same class from the number that getType() reports.
    const std::unique_ptr<cp::BaseComponent> made(cp::createComponent(504));
    EXPECT_EQ(typeid(*made), typeid(cp::RecoilApplyer));
}
