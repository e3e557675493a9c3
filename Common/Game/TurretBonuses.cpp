/*
 * Improves a turret with randomly drawn bonuses, changing its weapons and shared heat or energy
 * values and adding description lines that tell the player. A draw first lists the bonuses that
 * suit the weapon type, picks some of them, and then applies them one by one through a single
 * dispatcher. Bonuses work directly on the turret, so a later one reads what an earlier one wrote,
 * and their order matters. Overheating and energy use are two readings of the same four fields,
 * which is why each model is written as a whole by one function.
 */
#include "TurretBonuses.h"

#include "Components/Weapons.h"
#include "Game/TurretTemplate.h"
#include "Game/Weapon.h"
#include "Game/WeaponType.h"
#include "Scene/Beam.h"
#include "Utilities/Format.h"
#include "Utilities/Random.h"
#include "Utilities/SaturatingTruncation.h"

#include <algorithm>
#include <set>
#include <string>

namespace turret_bonus_parts
{

constexpr const char* overheatsLine = "Overheats";
constexpr const char* consumesEnergyLine = "Consumes Energy";

// Percentages are shown as whole numbers cut toward zero; a value beyond the
// int range (a rarity far outside the grades) keeps the nearer end.
int shownNumber(float value)
{
    return saturatingTruncation<int>(double(value));
}

// The heat and energy models may be written several times for one turret, so the search keeps
// their line from being repeated.
void insertFrontOnce(std::vector<std::string>& lines, const std::string& line)
{
    if (std::find(lines.begin(), lines.end(), line) == lines.end())
        lines.insert(lines.begin(), line);
}

void appendLine(TurretTemplate& turret, const std::string& line)
{
    turret.getWeapons().descriptions.push_back(line);
}

void appendPercentLine(TurretTemplate& turret, const char* format, float percent)
{
    appendLine(turret, ut::format(format, shownNumber(percent)));
}

float shotValue(const Weapon& weapon, ShotComponentType type)
{
    return weapon.shot.getShot().getComponent(type).number;
}

// Scales a component the shot carries; an absent one stays absent, since it
// counts as 0 and would stay 0.
void scaleCarriedComponent(Weapon& weapon, ShotComponentType type, float factor)
{
    Shot& shot = weapon.shot.getShot();
    if (shot.hasComponent(type))
        shot.component(type).number *= factor;
}

// Raises a multiplier; an absent one counts as 1 and is added.
void raiseMultiplier(Weapon& weapon, ShotComponentType type, float amount)
{
    // An absent multiplier reads as 1, so an amount of 0.5 stores 1.5. The value is read before
    // component(type) is asked for the entry to write.
    const float raised = shotValue(weapon, type) + amount;
    weapon.shot.getShot().component(type).number = raised;
}

template <typename Change> void changeEveryWeapon(TurretTemplate& turret, Change change)
{
    for (Weapon& weapon : turret.getWeapons().getWeapons())
        change(weapon);
}

void scaleDamage(TurretTemplate& turret, float factor)
{
    changeEveryWeapon(turret,
                      [factor](Weapon& weapon) { scaleCarriedComponent(weapon, ShotComponentType::Damage, factor); });
}

float firstWeaponValue(const TurretTemplate& turret, ShotComponentType type)
{
    const std::vector<Weapon>& weapons = turret.getWeapons().getWeapons();
    // Without weapons the component's default stands in, so a multiplier line can still be worked
    // out.
    return weapons.empty() ? shotComponentDefault(int(type)).number : shotValue(weapons.front(), type);
}

// Beside every beam weapon a copy that deals no damage and shows a plain glow
// beam without a gun model (appearance -1); projectile weapons get none.
void addCompanionBeams(TurretTemplate& turret)
{
    cp::Weapons& weapons = turret.getWeapons();
    // The loop runs over a copy because addWeapon adds to the list itself: growing it could
    // invalidate the iteration, and the new companions would be visited in turn.
    const std::vector<Weapon> originals = weapons.getWeapons();
    for (Weapon copy : originals)
    {
        Beam* beam = copy.shot.getBeam();
        if (!beam)
            continue;
        beam->component(ShotComponentType::Damage).number = 0.0f;
        beam->shape = 3;
        beam->size = 1.0f;
        copy.visualSeed = 0;
        copy.appearance = -1;
        weapons.addWeapon(copy);
    }
}

// The rarity level of the first weapon, Petty without weapons.
int32_t firstWeaponRarity(const TurretTemplate& turret)
{
    const std::vector<Weapon>& weapons = turret.getWeapons().getWeapons();
    return int32_t(weapons.empty() ? RarityType::Petty : weapons.front().rarity.value);
}

std::set<TurretBonus> drawChosenBonuses(Random& random, const std::vector<TurretBonus>& candidates, int32_t count)
{
    // The test comes before the cast: a count of -1, which a very low rarity can give, would
    // otherwise become 4294967295.
    if (count <= 0)
        return {};
    return random.pickSubset(candidates, uint32_t(count));
}

// A Plasma Gun always hits shields harder and a Bolter hulls: that bonus takes
// the place of the smallest drawn one.
void replaceSmallestBy(std::set<TurretBonus>& chosen, TurretBonus bonus)
{
    // The set is sorted, so begin() is the bonus with the lowest enum value. With nothing drawn
    // the given bonus is still added, so these guns always have at least one. If it was already
    // drawn behind a smaller one, the set ends up one shorter.
    if (!chosen.empty())
        chosen.erase(chosen.begin());
    chosen.insert(bonus);
}

// The line shows the first weapon's raised multiplier as a percentage above 1.
void raiseMultiplierOfEveryWeapon(TurretTemplate& turret, ShotComponentType type, float amount, const char* format)
{
    // All weapons are raised before the line reads the multiplier back, so the line tells the
    // total above 1, including what the first weapon had before this bonus.
    changeEveryWeapon(turret, [type, amount](Weapon& weapon) { raiseMultiplier(weapon, type, amount); });
    appendPercentLine(turret, format, 100.0f * (firstWeaponValue(turret, type) - 1.0f));
}

// Keeps whether the energy is paid per shot or while firing.
void scaleEnergyModel(TurretTemplate& turret, float perSecondFactor, float increaseFactor)
{
    cp::Weapons& weapons = turret.getWeapons();
    // setEnergyConsumption always writes type 1, so a turret on type 2 would lose its mode without
    // this saved value. Both energy figures are worked out as arguments, before the call
    // overwrites the fields behind them.
    const int coolingType = weapons.coolingType;
    setEnergyConsumption(turret, weapons.getEnergyPerSecond() * perSecondFactor,
                         weapons.getEnergyIncreasePerSecond() * increaseFactor);
    weapons.coolingType = coolingType;
}

} // namespace turret_bonus_parts

