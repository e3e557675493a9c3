// The statistics of cp::Weapons: read-only walks over the weapon list.
#include "Components/Weapons.h"
#include "Game/Weapon.h"
#include "Scene/Projectile.h"

#include <algorithm>
#include <limits>

namespace cp
{

namespace weaponsStatistics
{

// The bare number of one component of the weapon's shot; turning it into a rate is left to the
// callers.
float shotNumber(const Weapon& weapon, ShotComponentType type)
{
    return weapon.shot.getShot().getComponent(type).number;
}

constexpr float infinity = std::numeric_limits<float>::infinity();

} // namespace weaponsStatistics

// An empty list gives 0. The template is defined here and not in the header, so a call from
// another source file would not link.
template <typename Value> float Weapons::sumOverWeapons(Value value) const
{
    float sum = 0.0f;
    for (const Weapon& weapon : weapons)
        sum += value(weapon);
    return sum;
}

float Weapons::getDps() const
{
    return sumOverWeapons([](const Weapon& weapon) { return weapon.dps(); });
}

float Weapons::getTotalFireRate() const
{
    return sumOverWeapons([](const Weapon& weapon) { return 1.0f / weapon.fireDelay; });
}

// With fire delays of 0.5 and 0.25 the rate is 1 / 0.5 = 2 when the weapons fire together, and 2 +
// 4 = 6 when they take turns.
float Weapons::getFireRate() const
{
    if (!simultaneousShooting)
        return getTotalFireRate();
    return weapons.empty() ? 0.0f : 1.0f / weapons.front().fireDelay;
}

float Weapons::getShotsPerSecond() const
{
    return sumOverWeapons([](const Weapon& weapon) { return float(weapon.shots) / weapon.fireDelay; });
}

float Weapons::getReach() const
{
    float reach = 0.0f;
    for (const Weapon& weapon : weapons)
        reach = std::max(reach, weapon.reach);
    return reach;
}

// The search starts at Petty, which is therefore the answer for an empty list.
Rarity Weapons::getRarity() const
{
    Rarity highest(RarityType::Petty);
    for (const Weapon& weapon : weapons)
        highest = std::max(highest, weapon.rarity);
    return highest;
}

Material Weapons::getMaterial() const
{
    Material highest;
    for (const Weapon& weapon : weapons)
        highest = std::max(highest, weapon.material);
    return highest;
}

// any_of is false for an empty list, so without weapons both this and isUnarmed are false.
bool Weapons::isArmed() const
{
    return std::any_of(weapons.begin(), weapons.end(), [](const Weapon& weapon) { return weapon.isArmed(); });
}

bool Weapons::isUnarmed() const
{
    return std::any_of(weapons.begin(), weapons.end(), [](const Weapon& weapon) { return weapon.isUnarmed(); });
}

// Counts from zero heat, not from the current heat. With a total rate of 4, heatPerShot 0.5 and
// coolingRate 1 the heat rises by 4 x 0.5 - 1 = 1 per second, so a maxHeat of 10 lasts 10 s. If
// cooling keeps up, the increase is zero or negative and the division would give no meaningful
// time.
float Weapons::getTimeUntilOverheated() const
{
    if (coolingType != 0)
        return weaponsStatistics::infinity;
    const float heatIncrease = getTotalFireRate() * heatPerShot - coolingRate;
    return heatIncrease > 0.0f ? maxHeat / heatIncrease : weaponsStatistics::infinity;
}

// Cooling from maxHeat down to zero, which is longer than the wait until overheated weapons
// resume: maxHeat 10 at coolingRate 2 gives 5 s, while 15 % is reached after 4.25 s.
float Weapons::getCoolingTime() const
{
    return coolingType == 0 ? maxHeat / coolingRate : 0.0f;
}

// The price climbs with the heat already built up: heatPerShot 0.1 at heat 0.4 costs 0.5 x 1e6 =
// 500000.
float Weapons::getEnergyPerShot() const
{
    return (heatPerShot + heat) * energyPerHeat;
}

float Weapons::getEnergyPerSecond() const
{
    return paysWithEnergy() ? getTotalFireRate() * heatPerShot : 0.0f;
}

float Weapons::getEnergyIncreasePerSecond() const
{
    return paysWithEnergy() ? getTotalFireRate() * heatPerShot - coolingRate : 0.0f;
}

// Calling front() on an empty vector is undefined, hence the guard here and in the other getters
// that read the first weapon.
float Weapons::getDamage() const
{
    return weapons.empty() ? 0.0f : weaponsStatistics::shotNumber(weapons.front(), ShotComponentType::Damage);
}

float Weapons::getHullDamageMultiplier() const
{
    if (weapons.empty())
        return 0.0f;
    return weaponsStatistics::shotNumber(weapons.front(), ShotComponentType::HullDamageMultiplier);
}

float Weapons::getShieldDamageMultiplier() const
{
    if (weapons.empty())
        return 0.0f;
    return weaponsStatistics::shotNumber(weapons.front(), ShotComponentType::ShieldDamageMultiplier);
}

int Weapons::getShotsPerSalvo() const
{
    return weapons.empty() ? 0 : weapons.front().shots;
}

float Weapons::getShieldPenetration() const
{
    return weapons.empty() ? 0.0f : weapons.front().shieldPenetration;
}

bool Weapons::isContinuous() const
{
    return !weapons.empty() && weapons.front().continuous;
}

std::string Weapons::getWeaponIcon() const
{
    return weapons.empty() ? std::string() : weapons.front().icon;
}

std::string Weapons::getFirstWeaponName() const
{
    return weapons.empty() ? std::string() : weapons.front().name;
}

std::string Weapons::getWeaponPrefix() const
{
    return weapons.empty() ? std::string() : weapons.front().prefix;
}

float Weapons::getHullRepairPerSecond() const
{
    return sumOverWeapons(
        [](const Weapon& weapon)
        { return weaponsStatistics::shotNumber(weapon, ShotComponentType::HullRepair) / weapon.fireDelay; });
}

float Weapons::getShieldRepairPerSecond() const
{
    return sumOverWeapons(
        [](const Weapon& weapon)
        { return weaponsStatistics::shotNumber(weapon, ShotComponentType::ShieldRepair) / weapon.fireDelay; });
}

float Weapons::getSelfForce() const
{
    return sumOverWeapons([](const Weapon& weapon)
                          { return weaponsStatistics::shotNumber(weapon, ShotComponentType::SelfForce); });
}

float Weapons::getOtherForce() const
{
    return sumOverWeapons([](const Weapon& weapon)
                          { return weaponsStatistics::shotNumber(weapon, ShotComponentType::OtherForce); });
}

// An efficiency of 0.5 at 3 shots per second and one of 0.1 at 1 shot per second give (1.5 + 0.1)
// / 4 = 0.4.
float Weapons::getMiningEfficiency() const
{
    float weighted = 0.0f;
    float weights = 0.0f;
    for (const Weapon& weapon : weapons)
    {
        const float shotsPerSecond = float(weapon.shots) / weapon.fireDelay;
        weighted += weaponsStatistics::shotNumber(weapon, ShotComponentType::MiningEfficiency) * shotsPerSecond;
        weights += shotsPerSecond;
    }
    // The weights add up to 0 for an empty list or when no weapon has shots; dividing then would
    // give NaN.
    return weights == 0.0f ? 0.0f : weighted / weights;
}

float Weapons::getProjectileSpeed() const
{
    if (weapons.empty())
        return 0.0f;
    float sum = 0.0f;
    for (const Weapon& weapon : weapons)
    {
        const Projectile* projectile = weapon.shot.getProjectile();
        // A single weapon without a projectile decides the result, and the sum gathered so far is
        // dropped.
        if (projectile == nullptr)
            return weaponsStatistics::infinity;
        sum += projectile->velocity;
    }
    return sum / float(weapons.size());
}

int Weapons::getNumVisibleWeapons() const
{
    return int(
        std::count_if(weapons.begin(), weapons.end(), [](const Weapon& weapon) { return weapon.appearance != -1; }));
}

bool Weapons::hasTargetingShots() const
{
    return std::any_of(weapons.begin(), weapons.end(),
                       [](const Weapon& weapon)
                       {
                           const Projectile* projectile = weapon.shot.getProjectile();
                           // The null test must come first, because a beam has no projectile whose
                           // target could be read; beams therefore do not count.
                           return projectile != nullptr && projectile->target != 0;
                       });
}

} // namespace cp
