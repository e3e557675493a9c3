/*
 * Checks seeded weapon generation by building weapons from fixed seeds and comparing them with
 * limits, formulas or recorded values. An order names the kind, seed, damage per second, material
 * and rarity, and a table of member pointers picks the matching build method. Because a seed fixes
 * the whole random sequence, a second generator with the same seed can be advanced to a known
 * position to learn what was drawn there. Many expectations therefore depend on the number and
 * order of draws, and adding, dropping or moving one changes the results even if the formulas stay
 * the same.
 */
#include "Game/WeaponGenerator.h"
#include "Persistence/DataStream.h"
#include "Persistence/tests/StreamTesting.h"
#include "Scene/Beam.h"
#include "Scene/Projectile.h"
#include "Utilities/Random.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <set>
#include <string>

namespace
{
using WeaponBuilder = Weapon (WeaponGenerator::*)(float, const Material&, const Rarity&);

// Turns a weapon type into the method that builds it, using the type's number as index. The table
// must list the builders in the numeric order of WeaponType, and a new type needs its entry at the
// matching place, since the index is not checked.
WeaponBuilder builderOf(WeaponType type)
{
    static const WeaponBuilder builders[] = {
        &WeaponGenerator::buildChainGun,     &WeaponGenerator::buildLaser,          &WeaponGenerator::buildMiningLaser,
        &WeaponGenerator::buildPlasmaGun,    &WeaponGenerator::buildRocketLauncher, &WeaponGenerator::buildCannon,
        &WeaponGenerator::buildRailGun,      &WeaponGenerator::buildRepairBeam,     &WeaponGenerator::buildBolter,
        &WeaponGenerator::buildLightningGun, &WeaponGenerator::buildForceGun,
    };
    return builders[static_cast<int>(type)];
}

// The tests fill this by position, as in Order{type, seed, dps, material, rarity}, so the order of
// the fields matters. Whatever is left out at the end falls back to the defaults.
struct Order
{
    WeaponType type;
    uint64_t seed = 1;
    float dps = 100.0f;
    Material material = Material(MaterialType::Titanium);
    Rarity rarity = Rarity(RarityType::Rare);
};

// Works on the caller's random generator, so the caller can look at its state afterwards and see
// how many values the build used up.
Weapon buildWith(Random& random, const Order& order)
{
    WeaponGenerator generator(random);
    return (generator.*builderOf(order.type))(order.dps, order.material, order.rarity);
}

Weapon buildOrder(const Order& order)
{
    // A new generator for each call makes the weapon depend on the order alone, so building the
    // same order twice is a valid comparison.
    Random random{Seed(order.seed)};
    return buildWith(random, order);
}

std::vector<WeaponType> everyWeaponType()
{
    std::vector<WeaponType> types;
    for (int number : allWeaponTypes())
        types.push_back(static_cast<WeaponType>(number));
    return types;
}

std::string traceOf(const Order& order)
{
    return std::string(weaponTypeInfo(order.type).name) + ", seed " + std::to_string(order.seed) + ", rarity " +
           std::to_string(static_cast<int>(order.rarity.value));
}

// Compares weapons through their stream form, which covers whatever a weapon writes without
// listing its fields here.
std::vector<uint8_t> weaponBytes(const Weapon& weapon)
{
    DataStream stream;
    stream << weapon;
    return bytesOf(stream);
}

// The tests count on a component that the shot lacks reading as 0: the repair beam test adds up
// two components of which only one exists.
float componentOf(const Weapon& weapon, ShotComponentType type)
{
    return weapon.shot.getShot().getComponent(type).number;
}

int componentIntOf(const Weapon& weapon, ShotComponentType type)
{
    return weapon.shot.getShot().getComponent(type).integer;
}

// The raw draw at position index (0 first) of the seed's sequence, as a
// float between a and b: what the generator drew there.
float drawnFloat(uint64_t seed, int index, float a, float b)
{
    Random twin{Seed(seed)};
    // Skips the values before the wanted one. This works as long as each earlier draw takes
    // exactly one raw value, so index 6 means the seventh draw.
    for (int i = 0; i < index; ++i)
        twin.next();
    return twin.getFloat(a, b);
}

// The same for whole numbers. Both ends can come up: the force gun test draws from 0 to 5 and
// expects six different results.
int drawnInt(uint64_t seed, int index, int a, int b)
{
    Random twin{Seed(seed)};
    for (int i = 0; i < index; ++i)
        twin.next();
    return twin.getInt(a, b);
}

// Damage grows by half of its Common amount with each grade. Petty is -1 and gives 0.5, Common is
// 0 and gives 1.0, Rare is 2 and gives 2.0, Legendary is 5 and gives 3.5.
double finishingFactor(const Rarity& rarity)
{
    return 0.5 * static_cast<int>(rarity.value) + 1.0;
}

const uint64_t someSeeds[] = {1, 2, 977, 123456789};
} // namespace

