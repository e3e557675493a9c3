/*
 * Turns a weapon kind, a damage per second and a rarity into a finished turret by running a fixed
 * sequence of steps. The ordinary kinds share that sequence in buildTurret and take most of their
 * differences from a table row in findKind; the Force Gun has its own sequence, because its size
 * and crew follow from the force of the weapon once built. All draws come from one Random held by
 * reference, so moving, adding or skipping a draw shifts the later ones for the same seed. Weapons
 * are placed before the bonuses run, and the kind's own description line is written before the
 * bonus lines.
 */
#include "TurretGenerator.h"

#include "Components/Crew.h"
#include "Components/Weapons.h"
#include "Game/TurretBonuses.h"
#include "Game/Weapon.h"
#include "Game/WeaponGenerator.h"
#include "Game/WeaponType.h"
#include "Scene/Beam.h"
#include "Utilities/Format.h"
#include "Utilities/Random.h"
#include "Utilities/SaturatingTruncation.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

namespace turret_generator_parts
{

// Plain ints, because the table rows and setCrew take the profession as a number.
constexpr int engineer = int(cp::CrewProfessionType::Engineer);
constexpr int gunner = int(cp::CrewProfessionType::Gunner);
constexpr int miner = int(cp::CrewProfessionType::Miner);
constexpr int mechanic = int(cp::CrewProfessionType::Mechanic);

float turningSpeedFactor(Random& random)
{
    return random.getFloat(0.8f, 1.2f);
}

// Magnitude only, so a negative force counts as much as a positive one when buildForceGun looks
// for the larger of the two.
float absoluteShotValue(const Weapon& weapon, ShotComponentType type)
{
    return std::abs(weapon.shot.getShot().getComponent(type).number);
}

// Keeps the sign and leaves a shot without this component as it is: a force of -600 on 2 barrels
// becomes -300 per barrel.
void divideCarriedForce(Weapon& weapon, ShotComponentType type, int barrels)
{
    Shot& shot = weapon.shot.getShot();
    if (shot.hasComponent(type) && shot.getComponent(type).number != 0.0f)
        shot.component(type).number /= float(barrels);
}

// The beam beside each force beam that shows where it reaches; it pushes
// nothing itself.
void addForceCompanionBeams(TurretTemplate& turret)
{
    cp::Weapons& weapons = turret.getWeapons();
    // A snapshot, because addWeapon below changes the list; looping over the live list would risk
    // invalid iterators and companions of companions.
    const std::vector<Weapon> originals = weapons.getWeapons();
    // Each copy keeps the localPosition of its original and so lies on the same barrel.
    for (Weapon copy : originals)
    {
        copy.shot.getShot().removeComponent(ShotComponentType::SelfForce);
        copy.shot.getShot().removeComponent(ShotComponentType::OtherForce);
        if (Beam* beam = copy.shot.getBeam())
        {
            beam->shape = 3;
            beam->size = 1.25f;
        }
        copy.appearance = -1;
        weapons.addWeapon(copy);
    }
}

// Hull repair becomes shield repair of the same amount and the other way round.
void exchangeRepairKinds(Shot& shot)
{
    // Everything is read before anything is removed, since both kinds may be present and each
    // amount ends up under the other kind. A beam with hull repair 30 and no shield repair becomes
    // one with shield repair 30 and no hull repair.
    const bool repairsHull = shot.hasComponent(ShotComponentType::HullRepair);
    const bool repairsShields = shot.hasComponent(ShotComponentType::ShieldRepair);
    const float hullRepair = shot.getComponent(ShotComponentType::HullRepair).number;
    const float shieldRepair = shot.getComponent(ShotComponentType::ShieldRepair).number;
    shot.removeComponent(ShotComponentType::HullRepair);
    shot.removeComponent(ShotComponentType::ShieldRepair);
    // Conditional, so that a beam which lacked one kind does not gain an entry for the other.
    if (repairsShields)
        shot.component(ShotComponentType::HullRepair).number = shieldRepair;
    if (repairsHull)
        shot.component(ShotComponentType::ShieldRepair).number = hullRepair;
}

} // namespace turret_generator_parts

