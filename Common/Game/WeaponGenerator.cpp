/*
 * Builds random weapons, one method per kind, from a damage per second, a material and a rarity.
 * Each method starts with the kind's fixed texts, draws the figures, assembles a projectile or
 * beam and puts it into the weapon. All but the force gun then call finish, which stores the grade
 * and scales the damage; recoil and explosion are computed from that scaled damage and so come
 * after it. The draws share one generator, so adding, dropping or moving one changes the values
 * that later fields receive.
 */
#include "WeaponGenerator.h"

#include "Scene/Beam.h"
#include "Scene/Projectile.h"
#include "Utilities/ColorHSV.h"
#include "Utilities/Random.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

namespace weaponGeneration
{
// One way a force gun pushes: a factor for the target's push and for the
// firing craft's own (0: that force is absent), and its look.
struct ForceVariant
{
    // Multiplied with the computed force: 1 pushes, -1 pulls.
    float other;
    float self;
    // Turns the direction of the beam's animation: the speed becomes 4 or -4.
    float sign;
    float hue;
    // Brightness of the outer colour; the inner colour gets four times as much, so 0.1 becomes 0.4
    // and 0.125 becomes 0.5.
    float value;
    float saturation;
};

// buildForceGun draws an index from 0 to 5 into this table, so a change in the number of rows
// needs the same change there.
constexpr std::array<ForceVariant, 6> forceVariants{{
    // other, self, sign, hue, value, saturation
    {1, 0, 1, 0, 0.1f, 0.05f},       // pushes the target away
    {-1, 0, -1, 240, 0.125f, 0.2f},  // pulls the target in
    {0, 1, 1, 60, 0.1f, 0.3f},       // pushes the craft itself
    {0, -1, -1, 180, 0.1f, 0.1f},    // pulls the craft itself
    {1, 1, 1, 30, 0.1f, 0.3f},       // pushes both
    {-1, -1, -1, 210, 0.125f, 0.2f}, // pulls both
}};
} // namespace weaponGeneration

WeaponGenerator::WeaponGenerator(Random& random) : random(random)
{
}

// Order matters here: the shot must be in the weapon before drawMultiShot and finish change its
// damage, and setRecoil reads the result of both.
Weapon WeaponGenerator::buildChainGun(float dps, const Material& material, const Rarity& rarity)
{
    Weapon weapon = startWeapon(WeaponType::ChainGun);
    weapon.fireDelay = random.getFloat(0.04f, 0.2f);
    weapon.reach = random.getFloat(400.0f, 550.0f);
    const float velocity = random.getFloat(300.0f, 400.0f);
    weapon.visualSeed = drawVisualSeed();

    Projectile projectile;
    // Turns damage per second into damage per salvo: 50 at a fire delay of 0.1 seconds gives 5.
    setKineticComponents(projectile, dps * weapon.fireDelay);
    projectile.shape = 0;
    projectile.size = random.getFloat(0.05f, 0.2f);
    // Needs the reach drawn above, from which it derives the flight time.
    setFlight(projectile, weapon, velocity);
    projectile.color = drawWarmColor();
    weapon.shot.setProjectile(projectile);

    drawMultiShot(weapon);
    finish(weapon, material, rarity);
    setRecoil(weapon, 20.0f);
    return weapon;
}

Weapon WeaponGenerator::buildLaser(float dps, const Material& material, const Rarity& rarity)
{
    Weapon weapon = startWeapon(WeaponType::Laser);
    weapon.reach = random.getFloat(200.0f, 300.0f);
    weapon.fireDelay = 0.2f;
    weapon.visualSeed = drawVisualSeed();
    weapon.continuous = true;
    const float hue = random.getFloat(0.0f, 360.0f);

    Beam beam;
    // The factor equals the fire delay set above; the two must change together to keep the
    // requested damage per second.
    setEnergyComponents(beam, dps * 0.2f);
    beam.length = weapon.reach;
    // Applies to the held beam only: the weapon is continuous, so Weapon::fireShot gives the fired
    // copy shape 0.
    beam.shape = 1;
    setBeamMotion(beam, 0.0f, 0.5f, 1.0f, 4.0f, 0.0f);
    drawGlowColors(beam, hue);
    weapon.shot.setBeam(beam);

    finish(weapon, material, rarity);
    return weapon;
}