TEST(WeaponGenerator, SameSeedGivesTheSameWeaponOfEveryKind)
{
    for (WeaponType type : everyWeaponType())
        for (uint64_t seed : someSeeds)
        {
            const Order order{type, seed};
            SCOPED_TRACE(traceOf(order));
            EXPECT_EQ(weaponBytes(buildOrder(order)), weaponBytes(buildOrder(order)));
            // Equal bytes alone would also pass if the seed were ignored, so the next seed has to
            // give a different visual seed.
            EXPECT_NE(buildOrder(order).visualSeed, buildOrder(Order{type, seed + 1}).visualSeed);
        }
}

TEST(WeaponGenerator, ConsumesTheListedDrawsOfEachKind)
{
    // Raw values without the multi-shot draw, which takes 1, or 2 when it
    // gives several shots.
    struct Case
    {
        WeaponType type;
        int draws;
        bool multiShot;
        Rarity rarity = Rarity(RarityType::Rare);
    };
    const Case cases[] = {
        {WeaponType::ChainGun, 7, true},
        {WeaponType::Laser, 7, false},
        {WeaponType::MiningLaser, 3, false},
        {WeaponType::PlasmaGun, 8, false},
        {WeaponType::RocketLauncher, 8, true},
        {WeaponType::Cannon, 7, false},
        {WeaponType::RailGun, 11, false},
        // The block penetration of the lowest grade can only be 1: no draw.
        {WeaponType::RailGun, 10, false, Rarity(RarityType::Petty)},
        {WeaponType::RepairBeam, 5, false},
        {WeaponType::Bolter, 8, true},
        {WeaponType::LightningGun, 7, false},
        {WeaponType::ForceGun, 4, false},
    };
    for (const Case& c : cases)
        for (uint64_t seed : someSeeds)
        {
            const Order order{c.type, seed, 100.0f, Material(), c.rarity};
            SCOPED_TRACE(traceOf(order));
            Random random{Seed(seed)};
            const Weapon weapon = buildWith(random, order);
            // A chaingun that ends up with three shots uses 7 + 2 = 9 values, one with a single
            // shot 7 + 1 = 8. The count is read off the finished weapon because it depends on the
            // seed.
            const int multiShotDraws = c.multiShot ? (weapon.shots > 1 ? 2 : 1) : 0;
            Random twin{Seed(seed)};
            for (int i = 0; i < c.draws + multiShotDraws; ++i)
                twin.next();
            // If both generators have moved equally far, their next values agree. One draw too
            // many or too few shows up here for any kind of weapon.
            EXPECT_EQ(random.next(), twin.next());
        }
}

