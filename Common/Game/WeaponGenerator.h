// Builds one weapon of a kind for a damage per second, a material and a
// rarity, drawing every random quantity from the caller's Random.
//
// A weapon is reproduced from the seed of that Random, so the draws below are
// part of the contract: each happens exactly where it is listed, and a change
// of order changes every seeded weapon. Notation: U(a, b) getFloat, I(a, b)
// getInt, T(p) test, B getBool, N next (its low 32 bits become the visual
// seed); each is one raw value, except I(a, a), which draws nothing.
//
// Every builder starts from a default weapon carrying the kind's name,
// prefix, icon, sound and appearance (WeaponType.h), draws the weapon fields,
// builds a fresh shot and stores it, then finishes: g = U(0.8, 1.2), the
// material and rarity are stored and the damage becomes
// damage × (0.5 × rarity + 1) × g (a weapon without damage gets 0). Recoil
// and explosion follow from the finished damage. Units: dps per second, fire
// delay seconds, reach and lengths in plan units.
//
// Draws per builder, in order:
//   Chaingun        fire delay U, reach U, velocity U, N, size U, hue U,
//                   multi-shot, g
//   Laser           reach U, N, hue d U, outer value U, inner value U,
//                   inner hue offset U, g
//   Mining Laser    N, mining efficiency U, g
//   Plasma Gun      fire delay U, reach U, velocity U, N, shield multiplier
//                   U, size U, hue U, g
//   Rocket Launcher fire delay U, reach U, velocity U, N, seeker T, size U,
//                   hue U, multi-shot, g
//   Cannon          fire delay U, reach U, velocity U, N, size U, hue U, g
//   Railgun         fire delay U, reach U, N, block penetration I(1, 2 ×
//                   rarity + 3), hue range B, V U, S U, H U, S2 U, H2 U, g
//   Repair Beam     reach U, N, shield or hull T, repair amount U, g
//   Bolter          fire delay U, reach U, velocity U, N, hull multiplier U,
//                   size U, hue U, multi-shot, g
//   Lightning Gun   as the Laser
//   Force Gun       reach U, N, force factor U, variant I(0, 5); no g
// Multi-shot: T(0.05), and when it holds I(0, 6).
//
// Never fails: damage and forces are not clamped, so dps 0 gives a harmless
// weapon and a Petty rarity halves the damage.
//
// Threads: as the Random it holds; build on the stack per weapon.
#pragma once

#include "Game/Weapon.h"
#include "Game/WeaponType.h"

#include <cstdint>

class Random;

class WeaponGenerator
{
public:
    explicit WeaponGenerator(Random& random);

    Weapon buildChainGun(float dps, const Material& material, const Rarity& rarity);
    Weapon buildLaser(float dps, const Material& material, const Rarity& rarity);
    Weapon buildMiningLaser(float dps, const Material& material, const Rarity& rarity);
    Weapon buildPlasmaGun(float dps, const Material& material, const Rarity& rarity);
    Weapon buildRocketLauncher(float dps, const Material& material, const Rarity& rarity);
    Weapon buildCannon(float dps, const Material& material, const Rarity& rarity);
    Weapon buildRailGun(float dps, const Material& material, const Rarity& rarity);
    Weapon buildRepairBeam(float dps, const Material& material, const Rarity& rarity);
    Weapon buildBolter(float dps, const Material& material, const Rarity& rarity);
    Weapon buildLightningGun(float dps, const Material& material, const Rarity& rarity);
    Weapon buildForceGun(float dps, const Material& material, const Rarity& rarity);

private:
    // A default weapon with the kind's name, prefix, icon, sound and appearance.
    static Weapon startWeapon(WeaponType type);
    // The shot's component of that kind, added when absent.
    static void setFloat(Shot& shot, ShotComponentType type, float value);
    static void setInt(Shot& shot, ShotComponentType type, int32_t value);
    // Damage, then damage type 0, impact particles 1 and impact sound 1.
    static void setKineticComponents(Shot& shot, float damage);
    // Damage, then damage type 1 and impact particles 2.
    static void setEnergyComponents(Shot& shot, float damage);
    static int32_t rarityLevel(const Rarity& rarity);
    // The rail gun's most penetrated blocks, 2 × rarity + 3, kept in the int
    // range for any rarity.
    static int32_t mostPenetratedBlocks(const Rarity& rarity);
    static float finishedDamage(const Weapon& weapon);
    // Recoil and explosion grow with the finished damage.
    static void setRecoil(Weapon& weapon, float factor);
    static void setExplosion(Weapon& weapon);
    // The projectile lives exactly as long as it takes to fly the reach.
    static void setFlight(Projectile& projectile, const Weapon& weapon, float velocity);
    static void setBeamMotion(Beam& beam, float size, float width, float auraWidth, float speed, float acceleration);

    int32_t drawVisualSeed();
    // The warm projectile colour of the ballistic kinds.
    Color drawWarmColor();
    // Laser and Lightning Gun: outer and inner colour around hue d.
    void drawGlowColors(Beam& beam, float hue);
    // Sometimes 2, 3 or 4 shots per salvo, sharing 1.5 times the damage.
    void drawMultiShot(Weapon& weapon);
    void finish(Weapon& weapon, const Material& material, const Rarity& rarity);

    Random& random;
};