Weapon WeaponGenerator::buildMiningLaser(float dps, const Material& material, const Rarity& rarity)
{
    Weapon weapon = startWeapon(WeaponType::MiningLaser);
    weapon.fireDelay = 0.2f;
    weapon.visualSeed = drawVisualSeed();
    weapon.reach = 75.0f;
    weapon.continuous = true;

    Beam beam;
    // One fifth of a second's damage, matching the fixed fire delay.
    setFloat(beam, ShotComponentType::Damage, dps * 0.2f);
    setInt(beam, ShotComponentType::DamageType, 1);
    // Records the material's tier in the shot itself, besides the material that finish stores in
    // the weapon.
    setInt(beam, ShotComponentType::Material, material.tier);
    setFloat(beam, ShotComponentType::StoneDamageMultiplier, 200.0f);
    setFloat(beam, ShotComponentType::ShieldDamageMultiplier, 0.0f);
    // Kept positive for the lowest grade, whose level term is negative.
    const float efficiency = random.getFloat(0.0f, 0.05f) + 0.05f * float(rarityLevel(rarity)) + 0.12f;
    // Level -1 gives 0.07 to 0.12 and level 2 gives 0.22 to 0.27. A value above 0 also makes
    // Weapon::isUnarmed report the laser as unarmed, whatever its damage. finish leaves this value
    // alone.
    setFloat(beam, ShotComponentType::MiningEfficiency, std::fabs(efficiency));
    setInt(beam, ShotComponentType::ImpactParticles, 2);
    beam.length = weapon.reach;
    beam.shape = 1;
    setBeamMotion(beam, 0.0f, 0.5f, 1.0f, 4.0f, 0.0f);
    beam.outerColor = Color(0.1f, 0.1f, 0.1f);
    beam.innerColor = material.getColor() * 0.5f;
    weapon.shot.setBeam(beam);

    finish(weapon, material, rarity);
    return weapon;
}

Weapon WeaponGenerator::buildPlasmaGun(float dps, const Material& material, const Rarity& rarity)
{
    Weapon weapon = startWeapon(WeaponType::PlasmaGun);
    weapon.fireDelay = random.getFloat(0.15f, 0.4f);
    weapon.reach = random.getFloat(300.0f, 500.0f);
    const float velocity = random.getFloat(200.0f, 300.0f);
    weapon.visualSeed = drawVisualSeed();

    Projectile projectile;
    setEnergyComponents(projectile, dps * weapon.fireDelay);
    // Added here because setEnergyComponents sets no impact sound.
    setInt(projectile, ShotComponentType::ImpactSound, 1);
    // Grows with the rarity: level -1 gives 1.0 to 1.2, level 2 gives 1.9 to 2.1.
    setFloat(projectile, ShotComponentType::ShieldDamageMultiplier,
             0.3f * float(rarityLevel(rarity)) + 1.3f + random.getFloat(0.0f, 0.2f));
    projectile.shape = 1;
    projectile.size = random.getFloat(0.4f, 0.8f);
    setFlight(projectile, weapon, velocity);
    projectile.color = ColorHSV(random.getFloat(0.0f, 360.0f), 0.7f, 1.0f);
    weapon.shot.setProjectile(projectile);

    finish(weapon, material, rarity);
    setRecoil(weapon, 5.0f);
    return weapon;
}

Weapon WeaponGenerator::buildRocketLauncher(float dps, const Material& material, const Rarity& rarity)
{
    Weapon weapon = startWeapon(WeaponType::RocketLauncher);
    weapon.fireDelay = random.getFloat(0.5f, 1.5f);
    weapon.reach = random.getFloat(500.0f, 700.0f);
    const float velocity = random.getFloat(30.0f, 50.0f);
    weapon.visualSeed = drawVisualSeed();
    // One launcher in eight is a seeker, whose rockets take the craft's selected object as target
    // when fired.
    weapon.seeker = random.test(0.125f);

    Projectile projectile;
    setKineticComponents(projectile, dps * weapon.fireDelay);
    projectile.shape = 2;
    projectile.size = random.getFloat(0.4f, 0.8f);
    // The low velocity makes for long flights: reach 600 at velocity 40 gives a flight time of 15.
    setFlight(projectile, weapon, velocity);
    projectile.color = drawWarmColor();
    weapon.shot.setProjectile(projectile);

    // Splits the damage before finish scales it, so recoil and explosion below are those of a
    // single rocket.
    drawMultiShot(weapon);
    finish(weapon, material, rarity);
    setRecoil(weapon, 2.0f);
    // Must follow finish, since the explosion value is derived from the final damage.
    setExplosion(weapon);
    return weapon;
}