TEST(WeaponGenerator, EveryWeaponCarriesItsKindMaterialAndRarity)
{
    // Listed separately from firesBeam because the two differ: the railgun fires a beam too, but
    // in single shots.
    const std::set<WeaponType> continuousTypes = {WeaponType::Laser, WeaponType::MiningLaser, WeaponType::RepairBeam,
                                                  WeaponType::LightningGun, WeaponType::ForceGun};
    for (WeaponType type : everyWeaponType())
        for (uint64_t seed : someSeeds)
        {
            const Order order{type, seed, 50.0f, Material(MaterialType::Dizovo), Rarity(RarityType::Exotic)};
            SCOPED_TRACE(traceOf(order));
            const Weapon weapon = buildOrder(order);
            const WeaponTypeInfo& info = weaponTypeInfo(type);
            EXPECT_EQ(weapon.name, info.name);
            EXPECT_EQ(weapon.prefix, info.prefix);
            EXPECT_EQ(weapon.icon, info.icon);
            EXPECT_EQ(weapon.sound, info.sound);
            EXPECT_EQ(weapon.appearance, info.appearance);
            EXPECT_EQ(weapon.material, order.material);
            EXPECT_EQ(weapon.rarity, order.rarity);
            // Together with the next check this asks for exactly one kind of shot, a beam or a
            // projectile, as the type's info says.
            EXPECT_EQ(weapon.shot.getBeam() != nullptr, info.firesBeam);
            EXPECT_EQ(weapon.shot.getProjectile() != nullptr, !info.firesBeam);
            EXPECT_EQ(weapon.continuous, continuousTypes.contains(type));
            EXPECT_TRUE(type == WeaponType::RocketLauncher || !weapon.seeker);
            EXPECT_EQ(weapon.owner, nullptr);
        }
}

TEST(WeaponGenerator, SomeRocketLaunchersSeek)
{
    int seekers = 0;
    for (uint64_t seed = 1; seed <= 200; ++seed)
        seekers += buildOrder(Order{WeaponType::RocketLauncher, seed}).seeker ? 1 : 0;
    // One in eight on average.
    EXPECT_GT(seekers, 10);
    EXPECT_LT(seekers, 45);
}

TEST(WeaponGenerator, CannonDeliversTheAskedDamagePerSecond)
{
    for (const Rarity rarity : {Rarity(RarityType::Petty), Rarity(RarityType::Common), Rarity(RarityType::Legendary)})
        for (uint64_t seed : someSeeds)
        {
            const Order order{WeaponType::Cannon, seed, 240.0f, Material(), rarity};
            SCOPED_TRACE(traceOf(order));
            const Weapon weapon = buildOrder(order);
            // Divides out what was asked for and the rarity, so only the random finishing
            // variation remains. For 240 per second the target is 120 at Petty, 240 at Common and
            // 840 at Legendary.
            const double ratio = weapon.dps() / (order.dps * finishingFactor(rarity));
            EXPECT_GE(ratio, 0.8 - 1e-5);
            EXPECT_LT(ratio, 1.2 + 1e-5);
            // The finishing variation is the last of its seven draws.
            const float variation = drawnFloat(seed, 6, 0.8f, 1.2f);
            // Compares with the variation actually drawn, which is much stricter than the range
            // above: a wrong factor of 1.1 could still fall between 0.8 and 1.2.
            EXPECT_NEAR(ratio / variation, 1.0, 1e-5);

            const float damage = componentOf(weapon, ShotComponentType::Damage);
            // Explosion and recoil follow the final damage, after rarity and variation. A damage
            // of 80 would give an explosion of sqrt(400) = 20 and a recoil of 1600.
            EXPECT_FLOAT_EQ(componentOf(weapon, ShotComponentType::Explosion), std::sqrt(5.0f * damage));
            EXPECT_FLOAT_EQ(weapon.recoil, 20.0f * damage);
            const Projectile& projectile = *weapon.shot.getProjectile();
            // The projectile lives just long enough to cover the weapon's reach at its speed.
            EXPECT_FLOAT_EQ(projectile.maxTime, weapon.reach / projectile.velocity);
        }
}

