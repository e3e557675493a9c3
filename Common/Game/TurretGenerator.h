// Builds complete turret templates: size and turning speed from the damage
// per second, a crew of the weapon kind's profession, the weapon of the
// WeaponGenerator copied onto one or more barrels, its heat or energy model,
// random bonuses and the description lines (TurretBonuses.h).
//
// A template is reproduced from the seed of the caller's Random, so the draws
// below are part of the contract (notation as in WeaponGenerator.h).
// generateWithRandomRarity draws getIndex first. Then, for the kinds 0 to 9:
//   1. turning speed U(0.8, 1.2);
//   2. the barrel count: I(1, 3) Chaingun and Railgun, I(1, 2) Laser, Mining
//      Laser, Rocket Launcher and Lightning Gun, I(1, 4) Plasma Gun and
//      Cannon, I(0, 2) Bolter (1, 2 or 4 barrels), none for the Repair Beam;
//   3. the weapon's own draws;
//   4. the placement: barrelPositions (2 barrels I(0, 1) then U(0.1, 0.4),
//      3 barrels I(0, 1)); the Rocket Launcher draws B instead (one launcher
//      or two), the Repair Beam T(0.125) (a twin beam or not);
//   5. the heat or energy model: U(10, 15) then U(0.01, 0.03) for Laser,
//      Lightning Gun and Repair Beam, U(10, 15) then U(0.01, 0.1) for the
//      Plasma Gun, two U(0.8, 1.2) for Rocket Launcher, Cannon and Railgun,
//      two U(0.7, 1.5) for the Bolter;
//   6. addBonuses.
// The Force Gun: I(1, 2), the weapon, turning speed U(0.8, 1.2), the
// placement, U(1, 4) then U(0.01, 0.03), addBonuses.
//
// Before the bonuses a Mining Laser writes "+<stone multiplier × 100>% Damage
// to Stone" and a seeking Rocket Launcher "Seeker Missiles". A Force Gun
// takes size, crew and energy from its larger force, splits the forces among
// its barrels and shows a forceless companion beam beside each of them.
//
// Units: dps in damage per second, sizes in plan units (barrel positions in
// units of the turret size), turning speed as cp::Turret keeps it.
//
// Errors: generate throws std::runtime_error "weapon type <n> is unknown\n"
// for a kind outside 0 to 10, before drawing anything. Any dps, tech level,
// material and rarity give a template; a negative or NaN dps gives the
// smallest size and a crew of 0 or more, never a negative count.
//
// Threads: as the Random it holds; build one on the stack per use.
#pragma once

#include "Game/TurretTemplate.h"

#include <cstdint>
#include <glm/vec3.hpp>
#include <vector>

class Material;
class Random;
class Rarity;
class Weapon;

class TurretGenerator
{
public:
    explicit TurretGenerator(Random& random);

    TurretTemplate generate(int weaponType, float dps, int techLevel, const Material& material, const Rarity& rarity);
    // Petty and Common 32 each, Uncommon 16, Rare 8, Exceptional 4, Exotic 1;
    // never Legendary.
    TurretTemplate generateWithRandomRarity(int weaponType, float dps, int techLevel, const Material& material);

    // 3 above dps 15000, 2.5 above 5000, 2 above 1250, 1.5 above 250, 1
    // above 50, 0.5 above 10, else 0.3.
    static float turretSize(float dps);
    // 0.5 / size.
    static float baseTurningSpeed(float size);
    // int(dps × 0.0028571428 + 2) + min(8, int(dps) / 25), at least 0 (also
    // for NaN) and at most INT32_MAX.
    static int crewCount(float dps);
    // The Force Gun's size from the larger of its forces: one decimal of
    // max(0.5, 0.5 × sqrt(0.0001 × force)), halves rounded up.
    static float forceGunSize(float force);
    // int(sqrt(0.0005 × force) + 1).
    static int forceGunCrewCount(float force);

    // The barrel positions of n barrels in units of the turret size; empty
    // for a count without a layout (anything but 1 to 4).
    std::vector<glm::vec3> barrelPositions(int count);
    // Replaces the template's weapons by one copy of the weapon per barrel
    // position, each at that position times the template's size.
    void placeWeapon(TurretTemplate& turret, const Weapon& weapon, int count);

private:
    // The row of a kind 0 to 9 in the table of TurretGenerator.cpp.
    struct Kind;

    // Null for the Force Gun and for numbers without a kind.
    static const Kind* findKind(int weaponType);

    // The common steps of the kinds 0 to 9, each kind as its row says.
    TurretTemplate buildTurret(const Kind& kind, float dps, int techLevel, const Material& material,
                               const Rarity& rarity);
    TurretTemplate buildForceGun(float dps, int techLevel, const Material& material, const Rarity& rarity);
    int drawBarrelCount(const Kind& kind);
    void placeOnTurret(const Kind& kind, TurretTemplate& turret, Weapon& weapon, int barrels);
    // One launcher above the mount, or two side by side.
    void placeLaunchers(TurretTemplate& turret, Weapon& weapon);
    // Sometimes a twin that repairs the other kind, close beside the first.
    void placeRepairBeams(TurretTemplate& turret, const Weapon& weapon);
    void setHeatModel(const Kind& kind, TurretTemplate& turret, float dps);
    // The line a kind writes about itself before the bonuses.
    static void describeKind(const Kind& kind, TurretTemplate& turret, const Weapon& weapon);
    // Size, turning speed (times the kind's factor) and crew of one profession.
    TurretTemplate startTurret(float dps, float turningFactor, int profession);
    // The n copies of a projectile weapon together fire as often as one.
    static void spreadFireDelay(Weapon& weapon, int barrels);
    // The n beams of a beam weapon together deal the damage of one.
    static void spreadDamage(Weapon& weapon, int barrels);
    void setCrew(TurretTemplate& turret, int count, int profession);

    Random& random;
};