Weapon WeaponGenerator::buildCannon(float dps, const Material& material, const Rarity& rarity)
{
    Weapon weapon = startWeapon(WeaponType::Cannon);
    weapon.fireDelay = random.getFloat(1.0f, 2.5f);
    weapon.reach = random.getFloat(500.0f, 900.0f);
    const float velocity = random.getFloat(300.0f, 400.0f);
    weapon.visualSeed = drawVisualSeed();

    Projectile projectile;
    // The long fire delay makes single hits heavy: 50 damage per second at a delay of 2 seconds
    // gives 100 per shot before finish.
    setKineticComponents(projectile, dps * weapon.fireDelay);
    projectile.shape = 0;
    projectile.size = random.getFloat(0.6f, 1.5f);
    setFlight(projectile, weapon, velocity);
    projectile.color = drawWarmColor();
    weapon.shot.setProjectile(projectile);

    finish(weapon, material, rarity);
    setRecoil(weapon, 20.0f);
    // Like the recoil, taken from the damage after the rarity and the random variation have been
    // applied.
    setExplosion(weapon);
    return weapon;
}

Weapon WeaponGenerator::buildRailGun(float dps, const Material& material, const Rarity& rarity)
{
    Weapon weapon = startWeapon(WeaponType::RailGun);
    weapon.fireDelay = random.getFloat(1.0f, 2.5f);
    weapon.reach = random.getFloat(400.0f, 600.0f);
    weapon.visualSeed = drawVisualSeed();

    Beam beam;
    setKineticComponents(beam, dps * weapon.fireDelay);
    // The upper bound follows the rarity: level -1 allows exactly 1 block, level 0 up to 3, level
    // 2 up to 7.
    setInt(beam, ShotComponentType::BlockPenetration, random.getInt(1, mostPenetratedBlocks(rarity)));
    const bool warm = random.getBool();
    // Both colours draw their hue from the same range, so a beam is either warm (10 to 60) or cold
    // (180 to 260) throughout.
    const float lowestHue = warm ? 10.0f : 180.0f;
    const float highestHue = warm ? 60.0f : 260.0f;
    // Each draw has a statement of its own because C++ does not fix the order in which function
    // arguments are evaluated; drawn inside the colour calls, the values could land in different
    // places from one compiler to another.
    const float outerValue = random.getFloat(0.1f, 0.5f);
    const float outerSaturation = random.getFloat(0.5f, 1.0f);
    const float outerHue = random.getFloat(lowestHue, highestHue);
    const float innerSaturation = random.getFloat(0.1f, 0.5f);
    const float innerHue = random.getFloat(lowestHue, highestHue);
    beam.length = weapon.reach;
    beam.shape = 1;
    // The only beam here with an animation acceleration other than 0.
    setBeamMotion(beam, 0.0f, 1.0f, 3.0f, 1.0f, -2.0f);
    beam.outerColor = ColorHSV(outerHue, outerSaturation, outerValue);
    beam.innerColor = ColorHSV(innerHue, innerSaturation, 1.0f);
    weapon.shot.setBeam(beam);

    finish(weapon, material, rarity);
    setRecoil(weapon, 10.0f);
    return weapon;
}