TEST(WeaponGenerator, MultiShotWeaponsShareOneAndAHalfTimesTheDamage)
{
    // Chaingun draws before the finishing variation: six, then the
    // multi-shot test and its shot count.
    std::set<int> shotCounts;
    // So many seeds are needed because each shot count from 1 to 4 has to turn up at least once.
    for (uint64_t seed = 1; seed <= 3000; ++seed)
    {
        const Order order{WeaponType::ChainGun, seed};
        const Weapon weapon = buildOrder(order);
        shotCounts.insert(weapon.shots);
        // A single-shot weapon draws no shot count, so its finishing variation sits one place
        // earlier and the formula below would read the wrong value.
        if (weapon.shots == 1)
            continue;
        SCOPED_TRACE(traceOf(order));
        const double singleShot =
            order.dps * weapon.fireDelay * finishingFactor(order.rarity) * drawnFloat(seed, 8, 0.8f, 1.2f);
        // Each of three shots carries 1.5 / 3 = 0.5 of the single-shot damage, so the salvo as a
        // whole deals one and a half times as much.
        EXPECT_NEAR(componentOf(weapon, ShotComponentType::Damage) / singleShot, 1.5 / weapon.shots, 1e-5);
    }
    EXPECT_EQ(shotCounts, (std::set<int>{1, 2, 3, 4}));
}

TEST(WeaponGenerator, RailgunPenetrationGrowsWithRarity)
{
    std::set<int> legendary;
    for (uint64_t seed = 1; seed <= 300; ++seed)
    {
        legendary.insert(componentIntOf(
            buildOrder(Order{WeaponType::RailGun, seed, 100.0f, Material(), Rarity(RarityType::Legendary)}),
            ShotComponentType::BlockPenetration));
        // At the lowest grade the result is 1 for each seed, which is why that build can do
        // without the draw.
        EXPECT_EQ(
            componentIntOf(buildOrder(Order{WeaponType::RailGun, seed, 100.0f, Material(), Rarity(RarityType::Petty)}),
                           ShotComponentType::BlockPenetration),
            1);
    }
    // The equal sets demand that each value from 1 to 13 turns up within 300 seeds and that
    // nothing lies outside.
    EXPECT_EQ(legendary, (std::set<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13}));
}

TEST(WeaponGenerator, RailgunGlowsWarmOrCold)
{
    // The dark outer colour keeps only a few bits per channel, so its hue is
    // known to a few degrees.
    const float slack = 6.0f;
    bool warm = false, cold = false;
    for (uint64_t seed = 1; seed <= 100; ++seed)
    {
        SCOPED_TRACE(seed);
        const Weapon weapon = buildOrder(Order{WeaponType::RailGun, seed});
        const Beam& beam = *weapon.shot.getBeam();
        const float outerHue = beam.outerColor.getHue();
        // Warm outer hues run from 10 to 60 degrees and cold ones from 180 to 260, each widened by
        // the slack. The gap between them stays wide enough that no hue counts as both.
        const bool warmOuter = outerHue > 10.0f - slack && outerHue < 60.0f + slack;
        const bool coldOuter = outerHue > 180.0f - slack && outerHue < 260.0f + slack;
        EXPECT_TRUE(warmOuter || coldOuter) << outerHue;
        const float innerHue = beam.innerColor.getHue();
        // Inner and outer colour must come from the same family. 120 degrees lies between the two
        // ranges and separates them.
        EXPECT_EQ(warmOuter, innerHue < 120.0f) << innerHue;
        warm |= warmOuter;
        cold |= coldOuter;
    }
    EXPECT_TRUE(warm && cold);
}