// One row of the table in findKind. Rows are initialized by position, so the order of the fields
// here must match the columns there.
struct TurretGenerator::Kind
{
    // Decides which setter setHeatModel calls and what it draws. The two overheating variants make
    // the same two draws but assign them to the two times in opposite order.
    enum class HeatModel
    {
        None,
        // setContinuousEnergyConsumption (e, e × U(0.01, 0.03)), e = dps × U(10, 15)
        EnergyWhileFiring,
        // setEnergyConsumption (e, e × U(0.01, 0.1)), e = dps × U(10, 15)
        EnergyPerShot,
        // setOverheating (cooling time × U2, shooting time × U1)
        Overheating,
        // setOverheating (cooling time × U1, shooting time × U2)
        OverheatingCoolingFirst,
    };

    WeaponType weaponType;
    // Multiplies the turning speed that follows from the size: before the random factor, a Cannon
    // with 0.6 turns at 60 percent of the speed of a Laser of equal size.
    float turningFactor;
    int profession;
    // I(fewest, most), none when both are equal; 2 to the drawn power for the Bolter.
    int fewestBarrels;
    int mostBarrels;
    bool barrelsArePowersOfTwo;
    // The WeaponGenerator method of the kind; buildTurret calls it on a temporary generator built
    // around the same Random.
    Weapon (WeaponGenerator::*buildWeapon)(float, const Material&, const Rarity&);
    // Beams share the damage among the barrels, projectiles the fire rate.
    bool splitsDamage;
    HeatModel heatModel;
    // Seconds before the random factors. Both times and both factor bounds are read only by the
    // overheating models, so the other rows leave them at zero.
    float coolingTime;
    float shootingTime;
    float lowestHeatFactor;
    float highestHeatFactor;
};

const TurretGenerator::Kind* TurretGenerator::findKind(int weaponType)
{
    using enum Kind::HeatModel;
    using enum WeaponType;
    constexpr int gunner = turret_generator_parts::gunner;
    static const Kind kinds[] = {
        // kind, turning factor, profession, barrels (fewest, most, powers of two), weapon, splits damage,
        // heat model, cooling time, shooting time, heat factors
        {ChainGun, 1.2f, gunner, 1, 3, false, &WeaponGenerator::buildChainGun, false, None, 0, 0, 0, 0},
        {Laser, 1.0f, gunner, 1, 2, false, &WeaponGenerator::buildLaser, true, EnergyWhileFiring, 0, 0, 0, 0},
        {MiningLaser, 1.0f, turret_generator_parts::miner, 1, 2, false, &WeaponGenerator::buildMiningLaser, true, None,
         0, 0, 0, 0},
        {PlasmaGun, 1.0f, gunner, 1, 4, false, &WeaponGenerator::buildPlasmaGun, false, EnergyPerShot, 0, 0, 0, 0},
        {RocketLauncher, 0.8f, gunner, 1, 2, false, &WeaponGenerator::buildRocketLauncher, false, Overheating, 15.0f,
         20.0f, 0.8f, 1.2f},
        {Cannon, 0.6f, gunner, 1, 4, false, &WeaponGenerator::buildCannon, false, Overheating, 20.0f, 30.0f, 0.8f,
         1.2f},
        {RailGun, 0.75f, gunner, 1, 3, false, &WeaponGenerator::buildRailGun, false, Overheating, 10.0f, 30.0f, 0.8f,
         1.2f},
        // One beam or a placed twin: no barrel draw.
        {RepairBeam, 1.0f, turret_generator_parts::mechanic, 1, 1, false, &WeaponGenerator::buildRepairBeam, false,
         EnergyWhileFiring, 0, 0, 0, 0},
        // 1, 2 or 4 barrels.
        {Bolter, 0.9f, gunner, 0, 2, true, &WeaponGenerator::buildBolter, false, OverheatingCoolingFirst, 15.0f, 7.5f,
         0.7f, 1.5f},
        {LightningGun, 1.0f, gunner, 1, 2, false, &WeaponGenerator::buildLightningGun, true, EnergyWhileFiring, 0, 0, 0,
         0},
    };
    // Compared as ints, so a number that is no valid WeaponType can be looked up too. The returned
    // pointer leads into a static table and stays valid for the whole run.
    for (const Kind& kind : kinds)
        if (int(kind.weaponType) == weaponType)
            return &kind;
    return nullptr;
}

