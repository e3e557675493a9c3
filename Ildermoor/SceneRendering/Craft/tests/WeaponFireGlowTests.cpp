/*
 * Checks that a projectile shot makes a scene light three glows at the muzzle, and that a beam
 * shot makes none. A turret is created from a descriptor, its weapons are fired directly, and the
 * calls the fake scene recorded are compared as text. Random sizes are predicted by a second
 * generator with the same seed, which must be advanced in step with the shots.
 */
#include "Components/Entity.h"
#include "Components/EntityDescriptor.h"
#include "Components/EntityType.h"
#include "Components/Weapons.h"
#include "Ildermoor/SceneRendering/tests/FakeClientScene.h"
#include "Ildermoor/SceneRendering/Craft/WeaponFireGlow.h"
#include "Ildermoor/SceneRendering/tests/WeaponMeshTesting.h"
#include "Scene/FakeScene.h"
#include "Utilities/Random.h"
#include "Utilities/Seed.h"
#include "Utilities/ValueText.h"

#include <glm/vec3.hpp>
#include <gtest/gtest.h>
#include <ios>
#include <sstream>
#include <string>
#include <vector>

namespace
{

constexpr int fireGlowTurretType = 4;

// A turret entity with a projectile weapon (first) and a beam weapon, and the glow.
EntityDescriptor glowingTurret()
{
    EntityDescriptor descriptor;
    descriptor.index = 7;
    descriptor.addComponent(cp::EntityType(fireGlowTurretType, nullptr));
    cp::Weapons weapons;
    // The order matters: the tests fetch the projectile weapon as number 0 and the beam weapon as
    // number 1.
    weapons.addWeapon(weaponMeshTesting::weaponOf(0, 1));
    weapons.addWeapon(weaponMeshTesting::weaponOf(1, 1));
    descriptor.addComponent(weapons);
    descriptor.addComponent(cp::WeaponFireGlow());
    return descriptor;
}

// Has to match the scene's recorded text character by character: upper-case hex digits, without
// padding.
std::string fireGlowLine(const glm::vec3& position, float size, const Color& color)
{
    std::ostringstream hex;
    hex << "#" << std::hex << std::uppercase << color.toInt();
    return "glow " + ut::toString(position) + " " + ut::toString(size) + " " + hex.str();
}

} // namespace

TEST(WeaponFireGlow, AProjectileShotLightsThreeGlowsInItsColourABeamNone)
{
    FakeClientScene scene;
    Entity* turret = scene.createEntity(glowingTurret());
    cp::Weapons& weapons = turret->get<cp::Weapons>();
    // Creating the entity has already hooked the glow up to the weapons, exactly once; a second
    // receiver would double the glows.
    EXPECT_EQ(weapons.fireReceivers.size(), 1u);
    Weapon& gun = weapons.getWeapons()[0];
    Weapon& laser = weapons.getWeapons()[1];
    const glm::vec3 muzzle(1.0f, 2.0f, 3.0f);

    // Seeded after the entity exists, so numbers drawn during its creation don't matter.
    threadRandom().setSeed(Seed(41));
    Random twin(Seed(41));
    gun.fireShot(muzzle, {0, 0, 1});
    laser.fireShot(muzzle, {0, 0, 1});

    // The shot's shield penetration draws first.
    twin.next();
    const float x = twin.getFloat(0.8f, 1.2f);
    EXPECT_GE(x, 0.8f);
    EXPECT_LT(x, 1.2f);
    const Color color = weaponMeshTesting::projectileColor;
    // One random number serves all three glows: if x is 1.0, the sizes are 1.0, 0.5 and 0.25.
    EXPECT_EQ(scene.calls, (std::vector<std::string>{
                               fireGlowLine(muzzle, x, color),
                               fireGlowLine(muzzle, 0.5f * x, color),
                               fireGlowLine(muzzle, 0.25f * x, color),
                           }));
    // The beam's shot drew its penetration only.
    twin.next();
    // Equal next numbers show that both generators have advanced equally far: two draws for the
    // gun and one for the beam. An extra draw by the glow would put them out of step.
    EXPECT_EQ(threadRandom().next(), twin.next());
}

TEST(WeaponFireGlow, ASceneThatShowsNoGameGetsNoGlow)
{
    FakeScene scene;
    Entity* turret = scene.createEntity(glowingTurret());
    threadRandom().setSeed(Seed(42));
    Random twin(Seed(42));

    turret->get<cp::Weapons>().getWeapons()[0].fireShot({0, 0, 0}, {0, 0, 1});

    // Skips the penetration draw, the only number this shot may use.
    twin.next();
    EXPECT_EQ(threadRandom().next(), twin.next()) << "no size was drawn";
}