TEST(WeaponGenerator, MiningLaserMinesEvenAtTheLowestGrade)
{
    for (uint64_t seed : someSeeds)
    {
        // Petty is the hardest case, as its rarity number is negative and could push an efficiency
        // that grows with rarity to zero or below.
        const Order order{WeaponType::MiningLaser, seed, 80.0f, Material(MaterialType::Devoriv),
                          Rarity(RarityType::Petty)};
        SCOPED_TRACE(traceOf(order));
        const Weapon weapon = buildOrder(order);
        EXPECT_GT(componentOf(weapon, ShotComponentType::MiningEfficiency), 0.0f);
        EXPECT_FLOAT_EQ(componentOf(weapon, ShotComponentType::StoneDamageMultiplier), 200.0f);
        EXPECT_EQ(componentOf(weapon, ShotComponentType::ShieldDamageMultiplier), 0.0f);
        // Devoriv is material number 2, read as an integer, unlike the multipliers around it.
        EXPECT_EQ(componentIntOf(weapon, ShotComponentType::Material), 2);
        EXPECT_EQ(weapon.reach, 75.0f);
        EXPECT_EQ(weapon.shot.getBeam()->innerColor, order.material.getColor() * 0.5f);
    }
}

TEST(WeaponGenerator, PlasmaBreaksShieldsHarderWithRarity)
{
    for (const Rarity rarity : {Rarity(RarityType::Petty), Rarity(RarityType::Rare), Rarity(RarityType::Legendary)})
        for (uint64_t seed : someSeeds)
        {
            const Order order{WeaponType::PlasmaGun, seed, 100.0f, Material(), rarity};
            SCOPED_TRACE(traceOf(order));
            // The lower limit is 1.0 for Petty, 1.9 for Rare and 2.8 for Legendary, and the random
            // part adds less than 0.2.
            const float lowest = 0.3f * float(static_cast<int>(rarity.value)) + 1.3f;
            const float multiplier = componentOf(buildOrder(order), ShotComponentType::ShieldDamageMultiplier);
            EXPECT_GE(multiplier, lowest - 1e-5f);
            EXPECT_LT(multiplier, lowest + 0.2f);
        }
}

TEST(WeaponGenerator, RepairBeamRepairsHullOrShieldsUnscaledAndDealsNoDamage)
{
    bool shields = false, hulls = false;
    for (uint64_t seed = 1; seed <= 40; ++seed)
    {
        const Order order{WeaponType::RepairBeam, seed, 150.0f, Material(), Rarity(RarityType::Legendary)};
        SCOPED_TRACE(traceOf(order));
        const Weapon weapon = buildOrder(order);
        const Shot& shot = weapon.shot.getShot();
        // The damage component is there but holds 0, unlike the force gun, which has none at all.
        // Both checks are needed, since a missing component would read as 0 as well.
        EXPECT_TRUE(shot.hasComponent(ShotComponentType::Damage));
        EXPECT_EQ(componentOf(weapon, ShotComponentType::Damage), 0.0f);
        // Two different truth values mean that exactly one of the two repairs is present.
        EXPECT_NE(shot.hasComponent(ShotComponentType::ShieldRepair), shot.hasComponent(ShotComponentType::HullRepair));
        const float repair =
            componentOf(weapon, ShotComponentType::ShieldRepair) + componentOf(weapon, ShotComponentType::HullRepair);
        // The amount lies between 150 × 0.2 × 0.9 = 27 and 33. Legendary would multiply it by 3.5
        // if rarity counted, far beyond the upper limit.
        EXPECT_GE(repair, 150.0f * 0.2f * 0.9f - 1e-4f);
        EXPECT_LT(repair, 150.0f * 0.2f * 1.1f);
        shields |= shot.hasComponent(ShotComponentType::ShieldRepair);
        hulls |= shot.hasComponent(ShotComponentType::HullRepair);
    }
    EXPECT_TRUE(shields && hulls);
}