// Keeps a reference, not a copy: drawing here advances the caller's Random, which must outlive the
// generator.
TurretGenerator::TurretGenerator(Random& random) : random(random)
{
}

TurretTemplate TurretGenerator::generate(int weaponType, float dps, int techLevel, const Material& material,
                                         const Rarity& rarity)
{
    // Tested before the lookup, because the table has no Force Gun row and the call would
    // otherwise end in the exception.
    if (weaponType == int(WeaponType::ForceGun))
        return buildForceGun(dps, techLevel, material, rarity);
    if (const Kind* kind = findKind(weaponType))
        return buildTurret(*kind, dps, techLevel, material, rarity);
    throw std::runtime_error("weapon type " + std::to_string(weaponType) + " is unknown\n");
}

TurretTemplate TurretGenerator::generateWithRandomRarity(int weaponType, float dps, int techLevel,
                                                         const Material& material)
{
    static const std::vector<float> weights{32.0f, 32.0f, 16.0f, 8.0f, 4.0f, 1.0f};
    // Index 0 becomes Petty and each further index the next rarity value. The weights add up to
    // 93, so Petty has a chance of 32 in 93, about 34 percent. The draw comes before generate
    // looks at the weapon type, so an unknown type uses up this draw before the exception.
    const Rarity rarity(int32_t(random.getIndex(weights)) + int32_t(RarityType::Petty));
    return generate(weaponType, dps, techLevel, material, rarity);
}

float TurretGenerator::turretSize(float dps)
{
    // Each bound belongs to the smaller size: exactly 250 gives 1.0, anything above it 1.5. A NaN
    // fails all the comparisons and falls through to the last return.
    if (dps > 15000.0f)
        return 3.0f;
    if (dps > 5000.0f)
        return 2.5f;
    if (dps > 1250.0f)
        return 2.0f;
    if (dps > 250.0f)
        return 1.5f;
    if (dps > 50.0f)
        return 1.0f;
    if (dps > 10.0f)
        return 0.5f;
    return 0.3f;
}

float TurretGenerator::baseTurningSpeed(float size)
{
    // The size must not be zero; turretSize returns at least 0.3 and forceGunSize at least 0.5.
    // Size 0.3 gives about 1.67, size 3 about 0.17.
    return 0.5f / size;
}

int TurretGenerator::crewCount(float dps)
{
    // Computed wide and clamped: a huge, negative or NaN dps must not
    // overflow into a crew count no turret could hold.
    const int64_t base = saturatingTruncation<int32_t>(double(dps) * 0.0028571428 + 2.0);
    // Grows by one per 25 dps and stops at 8, reached at dps 200. For dps 1000 the base is
    // int(4.857) = 4 and the extra min(8, 40) = 8, so 12 members.
    const int64_t extra = std::min<int64_t>(8, saturatingTruncation<int32_t>(double(dps)) / 25);
    // A base of INT32_MAX plus 8 would not fit an int, hence the 64-bit sum. At dps -10000 the
    // parts are -26 and -400, and the clamp turns -426 into 0.
    return int(std::clamp<int64_t>(base + extra, 0, INT32_MAX));
}

float TurretGenerator::forceGunSize(float force)
{
    // The lower bound holds up to a force of 10000. The argument order matters for a negative
    // force: its root is NaN, and std::max then returns its first argument, 0.5.
    const float size = std::max(0.5f, 0.5f * std::sqrt(0.0001f * force));
    // Adding a half before floor rounds to the nearest tenth: force 60000 gives 1.2247, then
    // floor(12.747) = 12 and a size of 1.2.
    return std::floor(10.0f * size + 0.5f) * 0.1f;
}

