/*
 * Pins down how a turret comes out of a seed, a weapon type, a damage per second, a tech level, a
 * material and a rarity. Simple rules such as size and crew are checked against tables first, and
 * whole generated turrets are then held to those same rules. Tests that must know what was drawn
 * inside keep a twin Random with the same seed and repeat the draws in the generator's order, so
 * adding, dropping or moving a draw breaks them. Tests of one particular layout first search for a
 * seed that yields it, and the last test fixes complete turrets by value and hash.
 */
#include "Components/Crew.h"
#include "Game/TurretBonuses.h"
#include "Game/TurretGenerator.h"
#include "Game/WeaponGenerator.h"
#include "Game/tests/TurretTesting.h"
#include "Persistence/DataStream.h"
#include "Persistence/DataStreamHash.h"
#include "Persistence/tests/StreamTesting.h"
#include "Utilities/Random.h"

#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

namespace turret_generator_tests
{
using namespace turret_testing;

// Twins must pass this same material to WeaponGenerator as generateTurret passes to the generator,
// or the weapons they compare would not be built from the same input.
const Material generatorTestMaterial(MaterialType::Titanium);

// Starts a fresh Random on each call, so equal arguments give equal turrets and a seed found by a
// search can be generated again. The defaults are part of several tests: firstSeedWhere relies on
// Rare and tech level 5, and the twins build their weapons with Rare as well.
TurretTemplate generateTurret(uint64_t seed, int weaponType, float dps = 300.0f,
                              Rarity rarity = Rarity(RarityType::Rare), int techLevel = 5)
{
    Random random{Seed(seed)};
    return TurretGenerator(random).generate(weaponType, dps, techLevel, generatorTestMaterial, rarity);
}

// Comparing serialized bytes covers everything the template writes out, without listing its fields
// here.
std::vector<uint8_t> turretBytes(const TurretTemplate& turret)
{
    DataStream stream;
    turret.serialize(stream);
    return bytesOf(stream);
}

// Hands back the text of the std::runtime_error, so a test can compare the exact message. An
// exception of another type is not caught and fails the calling test.
std::string errorOfGenerating(int weaponType)
{
    Random random;
    try
    {
        TurretGenerator(random).generate(weaponType, 100.0f, 1, generatorTestMaterial, Rarity());
    }
    catch (const std::runtime_error& error)
    {
        return error.what();
    }
    return "";
}

// Matches the end of a line because bonus lines begin with a drawn amount: "+87% Fire Rate" is
// found by "Fire Rate" whatever the percentage is.
bool hasLineEndingWith(const TurretTemplate& turret, const std::string& suffix)
{
    for (const std::string& line : linesOf(turret))
        if (line.ends_with(suffix))
            return true;
    return false;
}

// The first seed from 1 on whose template satisfies the condition, 0 when
// none of the first 400 does.
uint64_t firstSeedWhere(int weaponType, float dps, const std::function<bool(const TurretTemplate&)>& condition)
{
    // Seed 0 is not tried, which leaves 0 free to mean that nothing was found. Rarity and tech
    // level stay at the defaults of generateTurret, so a caller must generate with the same
    // defaults and the same dps to get the matching turret back.
    for (uint64_t seed = 1; seed <= 400; ++seed)
        if (condition(generateTurret(seed, weaponType, dps)))
            return seed;
    return 0;
}

// Besides the bounds, the rows cover both open ends: a negative dps still gets the smallest size
// and 1e30 the largest. Turning speed falls as size grows: 251 dps gives size 1.5 and so 0.5 /
// 1.5, about 0.33.
TEST(TurretGenerator, SizeAndTurningSpeedFollowTheDpsRows)
{
    struct Case
    {
        float dps;
        float size;
    };
    // The conditions are strict: each bound itself falls into the lower row.
    const Case cases[] = {
        {-5.0f, 0.3f},   {0.0f, 0.3f},    {10.0f, 0.3f},    {10.5f, 0.5f},    {50.0f, 0.5f},
        {50.5f, 1.0f},   {250.0f, 1.0f},  {251.0f, 1.5f},   {1250.0f, 1.5f},  {1251.0f, 2.0f},
        {5000.0f, 2.0f}, {5001.0f, 2.5f}, {15000.0f, 2.5f}, {15000.5f, 3.0f}, {1e30f, 3.0f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE("dps " + std::to_string(c.dps));
        EXPECT_EQ(TurretGenerator::turretSize(c.dps), c.size);
        EXPECT_FLOAT_EQ(TurretGenerator::baseTurningSpeed(c.size), 0.5f / c.size);
    }
}

// The crew is a sum of two terms, each cut to a whole number. In these rows the second is dps /
// 25, capped at 8: 24.9 adds 0, 25 adds 1 and 199 adds 7.
TEST(TurretGenerator, CrewGrowsWithTheDps)
{
    struct Case
    {
        float dps;
        int crew;
    };
    // The 35000 row guards the truncation of the first term: float arithmetic lands just below
    // 102, so it counts 101 and the crew is 109, not 110. Rounding instead of truncating would
    // change it.
    const Case cases[] = {
        {0.0f, 2},
        {24.9f, 2},
        {25.0f, 3},
        {100.0f, 6},     // 2 + 4
        {199.0f, 9},     // 2 + 7
        {200.0f, 10},    // 2 + 8: the second term stops at 8
        {1000.0f, 12},   // 4 + 8
        {35000.0f, 109}, // int(101.99999) + 8
        // Not a damage a weapon has, but never a negative crew.
        {-1000.0f, 0},
        {std::numeric_limits<float>::quiet_NaN(), 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE("dps " + std::to_string(c.dps));
        EXPECT_EQ(TurretGenerator::crewCount(c.dps), c.crew);
    }
    // Converting an infinite float to int is undefined in C++, so the result has to be limited
    // before the cast. The largest int is what that limit yields.
    EXPECT_EQ(TurretGenerator::crewCount(std::numeric_limits<float>::infinity()), INT32_MAX);
}

// The sizes fit the square root of the force divided by 200, rounded to one decimal and never
// below 0.5. A force of 44100 has the root 210, which gives 1.05 and so 1.1, while a force of 0
// still gets 0.5.
TEST(TurretGenerator, ForceGunSizeAndCrewFollowTheForce)
{
    struct Case
    {
        float force;
        float size;
        int crew;
    };
    const Case cases[] = {
        {0.0f, 0.5f, 1},       {10000.0f, 0.5f, 3}, {40000.0f, 1.0f, 5}, {44100.0f, 1.1f, 5}, // 1.05 rounds up
        {250000.0f, 2.5f, 12},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE("force " + std::to_string(c.force));
        EXPECT_FLOAT_EQ(TurretGenerator::forceGunSize(c.force), c.size);
        EXPECT_EQ(TurretGenerator::forceGunCrewCount(c.force), c.crew);
    }
}

TEST(TurretGenerator, BarrelLayoutsByCount)
{
    // Default-constructed Randoms start in the same state. The comparison with an untouched one
    // further down relies on that to show that the fixed and the empty layouts take nothing from
    // the sequence.
    Random random;
    TurretGenerator generator(random);
    EXPECT_EQ(generator.barrelPositions(1), std::vector<glm::vec3>{glm::vec3(0.0f)});
    EXPECT_EQ(
        generator.barrelPositions(4),
        (std::vector<glm::vec3>{{0.4f, -0.2f, 0.0f}, {-0.4f, 0.2f, 0.0f}, {0.4f, 0.2f, 0.0f}, {-0.4f, -0.2f, 0.0f}}));
    // A count without a layout gives an empty list, not an exception. placeWeapon then ends up
    // with no weapons at all, as its own test shows for a count of 7.
    for (int count : {0, 5, -1})
        EXPECT_TRUE(generator.barrelPositions(count).empty()) << count;
    // None of these drew.
    Random untouched;
    EXPECT_EQ(random.next(), untouched.next());

    for (uint64_t seed = 1; seed <= 8; ++seed)
    {
        SCOPED_TRACE("seed " + std::to_string(seed));
        // Both Randoms live through the two-barrel and the three-barrel call, so the twin has to
        // make the same draws in the same order for each. The final next() on both proves that the
        // number of draws agrees too.
        Random drawing{Seed(seed)};
        Random twin{Seed(seed)};
        const std::vector<glm::vec3> two = TurretGenerator(drawing).barrelPositions(2);
        // Two barrels take two draws: first the direction, then the offset. With an offset of 0.3
        // a stacked pair sits at heights 0.5 and -0.1, centred on 0.2, while a pair side by side
        // sits at x 0.3 and -0.3.
        const int stacked = twin.getInt(0, 1);
        const float c = twin.getFloat(0.1f, 0.4f);
        const std::vector<glm::vec3> expectedTwo =
            stacked == 1 ? std::vector<glm::vec3>{{0.0f, 0.2f + c, 0.0f}, {0.0f, 0.2f - c, 0.0f}}
                         : std::vector<glm::vec3>{{c, 0.0f, 0.0f}, {-c, 0.0f, 0.0f}};
        EXPECT_EQ(two, expectedTwo);

        const std::vector<glm::vec3> three = TurretGenerator(drawing).barrelPositions(3);
        // Three barrels take a single draw, which decides whether the middle one is level with its
        // neighbours or raised by 0.2.
        const float middle = twin.getInt(0, 1) == 1 ? 0.0f : 0.2f;
        EXPECT_EQ(three, (std::vector<glm::vec3>{{0.4f, 0.0f, 0.0f}, {0.0f, middle, 0.0f}, {-0.4f, 0.0f, 0.0f}}));
        EXPECT_EQ(drawing.next(), twin.next());
    }
}

TEST(TurretGenerator, PlaceWeaponReplacesTheWeaponsBySizedCopies)
{
    // The three old weapons differ from the new one in fire delay, so a delay of 1 on all four
    // results shows that the old ones were removed and not kept beside the copies.
    TurretTemplate turret = turretWith({cannonLikeWeapon(3.0f), cannonLikeWeapon(3.0f), cannonLikeWeapon(3.0f)});
    turret.size = 2.0f;
    Random random;
    TurretGenerator(random).placeWeapon(turret, cannonLikeWeapon(1.0f), 4);
    const std::vector<Weapon>& weapons = turret.getWeapons().getWeapons();
    ASSERT_EQ(weapons.size(), 4u);
    // Layout positions are scaled by the turret size: the second of four barrels is (-0.4, 0.2),
    // which size 2 turns into (-0.8, 0.4). The size must therefore be set before the weapon is
    // placed.
    EXPECT_EQ(weapons[1].localPosition, glm::vec3(-0.8f, 0.4f, 0.0f));
    for (const Weapon& weapon : weapons)
    {
        EXPECT_EQ(weapon.fireDelay, 1.0f);
        // Each copy has to point to the Weapons component of this turret, not to the owner of the
        // weapon it was copied from.
        EXPECT_EQ(weapon.owner, &turret.getWeapons());
    }

    TurretGenerator(random).placeWeapon(turret, cannonLikeWeapon(1.0f), 7);
    EXPECT_TRUE(turret.getWeapons().getWeapons().empty());
}

// Valid types run from 0 to 10, so 11 and -1 are the nearest values outside. The smallest int
// checks that the range test and the message cope with the far end as well.
TEST(TurretGenerator, RefusesUnknownWeaponTypes)
{
    EXPECT_EQ(errorOfGenerating(11), "weapon type 11 is unknown\n");
    EXPECT_EQ(errorOfGenerating(-1), "weapon type -1 is unknown\n");
    EXPECT_EQ(errorOfGenerating(INT32_MIN), "weapon type -2147483648 is unknown\n");
}

TEST(TurretGenerator, RandomRarityIsNeverLegendary)
{
    Random random{Seed(uint64_t(77))};
    Random twin{Seed(uint64_t(77))};
    // The drawn index minus 1 is the rarity, so six weights cover -1 to 4 and leave out 5. They
    // add up to 93, so in proportion index 0 should come up about 138 times in 400 and index 4
    // about 17 times, which leaves room for the bounds below.
    const std::vector<float> weights{32.0f, 32.0f, 16.0f, 8.0f, 4.0f, 1.0f};
    // Holds one slot more than there are weights, so that a rarity of 5 would be counted in slot 6
    // and reported instead of writing past the end.
    std::vector<int> seen(7, 0);
    for (int i = 0; i < 400; ++i)
    {
        const TurretTemplate turret =
            TurretGenerator(random).generateWithRandomRarity(int(WeaponType::Cannon), 100.0f, 1, generatorTestMaterial);
        const int expected = int(twin.getIndex(weights)) - 1;
        // The twin follows by generating the same turret of the drawn rarity.
        TurretGenerator(twin).generate(int(WeaponType::Cannon), 100.0f, 1, generatorTestMaterial, Rarity(expected));
        ASSERT_EQ(int(turret.getRarity().value), expected);
        ++seen[size_t(expected + 1)];
    }
    EXPECT_EQ(seen[6], 0);
    EXPECT_GT(seen[0], 100);
    EXPECT_GT(seen[4], 0);
}

// Runs each weapon type with several seeds and checks what must hold whatever is drawn: the same
// seed repeats the turret, crew and size follow the dps, and the description agrees with the
// cooling model.
TEST(TurretGenerator, EveryKindGivesAConsistentTurret)
{
    struct Case
    {
        int weaponType;
        int profession;
        float turningFactor;
        // -1: cooling type 0 or 2 (a bonus may add energy use)
        int coolingType;
    };
    const Case cases[] = {
        {0, 2, 1.2f, 0},  {1, 2, 1.0f, 2}, {2, 3, 1.0f, -1}, {3, 2, 1.0f, 1}, {4, 2, 0.8f, 0},  {5, 2, 0.6f, 0},
        {6, 2, 0.75f, 0}, {7, 4, 1.0f, 2}, {8, 2, 0.9f, 0},  {9, 2, 1.0f, 2}, {10, 1, 1.0f, 2},
    };
    // At 400 dps the size is 1.5 and the base turning speed about 0.333. A factor of 1.2 makes
    // that 0.4, and the drawn spread then allows 0.32 up to, but not including, 0.48.
    const float dps = 400.0f;
    for (const Case& c : cases)
    {
        for (uint64_t seed : {1u, 2u, 3u, 1000u, 31337u})
        {
            SCOPED_TRACE("weapon type " + std::to_string(c.weaponType) + ", seed " + std::to_string(seed));
            const TurretTemplate turret = generateTurret(seed, c.weaponType, dps, Rarity(RarityType::Exotic), 9);
            const cp::Weapons& weapons = turret.getWeapons();

            ASSERT_FALSE(weapons.getWeapons().empty());
            EXPECT_EQ(turret.getRarity(), Rarity(RarityType::Exotic));
            EXPECT_EQ(turretBytes(turret),
                      turretBytes(generateTurret(seed, c.weaponType, dps, Rarity(RarityType::Exotic), 9)));
            // The neighbouring seed must give other bytes. Without this, a generator that ignored
            // its Random would still pass the repeat check above.
            EXPECT_NE(turretBytes(turret),
                      turretBytes(generateTurret(seed + 1, c.weaponType, dps, Rarity(RarityType::Exotic), 9)));

            const cp::Crew& crew = turret.getCrew();
            // The turret asks for exactly the crew it counts, and all of it belongs to the single
            // profession listed for the weapon type.
            EXPECT_EQ(crew.getMaxSize(), crew.getSize());
            EXPECT_EQ(crew.getMembers(c.profession), crew.getSize());
            // Force guns take size and crew from the force of the built weapon and not from the
            // dps, so the rules below do not apply to them. They have their own test.
            if (c.weaponType != int(WeaponType::ForceGun))
            {
                EXPECT_EQ(turret.size, TurretGenerator::turretSize(dps));
                EXPECT_EQ(int(crew.getSize()), TurretGenerator::crewCount(dps));
                const float base = TurretGenerator::baseTurningSpeed(turret.size) * c.turningFactor;
                // The small factor gives the lower bound room for float rounding when the draw
                // falls at the very start of its range.
                EXPECT_GE(turret.turningSpeed, 0.8f * base * 0.9999f);
                EXPECT_LT(turret.turningSpeed, 1.2f * base);
            }

            if (c.coolingType >= 0)
            {
                EXPECT_EQ(weapons.coolingType, c.coolingType);
            }
            else
            {
                EXPECT_TRUE(weapons.coolingType == 0 || weapons.coolingType == 2);
            }

            // The model's line, when there is one, comes first and once.
            const std::vector<std::string>& lines = linesOf(turret);
            EXPECT_EQ(lines.back(), "Tech Level: 9");
            for (const char* modelLine : {"Overheats", "Consumes Energy"})
            {
                EXPECT_LE(countOf(lines, modelLine), 1);
                if (countOf(lines, modelLine) == 1)
                {
                    EXPECT_TRUE(lines[0] == modelLine || lines[1] == modelLine);
                }
            }
            // Type 0 with a maximum heat of zero is left out on purpose: the line is demanded just
            // where heat can build up.
            if (weapons.coolingType == 0 && weapons.maxHeat > 0.0f)
            {
                EXPECT_EQ(countOf(lines, "Overheats"), 1);
            }
            if (weapons.coolingType != 0)
            {
                EXPECT_EQ(countOf(lines, "Consumes Energy"), 1);
            }
        }
    }
}

// Checks that extreme input yields a turret instead of an exception. Apart from the size and crew
// at 0 dps, nothing is expected of the values themselves.
TEST(TurretGenerator, MakesATurretForAnyInput)
{
    for (int weaponType = 0; weaponType <= 10; ++weaponType)
    {
        SCOPED_TRACE("weapon type " + std::to_string(weaponType));
        const TurretTemplate quiet = generateTurret(5, weaponType, 0.0f, Rarity(RarityType::Petty), 0);
        if (weaponType != int(WeaponType::ForceGun))
        {
            EXPECT_EQ(quiet.size, 0.3f);
            EXPECT_EQ(quiet.getCrew().getSize(), 2u);
        }
        std::vector<Rarity> rarities = allRarities();
        // Grades no item has, which a Rarity read from a table still holds,
        // to the ends of the int range.
        rarities.insert(rarities.end(), {Rarity(1000), Rarity(-1000), Rarity(std::numeric_limits<int32_t>::max()),
                                         Rarity(std::numeric_limits<int32_t>::min())});
        // Infinity and the out-of-range grades run through size, crew, weapon and bonuses
        // together, with a negative tech level on top. A new table lookup by rarity or level has
        // to limit its index for this to keep passing.
        for (float dps : {-50.0f, 1e9f, std::numeric_limits<float>::infinity()})
            for (Rarity rarity : rarities)
                EXPECT_NO_THROW(generateTurret(6, weaponType, dps, rarity, -4));
        Random random{Seed(uint64_t(8))};
        EXPECT_NO_THROW(TurretGenerator(random).generate(weaponType, 100.0f, 50, Material(MaterialType::Vantrel),
                                                         Rarity(RarityType::Legendary)));
    }
}

// Several barrels must not multiply the damage. Each of four barrels waits four times as long, so
// a weapon built with a delay of 0.5 s gives four that fire every 2 s, and the total rate stays
// the same.
TEST(TurretGenerator, CannonBarrelsShareTheFireRate)
{
    const float dps = 300.0f;
    // Turrets with a fire rate or burst bonus are skipped because such a bonus may change the
    // delay, and the plain factor of 4 would no longer hold.
    const uint64_t seed = firstSeedWhere(int(WeaponType::Cannon), dps,
                                         [](const TurretTemplate& turret)
                                         {
                                             return turret.getWeapons().getWeapons().size() == 4u &&
                                                    !hasLineEndingWith(turret, "Fire Rate") &&
                                                    !hasLineEndingWith(turret, "Burst Fire");
                                         });
    ASSERT_NE(seed, 0u);
    const TurretTemplate turret = generateTurret(seed, int(WeaponType::Cannon), dps);

    // Repeats what the generator consumes before it builds the weapon: one draw for the turning
    // speed, then one for the barrel count. Skipping or swapping one would make buildCannon start
    // at another point of the sequence and return a different weapon.
    Random twin{Seed(seed)};
    twin.next(); // turning speed
    twin.next(); // barrels
    const Weapon generated = WeaponGenerator(twin).buildCannon(dps, generatorTestMaterial, Rarity(RarityType::Rare));

    const std::vector<Weapon>& weapons = turret.getWeapons().getWeapons();
    const float s = turret.size;
    const std::vector<glm::vec3> positions{{0.4f * s, -0.2f * s, 0.0f},
                                           {-0.4f * s, 0.2f * s, 0.0f},
                                           {0.4f * s, 0.2f * s, 0.0f},
                                           {-0.4f * s, -0.2f * s, 0.0f}};
    for (size_t i = 0; i < weapons.size(); ++i)
    {
        EXPECT_EQ(weapons[i].localPosition, positions[i]);
        EXPECT_FLOAT_EQ(weapons[i].fireDelay, 4.0f * generated.fireDelay);
    }
}

// Lasers split the damage where cannons stretch the delay: two beams carry half each, so the
// turret's total dps still equals that of the single weapon built. Seeds with a damage bonus are
// skipped, since it would upset the halves.
TEST(TurretGenerator, LaserBeamsShareTheDamage)
{
    const float dps = 300.0f;
    const uint64_t seed = firstSeedWhere(int(WeaponType::Laser), dps,
                                         [](const TurretTemplate& turret) {
                                             return turret.getWeapons().getWeapons().size() == 2u &&
                                                    !hasLineEndingWith(turret, "% Damage");
                                         });
    ASSERT_NE(seed, 0u);
    const TurretTemplate turret = generateTurret(seed, int(WeaponType::Laser), dps);

    Random twin{Seed(seed)};
    twin.next(); // turning speed
    // Doubles as a check that the twin is in step: the search asked for two beams, so the draw at
    // this point must be 2.
    EXPECT_EQ(twin.getInt(1, 2), 2);
    const Weapon generated = WeaponGenerator(twin).buildLaser(dps, generatorTestMaterial, Rarity(RarityType::Rare));
    for (const Weapon& weapon : turret.getWeapons().getWeapons())
        EXPECT_FLOAT_EQ(shotNumberOf(weapon, ShotComponentType::Damage),
                        shotNumberOf(generated, ShotComponentType::Damage) / 2.0f);
    EXPECT_NEAR(turret.getWeapons().getDps(), generated.dps(), generated.dps() * 1e-5f);
}

// The two dps values give sizes 0.3 and 3.0, yet both expect the beams at 0.1 from the centre.
// This pair is thus not scaled by the turret size, unlike the layouts of barrelPositions.
TEST(TurretGenerator, RepairBeamTwinRepairsTheOtherKindCloseBeside)
{
    for (float dps : {5.0f, 20000.0f})
    {
        SCOPED_TRACE("dps " + std::to_string(dps));
        const uint64_t seed =
            firstSeedWhere(int(WeaponType::RepairBeam), dps,
                           [](const TurretTemplate& turret) { return turret.getWeapons().getWeapons().size() == 2u; });
        ASSERT_NE(seed, 0u);
        const TurretTemplate turret = generateTurret(seed, int(WeaponType::RepairBeam), dps);
        const std::vector<Weapon>& weapons = turret.getWeapons().getWeapons();
        EXPECT_EQ(weapons[0].localPosition, glm::vec3(0.1f, 0.0f, 0.0f));
        EXPECT_EQ(weapons[1].localPosition, glm::vec3(-0.1f, 0.0f, 0.0f));
        const float hull0 = shotNumberOf(weapons[0], ShotComponentType::HullRepair);
        const float shield0 = shotNumberOf(weapons[0], ShotComponentType::ShieldRepair);
        const float hull1 = shotNumberOf(weapons[1], ShotComponentType::HullRepair);
        const float shield1 = shotNumberOf(weapons[1], ShotComponentType::ShieldRepair);
        // The first beam repairs either hull or shield, and the second has the two amounts
        // swapped: hull 7 and shield 0 on the first become hull 0 and shield 7 on the second.
        EXPECT_TRUE((hull0 > 0.0f && shield0 == 0.0f) || (shield0 > 0.0f && hull0 == 0.0f));
        EXPECT_EQ(hull1, shield0);
        EXPECT_EQ(shield1, hull0);
    }
    // A single beam sits at the origin.
    const uint64_t single =
        firstSeedWhere(int(WeaponType::RepairBeam), 300.0f,
                       [](const TurretTemplate& turret) { return turret.getWeapons().getWeapons().size() == 1u; });
    ASSERT_NE(single, 0u);
    // Leaves out the dps because the default of 300 is the value the search above used. Changing
    // one without the other would generate a different turret.
    EXPECT_EQ(generateTurret(single, int(WeaponType::RepairBeam)).getWeapons().getWeapons()[0].localPosition,
              glm::vec3(0.0f));
}

TEST(TurretGenerator, RocketLaunchersSitAboveTheMountAndSaySeekers)
{
    // Both flags have to be set by the end. Otherwise the seeds would have covered one variant
    // alone, and the check of the "Seeker Missiles" line would have proved half as much.
    bool sawSeeker = false;
    bool sawPlain = false;
    for (uint64_t seed = 1; seed <= 150; ++seed)
    {
        SCOPED_TRACE("seed " + std::to_string(seed));
        const TurretTemplate turret = generateTurret(seed, int(WeaponType::RocketLauncher), 2000.0f);
        const std::vector<Weapon>& weapons = turret.getWeapons().getWeapons();
        const float s = turret.size;
        // At 2000 dps the size is 2, so a single launcher sits at height 0.6, and with more than
        // one the last sits at x -0.8 and the same height. Looking at the last weapon covers each
        // count with one comparison.
        const glm::vec3 lastPosition =
            weapons.size() == 1u ? glm::vec3(0.0f, 0.3f * s, 0.0f) : glm::vec3(-0.4f * s, 0.3f * s, 0.0f);
        EXPECT_EQ(weapons.back().localPosition, lastPosition);
        const bool seeker = weapons[0].seeker;
        EXPECT_EQ(countOf(linesOf(turret), "Seeker Missiles"), seeker ? 1 : 0);
        EXPECT_EQ(linesOf(turret)[0], "Overheats");
        (seeker ? sawSeeker : sawPlain) = true;
    }
    EXPECT_TRUE(sawSeeker);
    EXPECT_TRUE(sawPlain);
}

TEST(TurretGenerator, MiningLasersSayTheirStoneDamage)
{
    for (uint64_t seed = 1; seed <= 5; ++seed)
    {
        SCOPED_TRACE("seed " + std::to_string(seed));
        const TurretTemplate turret = generateTurret(seed, int(WeaponType::MiningLaser));
        EXPECT_EQ(countOf(linesOf(turret), "+20000% Damage to Stone"), 1);
        EXPECT_EQ(turret.getCrew().getMembers(int(cp::CrewProfessionType::Miner)), turret.getCrew().getSize());
    }
}

// The weapon list has two halves: first the guns that carry the force, then as many companions
// without force at the same positions. With two barrels, weapon 2 accompanies weapon 0 and weapon
// 3 accompanies weapon 1.
TEST(TurretGenerator, ForceGunsGetSizeAndCrewFromTheForceAndQuietCompanions)
{
    for (uint64_t seed = 1; seed <= 12; ++seed)
    {
        SCOPED_TRACE("seed " + std::to_string(seed));
        const float dps = 100.0f;
        const TurretTemplate turret = generateTurret(seed, int(WeaponType::ForceGun), dps);

        // The barrel count is the first draw here. The turning speed is not drawn before it as for
        // cannons and lasers, so this twin skips nothing.
        Random twin{Seed(seed)};
        const int barrels = twin.getInt(1, 2);
        const Weapon generated =
            WeaponGenerator(twin).buildForceGun(dps, generatorTestMaterial, Rarity(RarityType::Rare));
        // Either kind of force may be negative, so the larger magnitude decides. It is read from
        // the weapon before the split, which makes size and crew independent of the barrel count.
        const float force = std::max(std::abs(shotNumberOf(generated, ShotComponentType::OtherForce)),
                                     std::abs(shotNumberOf(generated, ShotComponentType::SelfForce)));
        EXPECT_FLOAT_EQ(turret.size, TurretGenerator::forceGunSize(force));
        EXPECT_EQ(int(turret.getCrew().getMembers(int(cp::CrewProfessionType::Engineer))),
                  TurretGenerator::forceGunCrewCount(force));

        const std::vector<Weapon>& weapons = turret.getWeapons().getWeapons();
        ASSERT_EQ(weapons.size(), size_t(2 * barrels));
        for (int i = 0; i < barrels; ++i)
        {
            const Weapon& pushing = weapons[size_t(i)];
            const Weapon& companion = weapons[size_t(barrels + i)];
            for (ShotComponentType forceKind : {ShotComponentType::OtherForce, ShotComponentType::SelfForce})
            {
                EXPECT_FLOAT_EQ(shotNumberOf(pushing, forceKind), shotNumberOf(generated, forceKind) / float(barrels));
                EXPECT_FALSE(companion.shot.getShot().hasComponent(forceKind));
            }
            // Stops the test before the pointer is dereferenced in the following lines.
            ASSERT_NE(companion.shot.getBeam(), nullptr);
            EXPECT_EQ(companion.shot.getBeam()->shape, 3);
            EXPECT_EQ(companion.shot.getBeam()->size, 1.25f);
            EXPECT_EQ(companion.appearance, -1);
            EXPECT_EQ(companion.localPosition, pushing.localPosition);
        }
    }
}

// A change of these values is a change of generated content: every seeded
// turret of a saved galaxy would come out differently.
TEST(TurretGenerator, KeepsTheTurretsOfFixedSeeds)
{
    {
        // The separate values say what has changed when this test fails, while the hash covers
        // whatever else serialize writes. The bonus lines stand between the cooling line and the
        // tech level.
        SCOPED_TRACE("Exotic Cannon, seed 3: four barrels in bursts");
        const TurretTemplate turret = generateTurret(3, int(WeaponType::Cannon), 800.0f, Rarity(RarityType::Exotic), 7);
        const cp::Weapons& weapons = turret.getWeapons();
        EXPECT_EQ(linesOf(turret),
                  (std::vector<std::string>{"Overheats", "+87% Fire Rate", "Burst Fire", "Tech Level: 7"}));
        EXPECT_EQ(weapons.getWeapons().size(), 4u);
        EXPECT_EQ(turret.size, 1.5f);
        EXPECT_FLOAT_EQ(turret.turningSpeed, 0.18766169f);
        EXPECT_EQ(turret.getCrew().getMembers(int(cp::CrewProfessionType::Gunner)), 12u);
        EXPECT_EQ(weapons.coolingType, 0);
        EXPECT_EQ(weapons.maxHeat, 10.0f);
        EXPECT_FLOAT_EQ(weapons.heatPerShot, 1.7579132f);
        EXPECT_FLOAT_EQ(weapons.coolingRate, 0.54747933f);
        EXPECT_NEAR(weapons.getTimeUntilOverheated(), 1.0f, 1e-5f);
        DataStream stream;
        turret.serialize(stream);
        EXPECT_EQ(hashDataStream(stream, 0).value, 3816123914502333728);
    }
    {
        SCOPED_TRACE("Uncommon Laser, seed 11: two beams");
        const TurretTemplate turret =
            generateTurret(11, int(WeaponType::Laser), 120.0f, Rarity(RarityType::Uncommon), 2);
        const cp::Weapons& weapons = turret.getWeapons();
        EXPECT_EQ(linesOf(turret), (std::vector<std::string>{"Consumes Energy", "Tech Level: 2"}));
        EXPECT_EQ(weapons.getWeapons().size(), 2u);
        EXPECT_EQ(turret.size, 1.0f);
        EXPECT_FLOAT_EQ(turret.turningSpeed, 0.52043259f);
        // Follows the crew rule for 120 dps: 2 plus 120 / 25 cut to 4.
        EXPECT_EQ(turret.getCrew().getMembers(int(cp::CrewProfessionType::Gunner)), 6u);
        EXPECT_EQ(weapons.coolingType, 2);
        EXPECT_EQ(weapons.maxHeat, 0.0f);
        EXPECT_FLOAT_EQ(weapons.heatPerShot, 143.80931f);
        EXPECT_FLOAT_EQ(weapons.coolingRate, 1409.6621f);
        DataStream stream;
        turret.serialize(stream);
        EXPECT_EQ(hashDataStream(stream, 0).value, -5191775079937275186);
    }
}

} // namespace turret_generator_tests