TEST(WeaponGenerator, ForceGunPushesOrPullsByItsVariant)
{
    struct Case
    {
        float other, self, sign; // 0: no such force
    };
    // The position in this list is the number drawn by the generator, so the entries must stay in
    // the order of its variants: push or pull the target, then oneself, then both.
    const Case variants[] = {{1, 0, 1}, {-1, 0, -1}, {0, 1, 1}, {0, -1, -1}, {1, 1, 1}, {-1, -1, -1}};
    std::set<int> seen;
    for (uint64_t seed = 1; seed <= 60; ++seed)
    {
        const Order order{WeaponType::ForceGun, seed, 20.0f, Material(MaterialType::Devoriv), Rarity(RarityType::Rare)};
        SCOPED_TRACE(traceOf(order));
        const Weapon weapon = buildOrder(order);
        // The variant is the fourth and last draw.
        const int drawn = drawnInt(seed, 3, 0, 5);
        seen.insert(drawn);
        const Case& expected = variants[drawn];
        const Shot& shot = weapon.shot.getShot();
        EXPECT_FALSE(shot.hasComponent(ShotComponentType::Damage));
        EXPECT_EQ(shot.hasComponent(ShotComponentType::OtherForce), expected.other != 0.0f);
        EXPECT_EQ(shot.hasComponent(ShotComponentType::SelfForce), expected.self != 0.0f);
        // (f + rarity + 1) × 1.5² per tier × dps, f from 0.5 to 1.
        const float lowest = (0.5f + 3.0f) * 1.5f * 1.5f * 1.5f * 1.5f * 20.0f;
        for (const auto& [type, sign] : {std::pair{ShotComponentType::OtherForce, expected.other},
                                         std::pair{ShotComponentType::SelfForce, expected.self}})
            if (sign != 0.0f)
            {
                // Multiplying by the sign turns a pull into a positive number, so one pair of
                // limits serves both directions.
                const float force = componentOf(weapon, type) * sign;
                EXPECT_GE(force, lowest);
                EXPECT_LT(force, lowest * 4.0f / 3.5f);
            }
        // The beam's animation runs backwards for a pull.
        EXPECT_EQ(weapon.shot.getBeam()->animationSpeed, 4.0f * expected.sign);
        EXPECT_EQ(weapon.recoil, 0.0f);
    }
    // All six variants must have come up, or some entries of the list above would have gone
    // untested.
    EXPECT_EQ(seen.size(), 6u);
}

TEST(WeaponGenerator, NeverFailsAndScalesDamageByRarityAlone)
{
    // Damage relative to the same seed's Common weapon for 100 per second.
    struct Case
    {
        float dps;
        RarityType rarity;
        double factor;
    };
    // The factors follow from the finishing factor, which is 1.0 for the Common weapon compared
    // against: 0.5 for Petty and 3.5 for Legendary. Asking for 0 damage per second gives 0 at any
    // rarity.
    const Case cases[] = {
        {0.0f, RarityType::Petty, 0.0},
        {0.0f, RarityType::Legendary, 0.0},
        {100.0f, RarityType::Petty, 0.5},
        {100.0f, RarityType::Legendary, 3.5},
    };
    for (const Case& c : cases)
        for (WeaponType type : everyWeaponType())
            for (uint64_t seed : someSeeds)
            {
                const Order order{type, seed, c.dps, Material(MaterialType::Vantrel), Rarity(c.rarity)};
                SCOPED_TRACE(traceOf(order) + ", dps " + std::to_string(c.dps));
                const Weapon weapon = buildOrder(order);
                // The same seed and material make the random parts equal, so they cancel out and
                // only damage per second and rarity can make a difference.
                const Weapon common = buildOrder(Order{type, seed, 100.0f, order.material, Rarity()});
                const float damage = componentOf(weapon, ShotComponentType::Damage);
                // The lowest grade's railgun skips its penetration draw, so
                // its later draws differ.
                if (!(type == WeaponType::RailGun && c.rarity == RarityType::Petty))
                {
                    const double expected = componentOf(common, ShotComponentType::Damage) * c.factor;
                    // The tolerance is relative above 1 and absolute below, so an expected damage
                    // of 0 still leaves room for comparison. Repair beams and force guns pass with
                    // 0 on both sides.
                    EXPECT_NEAR(damage, expected, 1e-6 * std::max(1.0, expected));
                }
                EXPECT_TRUE(std::isfinite(damage));
                if (c.dps != 0.0f)
                    continue;
                // Without any damage per second, repair and force must vanish as well as damage.
                // Components the weapon lacks read as 0 and pass.
                for (ShotComponentType kind :
                     {ShotComponentType::Damage, ShotComponentType::Explosion, ShotComponentType::HullRepair,
                      ShotComponentType::ShieldRepair, ShotComponentType::OtherForce, ShotComponentType::SelfForce})
                    EXPECT_EQ(componentOf(weapon, kind), 0.0f);
            }
}