// Makes the turret overheat after shootingTime seconds of fire and cool down in coolingTime
// seconds. With 5 s cooling, 10 s shooting and 2 shots per second, the cooling rate is 10 / 5 = 2
// and the heat per shot (1 + 2) / 2 = 1.5; firing then adds 3 and loses 2 per second, reaching the
// limit of 10 after 10 s. Both times and the total fire rate are divisors and must be above 0. Any
// energy model in the same fields is replaced.
void setOverheating(TurretTemplate& turret, float coolingTime, float shootingTime)
{
    cp::Weapons& weapons = turret.getWeapons();
    const float fireRate = weapons.getTotalFireRate();
    weapons.maxHeat = 10.0f;
    weapons.coolingRate = 10.0f / coolingTime;
    weapons.coolingType = 0;
    // Continuous fire gains 10 / shootingTime heat per second after cooling.
    weapons.heatPerShot = (10.0f / shootingTime + 10.0f / coolingTime) / fireRate;
    turret_bonus_parts::insertFrontOnce(weapons.descriptions, turret_bonus_parts::overheatsLine);
}

// Stores the energy figures in the heat fields. For 1000 energy per second growing by 10, at 4
// shots per second, the heat per shot is 250 and the cooling rate 990: firing adds 1000 per
// second, 990 goes away, and the remaining 10 is the increase. The total fire rate is a divisor
// and must be above 0.
void setEnergyConsumption(TurretTemplate& turret, float energyPerSecond, float energyIncreasePerSecond)
{
    cp::Weapons& weapons = turret.getWeapons();
    const float fireRate = weapons.getTotalFireRate();
    weapons.maxHeat = 0.0f;
    weapons.coolingType = 1;
    weapons.coolingRate = energyPerSecond - energyIncreasePerSecond;
    weapons.heatPerShot = energyPerSecond / fireRate;
    turret_bonus_parts::insertFrontOnce(weapons.descriptions, turret_bonus_parts::consumesEnergyLine);
}

void setContinuousEnergyConsumption(TurretTemplate& turret, float energyPerSecond, float energyIncreasePerSecond)
{
    setEnergyConsumption(turret, energyPerSecond, energyIncreasePerSecond);
    // Has to follow the call, which sets the type to 1.
    turret.getWeapons().coolingType = 2;
}