int TurretGenerator::forceGunCrewCount(float force)
{
    // Force 5000 gives sqrt(2.5) + 1 = 2.58, so 2 members. The lower bound of 0 matters because
    // setCrew casts the count to unsigned.
    return std::max(0, saturatingTruncation<int32_t>(double(std::sqrt(0.0005f * force) + 1.0f)));
}

std::vector<glm::vec3> TurretGenerator::barrelPositions(int count)
{
    switch (count)
    {
    case 1:
        return {glm::vec3(0.0f)};
    case 2:
    {
        // The layout is drawn before the spread, and both are drawn whichever layout results. With
        // a spread of 0.3 the stacked pair sits at heights 0.5 and -0.1, the level pair at x 0.3
        // and -0.3.
        const bool stacked = random.getInt(0, 1) == 1;
        const float spread = random.getFloat(0.1f, 0.4f);
        if (stacked)
            return {{0.0f, 0.2f + spread, 0.0f}, {0.0f, 0.2f - spread, 0.0f}};
        return {{spread, 0.0f, 0.0f}, {-spread, 0.0f, 0.0f}};
    }
    case 3:
    {
        // Decides only whether the middle barrel is raised by 0.2 or stands in line with the outer
        // two.
        const bool level = random.getInt(0, 1) == 1;
        const float middleHeight = level ? 0.0f : 0.2f;
        return {{0.4f, 0.0f, 0.0f}, {0.0f, middleHeight, 0.0f}, {-0.4f, 0.0f, 0.0f}};
    }
    case 4:
        return {{0.4f, -0.2f, 0.0f}, {-0.4f, 0.2f, 0.0f}, {0.4f, 0.2f, 0.0f}, {-0.4f, -0.2f, 0.0f}};
    default:
        return {};
    }
}

void TurretGenerator::placeWeapon(TurretTemplate& turret, const Weapon& weapon, int count)
{
    cp::Weapons& weapons = turret.getWeapons();
    // Cleared whatever the count, so a count without a layout leaves the turret unarmed.
    weapons.clearWeapons();
    Weapon placed = weapon;
    for (const glm::vec3& position : barrelPositions(count))
    {
        // The turret's size must be set by now: x 0.4 on a turret of size 2 lands at 0.8.
        placed.localPosition = position * turret.size;
        weapons.addWeapon(placed);
    }
}

TurretTemplate TurretGenerator::startTurret(float dps, float turningFactor, int profession)
{
    TurretTemplate turret;
    turret.size = turretSize(dps);
    // Uses the size set just above. A Cannon of dps 1000 has size 1.5 and a base speed of 0.333;
    // times 0.6 that is 0.2, which the random factor spreads over 0.16 to 0.24.
    turret.turningSpeed =
        turret_generator_parts::turningSpeedFactor(random) * baseTurningSpeed(turret.size) * turningFactor;
    setCrew(turret, crewCount(dps), profession);
    return turret;
}

void TurretGenerator::setCrew(TurretTemplate& turret, int count, int profession)
{
    cp::Crew& crew = turret.getCrew();
    // Capacity and members come from the same count, so the crew starts full. The casts need a
    // count of 0 or more, which both crew count functions guarantee.
    crew.setMaxSize(uint32_t(count));
    crew.addMembers(uint32_t(count), profession);
}

void TurretGenerator::spreadFireDelay(Weapon& weapon, int barrels)
{
    // A delay of 0.2 on 3 barrels becomes 0.6 for each of them.
    weapon.fireDelay *= float(barrels);
}

void TurretGenerator::spreadDamage(Weapon& weapon, int barrels)
{
    Shot& shot = weapon.shot.getShot();
    // Only the damage component is divided: 90 on 2 barrels becomes 45 each. A shot without damage
    // is left alone.
    if (shot.hasComponent(ShotComponentType::Damage))
        shot.component(ShotComponentType::Damage).number /= float(barrels);
}

int TurretGenerator::drawBarrelCount(const Kind& kind)
{
    // For the Bolter the draw is an exponent: 0, 1 or 2 gives 1, 2 or 4 barrels, so 3 cannot
    // occur.
    const int drawn = random.getInt(kind.fewestBarrels, kind.mostBarrels);
    return kind.barrelsArePowersOfTwo ? 1 << drawn : drawn;
}