namespace
{
// A component as the snapshot lists it: the float or the int by kind.
struct ExpectedComponent
{
    ShotComponentType type;
    // A double holds both the 32-bit integers and the floats exactly, so one field serves either
    // kind.
    double value;
};

// Compares the components in their stored order, so a change of order fails even if the values are
// the same. The size is asserted first because the loop indexes both lists. That assertion leaves
// only this helper, and the calling test goes on.
void expectComponents(const Shot& shot, const std::vector<ExpectedComponent>& expected)
{
    ASSERT_EQ(shot.getComponents().size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i)
    {
        const Shot::Component& actual = shot.getComponents()[i];
        SCOPED_TRACE(shotComponentName(static_cast<int>(expected[i].type)));
        EXPECT_EQ(actual.type, expected[i].type);
        // The type decides which of the two values is meaningful, so only that one is compared.
        if (isIntegerShotComponent(static_cast<int>(actual.type)))
            EXPECT_EQ(actual.value.integer, int32_t(expected[i].value));
        else
            EXPECT_FLOAT_EQ(actual.value.number, float(expected[i].value));
    }
}

// Holds only for orders that leave material and rarity at their defaults, as the fixed-seed orders
// below do.
void expectCommonFields(const Weapon& weapon)
{
    EXPECT_EQ(weapon.material, Material(MaterialType::Titanium));
    EXPECT_EQ(weapon.rarity, Rarity(RarityType::Rare));
    EXPECT_EQ(weapon.localPosition, glm::vec3(0.0f));
    EXPECT_EQ(weapon.shotPosition, glm::vec3(0.0f));
    EXPECT_EQ(weapon.shieldPenetration, 0.0f);
    EXPECT_FALSE(weapon.seeker);
}
} // namespace