// Lists what may be drawn for a weapon type; an unlisted type gets an empty list. No list mixes
// bonuses that call setOverheating (OverheatingDamage, FasterCooling, LongerShooting, BurstFire)
// with those that set an energy model (EnergyDamage, LessEnergy, SlowerEnergyIncrease). Both
// groups overwrite the same fields, so the later one would undo the earlier; keep them apart when
// adding a bonus.
std::vector<TurretBonus> turretBonusCandidates(Random& random, int weaponType)
{
    using enum TurretBonus;
    switch (WeaponType(weaponType))
    {
    case WeaponType::ChainGun:
        // The coin decides which of the two damage bonuses is on offer, so one turret can never
        // draw both. Only the types with such a choice use up a random value here.
        return {random.getBool() ? Damage : OverheatingDamage,
                FireRate,
                Range,
                HullDamage,
                ShieldDamage,
                ShieldPenetration,
                BurstFire};
    case WeaponType::Laser:
    case WeaponType::LightningGun:
        return {random.getBool() ? Damage : EnergyDamage,
                Range,
                HullDamage,
                ShieldDamage,
                LessEnergy,
                SlowerEnergyIncrease};
    case WeaponType::MiningLaser:
        return {random.getBool() ? Damage : EnergyDamage, Range, HullDamage, MiningEfficiency};
    case WeaponType::PlasmaGun:
        return {Damage, FireRate, Range, ShieldDamage, ShieldPenetration, LessEnergy, SlowerEnergyIncrease};
    case WeaponType::RocketLauncher:
    case WeaponType::Cannon:
    case WeaponType::RailGun:
        return {Damage,        FireRate,       Range,    HullDamage, ShieldDamage, ShieldPenetration,
                FasterCooling, LongerShooting, BurstFire};
    case WeaponType::RepairBeam:
        return {Damage, Range, HullDamage, ShieldDamage, LessEnergy, SlowerEnergyIncrease};
    case WeaponType::Bolter:
        return {Damage, FireRate, Range, HullDamage, ShieldPenetration, BurstFire};
    case WeaponType::ForceGun:
        return {Range, LessEnergy, SlowerEnergyIncrease};
    }
    return {};
}

float simultaneousShootingChance(int weaponType)
{
    switch (WeaponType(weaponType))
    {
    case WeaponType::PlasmaGun:
        return 0.15f;
    case WeaponType::RocketLauncher:
    case WeaponType::Cannon:
        return 0.5f;
    case WeaponType::RailGun:
        return 0.25f;
    default:
        return 0.0f;
    }
}

// The random values are taken in a fixed order: candidates, count, subset, simultaneous fire,
// strength, then whatever the bonuses draw. Moving a draw would change the turret that a given
// random state produces. The tech level affects nothing but the last description line.
void addBonuses(Random& random, TurretTemplate& turret, int techLevel, int weaponType)
{
    const std::vector<TurretBonus> candidates = turretBonusCandidates(random, weaponType);
    // The division is whole: rarity 5 gives an upper bound of 5 / 2 + 1 = 3, and so does rarity 4.
    // This bound follows the first weapon's rarity, while the strength below follows the turret's
    // own.
    const int32_t count = random.getInt(0, turret_bonus_parts::firstWeaponRarity(turret) / 2 + 1);
    std::set<TurretBonus> chosen = turret_bonus_parts::drawChosenBonuses(random, candidates, count);

    if (weaponType == int(WeaponType::PlasmaGun))
        turret_bonus_parts::replaceSmallestBy(chosen, TurretBonus::ShieldDamage);
    else if (weaponType == int(WeaponType::Bolter))
        turret_bonus_parts::replaceSmallestBy(chosen, TurretBonus::HullDamage);

    // The flag is only ever set here; a turret that already had it keeps it when the test fails.
    if (random.test(simultaneousShootingChance(weaponType)))
        turret.getWeapons().simultaneousShooting = true;

    // One strength serves all the chosen bonuses, so a lucky turret is strong in each of them.
    // Rarity 5 allows values up to 1 and rarity 3 up to 0.6, where a Damage bonus would multiply
    // by 1.3 + 3 * 0.6 = 3.1.
    const float u = random.getFloat(0.0f, float(int32_t(turret.getRarity().value)) / 5.0f);
    // The set yields the bonuses by ascending enum value, not in the order drawn, so reordering
    // the enum changes the results.
    for (TurretBonus bonus : chosen)
        applyTurretBonus(random, turret, bonus, u);

    turret_bonus_parts::appendLine(turret, ut::format("Tech Level: %1%", techLevel));
}