TurretTemplate TurretGenerator::buildTurret(const Kind& kind, float dps, int techLevel, const Material& material,
                                            const Rarity& rarity)
{
    TurretTemplate turret = startTurret(dps, kind.turningFactor, kind.profession);
    const int barrels = drawBarrelCount(kind);
    // Built for the full dps; the barrels share it afterwards. The barrel count has to be drawn
    // before this call, or both would come out differently for a given seed.
    Weapon weapon = (WeaponGenerator(random).*kind.buildWeapon)(dps, material, rarity);
    if (kind.splitsDamage)
        spreadDamage(weapon, barrels);
    else
        spreadFireDelay(weapon, barrels);
    placeOnTurret(kind, turret, weapon, barrels);
    // Set before the bonuses, because some of them, such as FasterCooling and LessEnergy, concern
    // these values.
    setHeatModel(kind, turret, dps);
    describeKind(kind, turret, weapon);
    addBonuses(random, turret, techLevel, int(kind.weaponType));
    return turret;
}

void TurretGenerator::placeOnTurret(const Kind& kind, TurretTemplate& turret, Weapon& weapon, int barrels)
{
    // The first two cases choose their own positions and number of copies, so the drawn barrel
    // count reaches only the default.
    switch (kind.weaponType)
    {
    case WeaponType::RocketLauncher:
        return placeLaunchers(turret, weapon);
    case WeaponType::RepairBeam:
        return placeRepairBeams(turret, weapon);
    default:
        return placeWeapon(turret, weapon, barrels);
    }
}

// The barrel count only sets the cadence of the launchers.
void TurretGenerator::placeLaunchers(TurretTemplate& turret, Weapon& weapon)
{
    cp::Weapons& weapons = turret.getWeapons();
    weapons.clearWeapons();
    // Drawn apart from the barrel count: a single launcher can carry the fire delay doubled for 2
    // barrels, and a pair the unchanged one.
    if (random.getBool())
    {
        weapon.localPosition = glm::vec3(0.0f, 0.3f, 0.0f) * turret.size;
        weapons.addWeapon(weapon);
        return;
    }
    for (float x : {0.4f, -0.4f})
    {
        // Changes the caller's weapon, but only its position, which describeKind does not read
        // afterwards.
        weapon.localPosition = glm::vec3(x, 0.3f, 0.0f) * turret.size;
        weapons.addWeapon(weapon);
    }
}

// The twin sits as close to the first beam on a large turret as on a small one.
void TurretGenerator::placeRepairBeams(TurretTemplate& turret, const Weapon& weapon)
{
    // In seven of eight cases one beam goes to the center, by a layout that draws nothing more.
    if (!random.test(0.125f))
        return placeWeapon(turret, weapon, 1);

    // Two separate copies, because only the twin's shot gets its repair kinds exchanged.
    Weapon first = weapon;
    Weapon twin = weapon;
    turret_generator_parts::exchangeRepairKinds(twin.shot.getShot());
    first.localPosition = glm::vec3(0.1f, 0.0f, 0.0f);
    twin.localPosition = glm::vec3(-0.1f, 0.0f, 0.0f);
    cp::Weapons& weapons = turret.getWeapons();
    weapons.clearWeapons();
    weapons.addWeapon(first);
    weapons.addWeapon(twin);
}