// Seeded weapons must not change unnoticed: these values pin the order of
// every draw. Titanium, Rare, 120 per second.
TEST(WeaponGenerator, KeepsTheWeaponsOfFixedSeeds)
{
    using enum ShotComponentType;
    {
        SCOPED_TRACE("Chaingun, seed 41: three shots per salvo");
        const Weapon weapon = buildOrder(Order{WeaponType::ChainGun, 41, 120.0f});
        expectCommonFields(weapon);
        EXPECT_EQ(weapon.name, "Chaingun");
        EXPECT_FLOAT_EQ(weapon.fireDelay, 0.125322729f);
        EXPECT_FLOAT_EQ(weapon.reach, 426.871155f);
        EXPECT_FLOAT_EQ(weapon.recoil, 245.182037f);
        EXPECT_EQ(weapon.shots, 3);
        EXPECT_EQ(weapon.visualSeed, -1503373423);
        EXPECT_FALSE(weapon.continuous);
        const Projectile& projectile = *weapon.shot.getProjectile();
        // The damage can be traced: 120 × 0.12532 s × 2 for Rare is 30.08, half of it per shot
        // with three shots is 15.04, and a finishing variation of about 0.815 gives 12.26. The
        // recoil above is 20 times this.
        expectComponents(projectile, {{Damage, 12.2591019}, {DamageType, 0}, {ImpactParticles, 1}, {ImpactSound, 1}});
        EXPECT_EQ(projectile.shape, 0);
        EXPECT_FLOAT_EQ(projectile.size, 0.055480551f);
        EXPECT_FLOAT_EQ(projectile.velocity, 390.508392f);
        EXPECT_FLOAT_EQ(projectile.maxTime, 1.09311652f);
        EXPECT_EQ(projectile.color, Color(0xFFFFDE4Du));
        EXPECT_EQ(projectile.target, 0);
        EXPECT_EQ(projectile.time, 0.0f);
    }
    {
        SCOPED_TRACE("Railgun, seed 42: cold colours");
        const Weapon weapon = buildOrder(Order{WeaponType::RailGun, 42, 120.0f});
        expectCommonFields(weapon);
        EXPECT_EQ(weapon.name, "Railgun");
        EXPECT_FLOAT_EQ(weapon.fireDelay, 1.83936095f);
        EXPECT_FLOAT_EQ(weapon.reach, 442.094391f);
        EXPECT_FLOAT_EQ(weapon.recoil, 5212.39502f);
        EXPECT_EQ(weapon.shots, 1);
        EXPECT_EQ(weapon.visualSeed, 241072906);
        EXPECT_FALSE(weapon.continuous);
        const Beam& beam = *weapon.shot.getBeam();
        // Here 120 × 1.83936 s × 2 is 441.4, and a variation of about 1.181 gives 521.24. The
        // recoil is 10 times the damage.
        expectComponents(
            beam,
            {{Damage, 521.239502}, {DamageType, 0}, {ImpactParticles, 1}, {ImpactSound, 1}, {BlockPenetration, 7}});
        // The beam is as long as the weapon's reach.
        EXPECT_FLOAT_EQ(beam.length, 442.094391f);
        EXPECT_EQ(beam.shape, 1);
        EXPECT_EQ(beam.size, 0.0f);
        EXPECT_EQ(beam.width, 1.0f);
        EXPECT_EQ(beam.auraWidth, 3.0f);
        EXPECT_EQ(beam.animationSpeed, 1.0f);
        EXPECT_EQ(beam.animationAcceleration, -2.0f);
        EXPECT_EQ(beam.innerColor, Color(0xFF86CEFFu));
        // The outer hue comes to about 198 degrees and the inner one to about 204, both in the
        // cold range. The small difference between them fits the coarse steps of the dark colour.
        EXPECT_EQ(beam.outerColor, Color(0xFF1A4456u));
    }
    {
        SCOPED_TRACE("Force Gun, seed 42: pushes the target away");
        const Weapon weapon = buildOrder(Order{WeaponType::ForceGun, 42, 120.0f});
        expectCommonFields(weapon);
        EXPECT_EQ(weapon.name, "Force Gun");
        EXPECT_FLOAT_EQ(weapon.fireDelay, 0.2f);
        EXPECT_FLOAT_EQ(weapon.reach, 177.978699f);
        EXPECT_EQ(weapon.recoil, 0.0f);
        EXPECT_EQ(weapon.shots, 1);
        EXPECT_EQ(weapon.visualSeed, -1188756824);
        EXPECT_TRUE(weapon.continuous);
        const Beam& beam = *weapon.shot.getBeam();
        // With Titanium one tier up, 120 × 1.5² = 270, and 954.84 / 270 is about 3.536, that is a
        // random part of 0.536 plus the 3 for Rare. The positive sign means a push, and there is
        // no damage component.
        expectComponents(beam, {{ImpactParticles, 2}, {OtherForce, 954.842285}});
        EXPECT_FLOAT_EQ(beam.length, 177.978699f);
        EXPECT_EQ(beam.shape, 1);
        EXPECT_EQ(beam.size, 0.0f);
        EXPECT_EQ(beam.width, 0.5f);
        EXPECT_EQ(beam.auraWidth, 1.0f);
        EXPECT_EQ(beam.animationSpeed, 4.0f);
        EXPECT_EQ(beam.animationAcceleration, 0.0f);
        EXPECT_EQ(beam.innerColor, Color(0xFF666161u));
        EXPECT_EQ(beam.outerColor, Color(0xFF1A0000u));
    }
}