// A value that is none of the listed bonuses leaves the turret as it is. BurstFire takes no
// strength: its size comes from its own random draw.
void applyTurretBonus(Random& random, TurretTemplate& turret, TurretBonus bonus, float u)
{
    switch (bonus)
    {
    case TurretBonus::Damage:
        return turretBonus::addDamage(turret, u);
    case TurretBonus::EnergyDamage:
        return turretBonus::addEnergyDamage(random, turret, u);
    case TurretBonus::OverheatingDamage:
        return turretBonus::addOverheatingDamage(turret, u);
    case TurretBonus::FireRate:
        return turretBonus::addFireRate(turret, u);
    case TurretBonus::Range:
        return turretBonus::addRange(turret, u);
    case TurretBonus::HullDamage:
        return turretBonus::addHullDamage(turret, u);
    case TurretBonus::ShieldDamage:
        return turretBonus::addShieldDamage(turret, u);
    case TurretBonus::MiningEfficiency:
        return turretBonus::addMiningEfficiency(turret, u);
    case TurretBonus::ShieldPenetration:
        return turretBonus::addShieldPenetration(turret, u);
    case TurretBonus::FasterCooling:
        return turretBonus::addFasterCooling(turret, u);
    case TurretBonus::LongerShooting:
        return turretBonus::addLongerShooting(turret, u);
    case TurretBonus::LessEnergy:
        return turretBonus::addLessEnergy(turret, u);
    case TurretBonus::SlowerEnergyIncrease:
        return turretBonus::addSlowerEnergyIncrease(turret, u);
    case TurretBonus::BurstFire:
        return turretBonus::addBurstFire(random, turret);
    }
}

