// What a generated turret says about itself and the changes behind it: its
// heat or energy model, the random bonuses of its weapon kind and rarity, and
// the description lines that list them in the turret's tooltip.
//
// Units: seconds for cooling and shooting times, energy per second for the
// energy model. Shown numbers are percentages computed in single precision
// and truncated toward zero; "%+i" always shows the sign.
//
// Description lines in list order: "Overheats" or "Consumes Energy" (front,
// at most once), the kind's own line of the turret generator, the bonus lines
// in ascending bonus id, "Tech Level: <n>" last.
//
// Draws of addBonuses, in order (Random.h counts the raw values): B while
// building the candidate list of the Chaingun, Laser, Mining Laser and
// Lightning Gun; n = I(0, r1 / 2 + 1) with r1 the first weapon's rarity; the
// index draws I(0, size - 1) until n distinct bonuses are chosen (none when n
// is not below the list's size); T(simultaneous shooting chance), also for
// chance 0; u = U(0, r / 5) with r the template's rarity; then per applied
// bonus: 1 draws U(10, 15) and U(0.01, 0.02), 13 draws U(2, 3), the others
// nothing.
//
// Never throws for a template with at least one weapon; a template without
// weapons ends up with infinite or NaN heat values but no failure.
//
// Threads: as the template and the Random; no lock.
#pragma once

#include <cstdint>
#include <vector>

class Random;
class TurretTemplate;

enum class TurretBonus : int32_t
{
    Damage = 0,
    EnergyDamage = 1,
    OverheatingDamage = 2,
    FireRate = 3,
    Range = 4,
    HullDamage = 5,
    ShieldDamage = 6,
    MiningEfficiency = 7,
    ShieldPenetration = 8,
    FasterCooling = 9,
    LongerShooting = 10,
    LessEnergy = 11,
    SlowerEnergyIncrease = 12,
    BurstFire = 13,
};

// Overheats after shootingTime seconds of continuous fire and cools down
// completely in coolingTime seconds: max heat 10, cooling type 0.
void setOverheating(TurretTemplate& turret, float coolingTime, float shootingTime);
// Pays energyPerSecond while firing, rising by energyIncreasePerSecond:
// max heat 0, cooling type 1.
void setEnergyConsumption(TurretTemplate& turret, float energyPerSecond, float energyIncreasePerSecond);
// setEnergyConsumption, then cooling type 2 (energy drawn while firing).
void setContinuousEnergyConsumption(TurretTemplate& turret, float energyPerSecond, float energyIncreasePerSecond);

// Draws and applies the bonuses of the weapon kind, then appends the tech
// level line. An unknown kind has no candidates but still draws n, the
// simultaneous shooting test and u.
void addBonuses(Random& random, TurretTemplate& turret, int techLevel, int weaponType);

// The candidate bonuses of a weapon kind in list order; draws B for the kinds
// whose first candidate is Damage or OverheatingDamage.
std::vector<TurretBonus> turretBonusCandidates(Random& random, int weaponType);
// 0.15 Plasma Gun, 0.5 Rocket Launcher and Cannon, 0.25 Railgun, else 0.
float simultaneousShootingChance(int weaponType);

// One bonus with its effect and line, for a strength u (between 0 and the
// template's rarity / 5). Only EnergyDamage and BurstFire draw.
void applyTurretBonus(Random& random, TurretTemplate& turret, TurretBonus bonus, float u);

// The bonuses one at a time, each appending its line.
namespace turretBonus
{
void addDamage(TurretTemplate& turret, float u);
// Energy weapons: more damage, energy consumed while firing, and a
// harmless companion beam beside each beam weapon.
void addEnergyDamage(Random& random, TurretTemplate& turret, float u);
void addOverheatingDamage(TurretTemplate& turret, float u);
void addFireRate(TurretTemplate& turret, float u);
void addRange(TurretTemplate& turret, float u);
void addHullDamage(TurretTemplate& turret, float u);
void addShieldDamage(TurretTemplate& turret, float u);
void addMiningEfficiency(TurretTemplate& turret, float u);
void addShieldPenetration(TurretTemplate& turret, float u);
void addFasterCooling(TurretTemplate& turret, float u);
void addLongerShooting(TurretTemplate& turret, float u);
void addLessEnergy(TurretTemplate& turret, float u);
void addSlowerEnergyIncrease(TurretTemplate& turret, float u);
// Short bursts of at least 6 salvos a second for one second, then a
// cool-down; the u of the table plays no part.
void addBurstFire(Random& random, TurretTemplate& turret);
} // namespace turretBonus