Weapon WeaponGenerator::buildRepairBeam(float dps, const Material& material, const Rarity& rarity)
{
    Weapon weapon = startWeapon(WeaponType::RepairBeam);
    weapon.reach = random.getFloat(200.0f, 300.0f);
    weapon.fireDelay = 0.2f;
    weapon.visualSeed = drawVisualSeed();
    weapon.continuous = true;

    Beam beam;
    setInt(beam, ShotComponentType::DamageType, 1);
    setInt(beam, ShotComponentType::ImpactParticles, 2);
    // An even chance decides between shield and hull repair; a beam never gets both.
    if (random.test(0.5f))
    {
        // With 100 per second the amount per shot is 20, varied to between 18 and 22. Unlike
        // damage it does not depend on the rarity.
        setFloat(beam, ShotComponentType::ShieldRepair, dps * 0.2f * random.getFloat(0.9f, 1.1f));
        beam.outerColor = Color(0.1f, 0.2f, 0.4f);
        beam.innerColor = Color(0.2f, 0.4f, 0.9f);
    }
    else
    {
        setFloat(beam, ShotComponentType::HullRepair, dps * 0.2f * random.getFloat(0.9f, 1.1f));
        beam.outerColor = Color(0.0f, 1.0f, 0.0f) * 0.5f;
        beam.innerColor = Color(1.0f, 1.0f, 1.0f);
    }
    beam.length = weapon.reach;
    // Overridden by shape 0 in the fired copy, as the weapon is continuous.
    beam.shape = 3;
    setBeamMotion(beam, 2.0f, 0.5f, 1.0f, 4.0f, 0.0f);
    weapon.shot.setBeam(beam);

    // Only the (absent, so zero) damage is scaled; the repair amounts stay.
    finish(weapon, material, rarity);
    return weapon;
}

Weapon WeaponGenerator::buildBolter(float dps, const Material& material, const Rarity& rarity)
{
    Weapon weapon = startWeapon(WeaponType::Bolter);
    weapon.fireDelay = random.getFloat(0.2f, 0.5f);
    weapon.reach = random.getFloat(400.0f, 650.0f);
    const float velocity = random.getFloat(300.0f, 400.0f);
    weapon.visualSeed = drawVisualSeed();

    Projectile projectile;
    // The same four components as in setKineticComponents, with a hull multiplier added.
    setFloat(projectile, ShotComponentType::Damage, dps * weapon.fireDelay);
    setInt(projectile, ShotComponentType::DamageType, 0);
    // Level -1 gives 1.0 to 1.2, level 2 gives 1.6 to 1.8.
    setFloat(projectile, ShotComponentType::HullDamageMultiplier,
             0.2f * float(rarityLevel(rarity)) + 1.2f + random.getFloat(0.0f, 0.2f));
    setInt(projectile, ShotComponentType::ImpactParticles, 1);
    setInt(projectile, ShotComponentType::ImpactSound, 1);
    projectile.shape = 0;
    projectile.size = random.getFloat(0.15f, 0.25f);
    setFlight(projectile, weapon, velocity);
    projectile.color = drawWarmColor();
    weapon.shot.setProjectile(projectile);

    drawMultiShot(weapon);
    finish(weapon, material, rarity);
    setRecoil(weapon, 20.0f);
    return weapon;
}

Weapon WeaponGenerator::buildLightningGun(float dps, const Material& material, const Rarity& rarity)
{
    Weapon weapon = startWeapon(WeaponType::LightningGun);
    weapon.reach = random.getFloat(150.0f, 200.0f);
    weapon.fireDelay = 0.2f;
    weapon.visualSeed = drawVisualSeed();
    weapon.continuous = true;
    const float hue = random.getFloat(0.0f, 360.0f);

    Beam beam;
    // The factor is 0.3 although the gun fires every 0.2 seconds, so it gets 1.5 times the
    // requested damage per second: 100 becomes 30 per shot, or 150 per second, before finish.
    setEnergyComponents(beam, dps * 0.3f);
    setFloat(beam, ShotComponentType::StoneDamageMultiplier, 0.0f);
    beam.length = weapon.reach;
    beam.shape = 2;
    setBeamMotion(beam, 5.0f, 0.5f, 1.0f, 4.0f, 0.0f);
    drawGlowColors(beam, hue);
    weapon.shot.setBeam(beam);

    finish(weapon, material, rarity);
    return weapon;
}