void TurretGenerator::setHeatModel(const Kind& kind, TurretTemplate& turret, float dps)
{
    switch (kind.heatModel)
    {
    // Chaingun and Mining Laser: nothing is set and nothing is drawn.
    case Kind::HeatModel::None:
        return;
    case Kind::HeatModel::EnergyWhileFiring:
    case Kind::HeatModel::EnergyPerShot:
    {
        // With dps 100 and a draw of 12 the energy is 1200 per second; a second draw of 0.02 then
        // makes the increase 24.
        const float energy = dps * random.getFloat(10.0f, 15.0f);
        const bool whileFiring = kind.heatModel == Kind::HeatModel::EnergyWhileFiring;
        const float increase = energy * random.getFloat(0.01f, whileFiring ? 0.03f : 0.1f);
        if (whileFiring)
            setContinuousEnergyConsumption(turret, energy, increase);
        else
            setEnergyConsumption(turret, energy, increase);
        return;
    }
    case Kind::HeatModel::Overheating:
    {
        // The first draw sets the shooting time, the second the cooling time.
        const float first = random.getFloat(kind.lowestHeatFactor, kind.highestHeatFactor);
        // Drawn into named variables, since C++ leaves the evaluation order of function arguments
        // open. For a Cannon, draws of 1.1 and 0.9 give 33 seconds of shooting and 18 of cooling.
        const float second = random.getFloat(kind.lowestHeatFactor, kind.highestHeatFactor);
        setOverheating(turret, kind.coolingTime * second, kind.shootingTime * first);
        return;
    }
    case Kind::HeatModel::OverheatingCoolingFirst:
    {
        // For the Bolter, draws of 0.8 and 1.2 give 12 seconds of cooling and 9 of shooting.
        const float first = random.getFloat(kind.lowestHeatFactor, kind.highestHeatFactor);
        const float second = random.getFloat(kind.lowestHeatFactor, kind.highestHeatFactor);
        setOverheating(turret, kind.coolingTime * first, kind.shootingTime * second);
        return;
    }
    }
}

void TurretGenerator::describeKind(const Kind& kind, TurretTemplate& turret, const Weapon& weapon)
{
    std::vector<std::string>& lines = turret.getWeapons().descriptions;
    if (kind.weaponType == WeaponType::MiningLaser)
    {
        const float stone = weapon.shot.getShot().getComponent(ShotComponentType::StoneDamageMultiplier).number;
        // A multiplier of 1.5 shows as +150%. The saturating conversion avoids the undefined cast
        // of a value beyond the int range.
        lines.push_back(ut::format("%+i%% Damage to Stone", saturatingTruncation<int32_t>(double(stone * 100.0f))));
    }
    else if (kind.weaponType == WeaponType::RocketLauncher && weapon.seeker)
    {
        lines.push_back("Seeker Missiles");
    }
}

TurretTemplate TurretGenerator::buildForceGun(float dps, int techLevel, const Material& material, const Rarity& rarity)
{
    TurretTemplate turret;
    // Barrel count and weapon come before the turning speed here, unlike in buildTurret, since the
    // size has to wait for the weapon's force.
    const int barrels = random.getInt(1, 2);
    Weapon weapon = WeaponGenerator(random).buildForceGun(dps, material, rarity);

    // Taken before the division below, so size, crew and energy depend on the whole force,
    // whatever the barrel count.
    const float force = std::max(turret_generator_parts::absoluteShotValue(weapon, ShotComponentType::OtherForce),
                                 turret_generator_parts::absoluteShotValue(weapon, ShotComponentType::SelfForce));
    turret.size = forceGunSize(force);
    turret.turningSpeed = turret_generator_parts::turningSpeedFactor(random) * baseTurningSpeed(turret.size);
    setCrew(turret, forceGunCrewCount(force), turret_generator_parts::engineer);

    turret_generator_parts::divideCarriedForce(weapon, ShotComponentType::OtherForce, barrels);
    turret_generator_parts::divideCarriedForce(weapon, ShotComponentType::SelfForce, barrels);
    placeWeapon(turret, weapon, barrels);
    // Must follow placeWeapon, which clears the list. Two barrels end up as four weapons.
    turret_generator_parts::addForceCompanionBeams(turret);

    // Force 2000 with a draw of 3 costs 6 energy per second; a draw of 0.02 then adds 0.12 per
    // second.
    const float energy = force * 0.001f * random.getFloat(1.0f, 4.0f);
    const float increase = energy * random.getFloat(0.01f, 0.03f);
    setContinuousEnergyConsumption(turret, energy, increase);
    addBonuses(random, turret, techLevel, int(WeaponType::ForceGun));
    return turret;
}