namespace turretBonus
{

// The line states the factor minus 1, so its constants have to change along with those of the
// factor: u = 0.5 multiplies by 2.8 and shows "+180% Damage".
void addDamage(TurretTemplate& turret, float u)
{
    turret_bonus_parts::scaleDamage(turret, 1.3f + 3.0f * u);
    turret_bonus_parts::appendPercentLine(turret, "%+i%% Damage", 100.0f * (0.3f + 3.0f * u));
}

void addEnergyDamage(Random& random, TurretTemplate& turret, float u)
{
    turret_bonus_parts::scaleDamage(turret, 1.5f + 5.0f * u);
    // The damage has been raised by now, so the energy cost is based on the new damage: at 100
    // damage per second it lies between 1000 and 1500 energy per second, and its increase is 1 to
    // 2 percent of that.
    const float energy = turret.getWeapons().getDps() * random.getFloat(10.0f, 15.0f);
    const float increase = energy * random.getFloat(0.01f, 0.02f);
    setContinuousEnergyConsumption(turret, energy, increase);
    turret_bonus_parts::appendPercentLine(turret, "%+i%% Damage", 100.0f * (0.5f + 5.0f * u));
    // The companions come last, so that the energy model above is computed from the original
    // weapons alone.
    turret_bonus_parts::addCompanionBeams(turret);
}

void addOverheatingDamage(TurretTemplate& turret, float u)
{
    turret_bonus_parts::scaleDamage(turret, 1.5f + 5.0f * u);
    // Whatever cooling the turret had is replaced by 10 s of fire and 5 s of cooling; the strength
    // changes only the damage.
    setOverheating(turret, 5.0f, 10.0f);
    turret_bonus_parts::appendPercentLine(turret, "%+i%% Damage", 100.0f * (0.5f + 5.0f * u));
}

void addFireRate(TurretTemplate& turret, float u)
{
    // Dividing the delay multiplies the rate: at u = 0.7 the factor is 2, so the delay halves and
    // the line shows "+100% Fire Rate".
    const float factor = 1.3f + u;
    turret_bonus_parts::changeEveryWeapon(turret, [factor](Weapon& weapon) { weapon.fireDelay /= factor; });
    turret_bonus_parts::appendPercentLine(turret, "%+i%% Fire Rate", 100.0f * (0.3f + u));
}

void addRange(TurretTemplate& turret, float u)
{
    const float factor = 1.3f + u;
    turret_bonus_parts::changeEveryWeapon(turret, [factor](Weapon& weapon) { weapon.reach *= factor; });
    turret_bonus_parts::appendPercentLine(turret, "%+i%% Range", 100.0f * (0.3f + u));
}

void addHullDamage(TurretTemplate& turret, float u)
{
    turret_bonus_parts::raiseMultiplierOfEveryWeapon(turret, ShotComponentType::HullDamageMultiplier, 0.3f + u,
                                                     "%+i%% Damage to hull");
}

void addShieldDamage(TurretTemplate& turret, float u)
{
    // Shields get a smaller raise than hulls do: from 0.05 to 0.55 for u from 0 to 1, against 0.3
    // to 1.3.
    turret_bonus_parts::raiseMultiplierOfEveryWeapon(turret, ShotComponentType::ShieldDamageMultiplier,
                                                     0.05f + 0.5f * u, "%+i%% Damage to shields");
}

void addMiningEfficiency(TurretTemplate& turret, float u)
{
    const float factor = 1.1f + 0.4f * u;
    turret_bonus_parts::changeEveryWeapon(
        turret, [factor](Weapon& weapon)
        { turret_bonus_parts::scaleCarriedComponent(weapon, ShotComponentType::MiningEfficiency, factor); });
    turret_bonus_parts::appendPercentLine(turret, "%+i%% Efficiency", 100.0f * (0.1f + 0.4f * u));
}

void addShieldPenetration(TurretTemplate& turret, float u)
{
    const float chance = 0.01f + 0.4f * u;
    // The chance is set, not added, so a weapon's earlier value is lost. At u = 0.5 it becomes
    // 0.21.
    turret_bonus_parts::changeEveryWeapon(turret, [chance](Weapon& weapon) { weapon.shieldPenetration = chance; });
    turret_bonus_parts::appendPercentLine(turret, "%i%% Chance of penetrating shields", 100.0f * chance);
}

void addFasterCooling(TurretTemplate& turret, float u)
{
    const cp::Weapons& weapons = turret.getWeapons();
    // Both times are read from the current model before setOverheating rewrites it. At u = 0.5 the
    // cooling time is multiplied by 0.6, so 5 s become 3 s; the shooting time is passed on
    // unchanged, and the heat per shot is recomputed to hold it despite the faster cooling.
    setOverheating(turret, weapons.getCoolingTime() * (0.9f - 0.6f * u), weapons.getTimeUntilOverheated());
    turret_bonus_parts::appendPercentLine(turret, "%+i%% Faster Cooling", 100.0f * (0.1f + 0.6f * u));
}

void addLongerShooting(TurretTemplate& turret, float u)
{
    const cp::Weapons& weapons = turret.getWeapons();
    // The mirror of addFasterCooling: the cooling time stays and the heat per shot falls. At u = 1
    // the factor is 4, so 10 s of fire become 40 s.
    setOverheating(turret, weapons.getCoolingTime(), weapons.getTimeUntilOverheated() * (1.1f + 2.9f * u));
    turret_bonus_parts::appendPercentLine(turret, "%+i%% Shooting Until Overheated", 100.0f * (0.1f + 2.9f * u));
}

void addLessEnergy(TurretTemplate& turret, float u)
{
    // The increase keeps its absolute size. At u = 0.5, 1000 energy per second become 700, and an
    // increase of 10 stays 10.
    turret_bonus_parts::scaleEnergyModel(turret, 0.9f - 0.4f * u, 1.0f);
    turret_bonus_parts::appendPercentLine(turret, "%+i%% Energy /s", 100.0f * (0.1f + 0.4f * u));
}

void addSlowerEnergyIncrease(TurretTemplate& turret, float u)
{
    // Only the increase shrinks, which shows up as a higher cooling rate: at u = 1, 1000 energy
    // per second with an increase of 10 goes from a rate of 990 to 995.
    turret_bonus_parts::scaleEnergyModel(turret, 1.0f, 0.9f - 0.4f * u);
    turret_bonus_parts::appendPercentLine(turret, "%+i%% Energy /s Increase", 100.0f * (0.1f + 0.4f * u));
}

void addBurstFire(Random& random, TurretTemplate& turret)
{
    cp::Weapons& weapons = turret.getWeapons();
    const float fireRate = weapons.getFireRate();
    // The burst is two to three times as fast as before but never below 6 shots per second. With 2
    // weapons, a rate of 2 and a draw of 2.5, the product 5 is lifted to 6, and each weapon gets a
    // delay of 2 / 6 s, so that together they reach the 6.
    const float burstRate = std::max(fireRate * random.getFloat(2.0f, 3.0f), 6.0f);
    const float fireDelay = float(weapons.getWeapons().size()) / burstRate;
    turret_bonus_parts::changeEveryWeapon(turret, [fireDelay](Weapon& weapon) { weapon.fireDelay = fireDelay; });
    // Comes after the new delays, since setOverheating divides by the weapons' current fire rate.
    // One second of fire is paid for by as many seconds of cooling as the rate was multiplied by:
    // going from 2 to 6 shots per second costs 3 s.
    setOverheating(turret, burstRate / fireRate, 1.0f);
    turret_bonus_parts::appendLine(turret, "Burst Fire");
}

} // namespace turretBonus