Weapon WeaponGenerator::buildForceGun(float dps, const Material& material, const Rarity& rarity)
{
    Weapon weapon = startWeapon(WeaponType::ForceGun);
    weapon.reach = random.getFloat(150.0f, 200.0f);
    weapon.fireDelay = 0.2f;
    weapon.visualSeed = drawVisualSeed();
    weapon.continuous = true;
    // A force gun deals no damage, so nothing is left to finish.
    weapon.material = material;
    // Material and rarity are set by hand because finish, which does so for the other kinds, is
    // not called; its draw for the variation is left out as well.
    weapon.rarity = rarity;
    const double strength = material.strengthFactor();
    // The rarity adds whole steps and the material counts squared. Level 1, a draw of 0.5 and a
    // strength factor of 2 give 2.5 * 4 = 10. The added 1 keeps the sum at 0.5 or more for level
    // -1.
    const double force = (double(random.getFloat(0.5f, 1.0f)) + rarityLevel(rarity) + 1) * strength * strength;

    Beam beam;
    setInt(beam, ShotComponentType::ImpactParticles, 2);
    beam.length = weapon.reach;
    const weaponGeneration::ForceVariant& variant = weaponGeneration::forceVariants[size_t(random.getInt(0, 5))];
    // A factor of 0 leaves the component out altogether; a component with value 0 would make the
    // weapon compare as different in Weapon::propertiesEqual.
    if (variant.other != 0.0f)
        setFloat(beam, ShotComponentType::OtherForce, float(variant.other * force * dps));
    if (variant.self != 0.0f)
        setFloat(beam, ShotComponentType::SelfForce, float(variant.self * force * dps));
    beam.shape = 1;
    setBeamMotion(beam, 0.0f, 0.5f, 1.0f, 4.0f * variant.sign, 0.0f);
    beam.outerColor = ColorHSV(variant.hue, 1.0f, variant.value);
    beam.innerColor = ColorHSV(variant.hue, variant.saturation, 4.0f * variant.value);
    weapon.shot.setBeam(beam);
    return weapon;
}

int32_t WeaponGenerator::drawVisualSeed()
{
    // Keeps the low 32 bits of the draw, so about half of the seeds come out negative.
    return static_cast<int32_t>(static_cast<uint32_t>(random.next()));
}

Color WeaponGenerator::drawWarmColor()
{
    // Hues from 10 to 60 run from red-orange to yellow.
    return ColorHSV(random.getFloat(10.0f, 60.0f), 0.7f, 1.0f);
}

void WeaponGenerator::drawGlowColors(Beam& beam, float hue)
{
    beam.outerColor = ColorHSV(hue, 1.0f, random.getFloat(0.1f, 0.3f));
    // Drawn ahead of the colour call, which draws a hue as well, so that the order of the two
    // draws is fixed.
    const float innerValue = random.getFloat(0.7f, 0.8f);
    // The inner hue lies up to 120 degrees to either side of the outer one. With hues of 0 to 360
    // the sum runs from -120 to 480 and is passed on without being wrapped.
    beam.innerColor = ColorHSV(random.getFloat(-120.0f, 120.0f) + hue, 0.3f, innerValue);
}

// Needs a shot that already has its damage, and has to run before finish and setRecoil.
void WeaponGenerator::drawMultiShot(Weapon& weapon)
{
    // Nineteen weapons in twenty keep their single shot, and then no second draw is made.
    if (!random.test(0.05f))
        return;
    const int32_t draw = random.getInt(0, 6);
    // Of the seven equally likely draws, 0 to 4 give two shots, 5 gives three and 6 gives four.
    weapon.shots = draw == 6 ? 4 : draw == 5 ? 3 : 2;
    float& damage = weapon.shot.getShot().component(ShotComponentType::Damage).number;
    // The whole salvo deals half as much again as the single shot would: damage 10 with four shots
    // becomes 3.75 each, 15 together.
    damage = damage * 1.5f / float(weapon.shots);
}

void WeaponGenerator::finish(Weapon& weapon, const Material& material, const Rarity& rarity)
{
    // Drawn even when the shot has no damage, as with the repair beam, so the generator advances
    // by the same step for each kind that calls finish.
    const float variation = random.getFloat(0.8f, 1.2f);
    weapon.material = material;
    weapon.rarity = rarity;
    // A reference into the held shot, so the assignment below changes the weapon itself. A shot
    // without damage gains the component here.
    float& damage = weapon.shot.getShot().component(ShotComponentType::Damage).number;
    // Level -1 halves the damage, level 0 keeps it and level 2 doubles it, before the variation.
    // Damage 10 at level 2 with a variation of 1.1 becomes 22. Calling finish twice would scale
    // twice.
    damage = float(double(damage) * (0.5 * rarityLevel(rarity) + 1.0) * double(variation));
}

// Sets the texts and the appearance only; the rest keeps the defaults of Weapon, among them one
// shot per salvo and a fire delay of 0, so each build method has to set the delay itself.
Weapon WeaponGenerator::startWeapon(WeaponType type)
{
    const WeaponTypeInfo& info = weaponTypeInfo(type);
    Weapon weapon;
    weapon.name = info.name;
    weapon.prefix = info.prefix;
    weapon.icon = info.icon;
    weapon.sound = info.sound;
    weapon.appearance = info.appearance;
    return weapon;
}

void WeaponGenerator::setFloat(Shot& shot, ShotComponentType type, float value)
{
    // component adds a missing component and returns a reference to it, so this both creates and
    // overwrites.
    shot.component(type).number = value;
}

void WeaponGenerator::setInt(Shot& shot, ShotComponentType type, int32_t value)
{
    shot.component(type).integer = value;
}

int32_t WeaponGenerator::rarityLevel(const Rarity& rarity)
{
    return static_cast<int32_t>(rarity.value);
}

// 2 * level + 3, counted in 64 bits: a level read from a table may be any
// int, and the count keeps the nearer end of the int range.
int32_t WeaponGenerator::mostPenetratedBlocks(const Rarity& rarity)
{
    // Widened before the multiplication, since 2 * level could already overflow an int.
    const int64_t count = 2 * int64_t(rarityLevel(rarity)) + 3;
    return int32_t(std::clamp<int64_t>(count, INT32_MIN, INT32_MAX));
}

// The damage of one shot, not of the salvo; it is final only once finish has run.
float WeaponGenerator::finishedDamage(const Weapon& weapon)
{
    return weapon.shot.getShot().getComponent(ShotComponentType::Damage).number;
}

void WeaponGenerator::setRecoil(Weapon& weapon, float factor)
{
    // A finished damage of 5 with factor 20 gives a recoil of 100 per shot.
    weapon.recoil = finishedDamage(weapon) * factor;
}

void WeaponGenerator::setExplosion(Weapon& weapon)
{
    // Grows with the square root: damage 20 gives 10, and four times the damage only doubles it.
    setFloat(weapon.shot.getShot(), ShotComponentType::Explosion, std::sqrt(5.0f * finishedDamage(weapon)));
}

void WeaponGenerator::setFlight(Projectile& projectile, const Weapon& weapon, float velocity)
{
    projectile.velocity = velocity;
    // Lets the projectile live just long enough to cover the reach: 500 at velocity 250 gives 2.
    // The reach must be set before the call and the velocity must not be 0.
    projectile.maxTime = weapon.reach / velocity;
}

// Five floats in a row, which the compiler cannot tell apart when swapped: size, width, aura
// width, speed, acceleration.
void WeaponGenerator::setBeamMotion(Beam& beam, float size, float width, float auraWidth, float speed,
                                    float acceleration)
{
    beam.size = size;
    beam.width = width;
    beam.auraWidth = auraWidth;
    beam.animationSpeed = speed;
    beam.animationAcceleration = acceleration;
}

// Shared by projectiles and the rail gun's beam; the damage passed in is that before drawMultiShot
// and finish.
void WeaponGenerator::setKineticComponents(Shot& shot, float damage)
{
    setFloat(shot, ShotComponentType::Damage, damage);
    setInt(shot, ShotComponentType::DamageType, 0);
    setInt(shot, ShotComponentType::ImpactParticles, 1);
    setInt(shot, ShotComponentType::ImpactSound, 1);
}

// Differs from the kinetic set in damage type and particles and sets no impact sound.
void WeaponGenerator::setEnergyComponents(Shot& shot, float damage)
{
    setFloat(shot, ShotComponentType::Damage, damage);
    setInt(shot, ShotComponentType::DamageType, 1);
    setInt(shot, ShotComponentType::ImpactParticles, 2);
}
