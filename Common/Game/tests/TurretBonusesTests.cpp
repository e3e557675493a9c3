/*
 * Checks how a turret template gets a heat or energy model and random bonuses. The tests build a
 * turret from simple weapons, change it, and compare its weapon numbers and its description lines,
 * whose order matters. Where chance is involved, a second generator with the same seed repeats the
 * expected draws by hand. If both then give the same next number, the code drew as often as
 * expected, so the number and order of draws are fixed by these tests as much as the results are.
 */
#include "Game/TurretBonuses.h"
#include "Game/WeaponType.h"
#include "Game/tests/TurretTesting.h"
#include "Utilities/Random.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace turret_bonuses_tests
{
using namespace turret_testing;

// One weapon of fire delay 1 s that overheats after 1 s and cools in 6 s.
TurretTemplate bonusTestOverheatingTurret()
{
    TurretTemplate turret = turretWith({cannonLikeWeapon(1.0f)});
    // The cooling time comes first and the shooting time second: 6 s, then 1 s.
    setOverheating(turret, 6.0f, 1.0f);
    return turret;
}

// One beam weapon consuming 100 energy per second, rising by 10, while firing.
TurretTemplate bonusTestEnergyTurret()
{
    TurretTemplate turret = turretWith({laserLikeWeapon()});
    setContinuousEnergyConsumption(turret, 100.0f, 10.0f);
    return turret;
}

// Each call starts again from the same seed, so two results give equal numbers for as long as they
// are drawn from equally often.
Random bonusTestRandom()
{
    return Random(Seed(uint64_t(4711)));
}

TEST(TurretHeatModel, OverheatsAfterTheShootingTimeAndCoolsInTheCoolingTime)
{
    TurretTemplate turret = bonusTestOverheatingTurret();
    const cp::Weapons& weapons = turret.getWeapons();
    EXPECT_FLOAT_EQ(weapons.getTimeUntilOverheated(), 1.0f);
    EXPECT_FLOAT_EQ(weapons.getCoolingTime(), 6.0f);
    EXPECT_EQ(weapons.maxHeat, 10.0f);
    // 0 stands for overheating. The energy models set 1 when they charge per shot and 2 when they
    // charge while firing.
    EXPECT_EQ(weapons.coolingType, 0);
    EXPECT_EQ(linesOf(turret), std::vector<std::string>{"Overheats"});

    // Two weapons fire twice as often, so each shot carries half the heat.
    TurretTemplate twin = turretWith({cannonLikeWeapon(1.0f), cannonLikeWeapon(1.0f)});
    setOverheating(twin, 20.0f, 30.0f);
    EXPECT_FLOAT_EQ(twin.getWeapons().getTimeUntilOverheated(), 30.0f);
    EXPECT_FLOAT_EQ(twin.getWeapons().getCoolingTime(), 20.0f);
    // Heat must rise by 10 / 30 per second to reach 10 in 30 s, on top of the 10 / 20 per second
    // that cooling takes away. That is about 0.833 per second, shared by two shots per second, so
    // about 0.417 per shot.
    EXPECT_FLOAT_EQ(twin.getWeapons().heatPerShot, (10.0f / 30.0f + 10.0f / 20.0f) / 2.0f);
}

TEST(TurretHeatModel, WritesItsLineOnceAtTheFront)
{
    TurretTemplate turret = turretWith({cannonLikeWeapon(1.0f)});
    turret.getWeapons().descriptions = {"Seeker Missiles"};
    setOverheating(turret, 6.0f, 1.0f);
    // The second call replaces both times but finds its line already there and adds no other.
    setOverheating(turret, 3.0f, 2.0f);
    EXPECT_EQ(linesOf(turret), (std::vector<std::string>{"Overheats", "Seeker Missiles"}));
    EXPECT_FLOAT_EQ(turret.getWeapons().getTimeUntilOverheated(), 2.0f);

    setEnergyConsumption(turret, 50.0f, 5.0f);
    setContinuousEnergyConsumption(turret, 50.0f, 5.0f);
    // Two energy calls leave one line at the front. The line of the earlier heat model stays
    // behind it.
    EXPECT_EQ(linesOf(turret), (std::vector<std::string>{"Consumes Energy", "Overheats", "Seeker Missiles"}));
}

TEST(TurretHeatModel, ConsumesEnergyPerShotOrWhileFiring)
{
    TurretTemplate turret = turretWith({laserLikeWeapon(), laserLikeWeapon()});
    setEnergyConsumption(turret, 100.0f, 10.0f);
    // This refers to the turret's own weapons, so it also shows the change made by the second
    // setting below.
    const cp::Weapons& weapons = turret.getWeapons();
    EXPECT_EQ(weapons.coolingType, 1);
    EXPECT_EQ(weapons.maxHeat, 0.0f);
    // The rise of 10 is kept as the difference between use and cooling: 100 - 10 = 90. The two
    // lasers fire every 0.2 s, which makes 10 shots per second and 100 / 10 = 10 energy per shot.
    EXPECT_FLOAT_EQ(weapons.coolingRate, 90.0f);
    EXPECT_FLOAT_EQ(weapons.heatPerShot, 10.0f);
    EXPECT_FLOAT_EQ(weapons.getEnergyPerSecond(), 100.0f);
    EXPECT_FLOAT_EQ(weapons.getEnergyIncreasePerSecond(), 10.0f);
    EXPECT_EQ(linesOf(turret), std::vector<std::string>{"Consumes Energy"});

    setContinuousEnergyConsumption(turret, 100.0f, 10.0f);
    EXPECT_EQ(weapons.coolingType, 2);
    // The same 100 must come back although the charge no longer depends on the number of shots.
    EXPECT_FLOAT_EQ(weapons.getEnergyPerSecond(), 100.0f);
}

TEST(TurretBonus, WritesItsLineAndAppliesItsEffect)
{
    // The cooling, shooting time and energy bonuses alter a heat model, so their cases start from
    // a turret that already has one.
    enum class Start
    {
        Plain,
        Overheating,
        Energy,
    };
    struct Case
    {
        TurretBonus bonus;
        // The strength of the bonus. The damage cases follow 30% plus three times u, so 0.1 gives
        // +60% and -0.2 gives -30%. Fire rate adds u just once: 0.2 gives +50%.
        float u;
        Start start;
        std::string line;
    };
    // Shown numbers are single precision cut toward zero: 1.3f - 1 lies just
    // below 0.3 and 1.8f - 1 just below 0.8, so the hull lines show 29 and 79.
    const Case cases[] = {
        {TurretBonus::Damage, 0.0f, Start::Plain, "+30% Damage"},
        {TurretBonus::Damage, -0.2f, Start::Plain, "-30% Damage"}, // a Petty turret's u
        {TurretBonus::Damage, 0.1f, Start::Plain, "+60% Damage"},
        {TurretBonus::OverheatingDamage, 0.0f, Start::Plain, "+50% Damage"},
        {TurretBonus::FireRate, 0.2f, Start::Plain, "+50% Fire Rate"},
        {TurretBonus::Range, 0.0f, Start::Plain, "+30% Range"},
        {TurretBonus::HullDamage, 0.0f, Start::Plain, "+29% Damage to hull"},
        {TurretBonus::HullDamage, 0.5f, Start::Plain, "+79% Damage to hull"},
        {TurretBonus::ShieldDamage, 0.1f, Start::Plain, "+10% Damage to shields"},
        {TurretBonus::ShieldDamage, -0.2f, Start::Plain, "-5% Damage to shields"},
        {TurretBonus::MiningEfficiency, 0.0f, Start::Plain, "+10% Efficiency"},
        {TurretBonus::ShieldPenetration, 0.1f, Start::Plain, "5% Chance of penetrating shields"},
        {TurretBonus::FasterCooling, 0.0f, Start::Overheating, "+10% Faster Cooling"},
        {TurretBonus::LongerShooting, 0.0f, Start::Overheating, "+10% Shooting Until Overheated"},
        {TurretBonus::LessEnergy, 0.0f, Start::Energy, "+10% Energy /s"},
        {TurretBonus::SlowerEnergyIncrease, 0.5f, Start::Energy, "+30% Energy /s Increase"},
        {TurretBonus::BurstFire, 0.3f, Start::Overheating, "Burst Fire"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE("bonus " + std::to_string(int(c.bonus)) + ", u " + std::to_string(c.u));
        TurretTemplate turret = c.start == Start::Overheating ? bonusTestOverheatingTurret()
                                : c.start == Start::Energy    ? bonusTestEnergyTurret()
                                                              : turretWith({cannonLikeWeapon(1.0f)});
        const std::vector<std::string> before = linesOf(turret);
        // A fresh generator for each case keeps the result independent of the cases before it.
        Random random = bonusTestRandom();
        applyTurretBonus(random, turret, c.bonus, c.u);

        std::vector<std::string> expected = before;
        // This bonus also gives the plain turret an overheating model, whose line goes to the
        // front. The bonus line itself goes to the back, as for the others.
        if (c.bonus == TurretBonus::OverheatingDamage)
            expected.insert(expected.begin(), "Overheats");
        expected.push_back(c.line);
        EXPECT_EQ(linesOf(turret), expected);
    }
}

TEST(TurretBonus, ChangesTheWeaponsAndTheHeatModel)
{
    {
        SCOPED_TRACE("damage, every weapon");
        TurretTemplate turret = turretWith({cannonLikeWeapon(1.0f), cannonLikeWeapon(2.0f)});
        // At -0.2 the factor is 0.7, which takes each cannon from 10 damage to 7.
        turretBonus::addDamage(turret, -0.2f);
        for (const Weapon& weapon : turret.getWeapons().getWeapons())
            EXPECT_FLOAT_EQ(shotNumberOf(weapon, ShotComponentType::Damage), 7.0f);
    }
    {
        SCOPED_TRACE("fire rate, range, hull, shields, penetration");
        TurretTemplate turret = turretWith({cannonLikeWeapon(1.3f)});
        // A higher rate divides the delay: 1.3 s / 1.3 = 1 s.
        turretBonus::addFireRate(turret, 0.0f);
        turretBonus::addRange(turret, 0.2f);
        turretBonus::addHullDamage(turret, 0.1f);
        turretBonus::addShieldDamage(turret, 0.1f);
        turretBonus::addShieldPenetration(turret, 0.0f);
        const Weapon& weapon = turret.getWeapons().getWeapons().front();
        EXPECT_FLOAT_EQ(weapon.fireDelay, 1.0f);
        EXPECT_FLOAT_EQ(weapon.reach, 150.0f);
        EXPECT_FLOAT_EQ(shotNumberOf(weapon, ShotComponentType::HullDamageMultiplier), 1.4f);
        EXPECT_FLOAT_EQ(shotNumberOf(weapon, ShotComponentType::ShieldDamageMultiplier), 1.1f);
        EXPECT_FLOAT_EQ(weapon.shieldPenetration, 0.01f);
    }
    {
        SCOPED_TRACE("mining efficiency: carried ones grow, absent ones stay absent");
        Weapon miner = laserLikeWeapon();
        miner.shot.getShot().component(ShotComponentType::MiningEfficiency).number = 0.5f;
        TurretTemplate turret = turretWith({miner, laserLikeWeapon()});
        // The bonus has to ask whether a weapon carries the component before changing it. The
        // first goes from 0.5 to 0.6, and the second must not gain one.
        turretBonus::addMiningEfficiency(turret, 0.25f);
        EXPECT_FLOAT_EQ(shotNumberOf(turret.getWeapons().getWeapons()[0], ShotComponentType::MiningEfficiency), 0.6f);
        EXPECT_FALSE(
            turret.getWeapons().getWeapons()[1].shot.getShot().hasComponent(ShotComponentType::MiningEfficiency));
    }
    {
        SCOPED_TRACE("faster cooling and longer shooting keep Overheats first and once");
        TurretTemplate turret = bonusTestOverheatingTurret();
        turretBonus::addFasterCooling(turret, 0.0f);
        turretBonus::addLongerShooting(turret, 0.0f);
        // Each bonus changes one time and has to keep the other: 6 s * 0.9 = 5.4 s of cooling,
        // still there after the shooting time went from 1 s to 1.1 s. The rates are worked out
        // anew in between, hence the tolerance.
        EXPECT_NEAR(turret.getWeapons().getCoolingTime(), 5.4f, 1e-4f);
        EXPECT_NEAR(turret.getWeapons().getTimeUntilOverheated(), 1.1f, 1e-4f);
        EXPECT_EQ(linesOf(turret).front(), "Overheats");
        EXPECT_EQ(countOf(linesOf(turret), "Overheats"), 1);
    }
    {
        SCOPED_TRACE("energy bonuses keep the cooling type");
        TurretTemplate turret = bonusTestEnergyTurret();
        turretBonus::addLessEnergy(turret, 0.0f);
        EXPECT_EQ(turret.getWeapons().coolingType, 2);
        // Less energy takes 100 down to 90 and leaves the rise at 10. The slower increase then
        // takes the rise from 10 to 9 and leaves the 90.
        EXPECT_NEAR(turret.getWeapons().getEnergyPerSecond(), 90.0f, 1e-3f);
        EXPECT_NEAR(turret.getWeapons().getEnergyIncreasePerSecond(), 10.0f, 1e-3f);
        turretBonus::addSlowerEnergyIncrease(turret, 0.0f);
        EXPECT_EQ(turret.getWeapons().coolingType, 2);
        EXPECT_NEAR(turret.getWeapons().getEnergyPerSecond(), 90.0f, 1e-3f);
        EXPECT_NEAR(turret.getWeapons().getEnergyIncreasePerSecond(), 9.0f, 1e-3f);

        TurretTemplate perShot = turretWith({laserLikeWeapon()});
        setEnergyConsumption(perShot, 100.0f, 10.0f);
        turretBonus::addLessEnergy(perShot, 0.0f);
        EXPECT_EQ(perShot.getWeapons().coolingType, 1);
    }
}

TEST(TurretBonus, BurstFireFiresSixSalvosASecondForOneSecond)
{
    TurretTemplate turret = bonusTestOverheatingTurret();
    Random random = bonusTestRandom();
    // One shot per second is slow enough to get the fixed burst of 6 per second, so the delay
    // becomes 1/6 s. Cooling lasts as long as those 6 shots would have taken at the old rate, 6 s.
    turretBonus::addBurstFire(random, turret);

    const cp::Weapons& weapons = turret.getWeapons();
    EXPECT_FLOAT_EQ(weapons.getWeapons().front().fireDelay, 1.0f / 6.0f);
    EXPECT_NEAR(weapons.getTimeUntilOverheated(), 1.0f, 1e-5f);
    EXPECT_NEAR(weapons.getCoolingTime(), 6.0f, 1e-5f);
    EXPECT_EQ(linesOf(turret), (std::vector<std::string>{"Overheats", "Burst Fire"}));

    // A fast turret bursts at two to three times its own rate; each of its
    // weapons takes its share of the burst.
    TurretTemplate fast = turretWith({cannonLikeWeapon(0.1f), cannonLikeWeapon(0.1f)});
    Random fastRandom = bonusTestRandom();
    Random twin = bonusTestRandom();
    turretBonus::addBurstFire(fastRandom, fast);
    // Two weapons with a delay of 0.1 s fire 20 shots per second. With a drawn factor of 2.5 the
    // burst would be 50 per second: a delay of 2 / 50 = 0.04 s for each weapon and a cooling time
    // of 50 / 20 = 2.5 s.
    const float burstRate = 20.0f * twin.getFloat(2.0f, 3.0f);
    EXPECT_FLOAT_EQ(fast.getWeapons().getWeapons().back().fireDelay, 2.0f / burstRate);
    EXPECT_NEAR(fast.getWeapons().getCoolingTime(), burstRate / 20.0f, 1e-4f);
    // Shows that the burst took exactly one number from the generator.
    EXPECT_EQ(fastRandom.next(), twin.next());
}

TEST(TurretBonus, EnergyDamageAddsAHarmlessCompanionBesideEachBeam)
{
    TurretTemplate turret = turretWith({laserLikeWeapon(), cannonLikeWeapon(1.0f)});
    Random random = bonusTestRandom();
    Random twin = bonusTestRandom();
    turretBonus::addEnergyDamage(random, turret, 0.0f);

    const cp::Weapons& weapons = turret.getWeapons();
    ASSERT_EQ(weapons.getWeapons().size(), 3u);
    EXPECT_FLOAT_EQ(shotNumberOf(weapons.getWeapons()[0], ShotComponentType::Damage), 6.0f);
    EXPECT_FLOAT_EQ(shotNumberOf(weapons.getWeapons()[1], ShotComponentType::Damage), 15.0f);

    // New weapons go to the end, so the indices of the old ones hold. Only the laser gets a
    // companion, because the cannon's shot is no beam.
    const Weapon& companion = weapons.getWeapons()[2];
    ASSERT_NE(companion.shot.getBeam(), nullptr);
    EXPECT_EQ(shotNumberOf(companion, ShotComponentType::Damage), 0.0f);
    EXPECT_EQ(companion.shot.getBeam()->shape, 3);
    EXPECT_EQ(companion.shot.getBeam()->size, 1.0f);
    EXPECT_EQ(companion.visualSeed, 0);
    EXPECT_EQ(companion.appearance, -1);
    EXPECT_EQ(companion.reach, 250.0f);

    // The energy follows the dps of the boosted weapons, before the companion.
    const float dps = 6.0f / 0.2f + 15.0f;
    const float energy = dps * twin.getFloat(10.0f, 15.0f);
    // The energy has to be drawn before the increase. With 12 and 0.015 drawn, the energy is 45 *
    // 12 = 540, the increase 8.1 and the cooling rate 531.9.
    const float increase = energy * twin.getFloat(0.01f, 0.02f);
    EXPECT_EQ(weapons.coolingType, 2);
    EXPECT_FLOAT_EQ(weapons.coolingRate, energy - increase);
    EXPECT_EQ(linesOf(turret), (std::vector<std::string>{"Consumes Energy", "+50% Damage"}));
    EXPECT_EQ(random.next(), twin.next());
}

TEST(TurretBonuses, EndWithTheTechLevel)
{
    for (int weaponType : {0, 3, 5, 10, 42})
    {
        SCOPED_TRACE("weapon type " + std::to_string(weaponType));
        TurretTemplate turret = turretWith({cannonLikeWeapon(1.0f)});
        Random random = bonusTestRandom();
        addBonuses(random, turret, 17, weaponType);
        // Which bonuses come before depends on the draws, so just the last line is compared.
        EXPECT_EQ(linesOf(turret).back(), "Tech Level: 17");
    }

    // A template without weapons gets its lines all the same.
    TurretTemplate empty;
    // With no weapons there is no rate of fire to reckon with, yet neither the heat model nor a
    // drawn bonus may throw.
    Random emptyRandom = bonusTestRandom();
    setOverheating(empty, 6.0f, 1.0f);
    EXPECT_NO_THROW(addBonuses(emptyRandom, empty, 4, int(WeaponType::Cannon)));
    EXPECT_EQ(linesOf(empty).front(), "Overheats");
    EXPECT_EQ(linesOf(empty).back(), "Tech Level: 4");

    // An unknown kind has nothing to choose from.
    TurretTemplate turret = turretWith({cannonLikeWeapon(1.0f)});
    Random random = bonusTestRandom();
    // The level is written as given, even when negative.
    addBonuses(random, turret, -3, 42);
    EXPECT_EQ(linesOf(turret), std::vector<std::string>{"Tech Level: -3"});
}

TEST(TurretBonuses, PlasmaGunsAlwaysHitShieldsHarderAndBoltersHulls)
{
    for (uint64_t seed = 1; seed <= 40; ++seed)
    {
        SCOPED_TRACE("seed " + std::to_string(seed));
        for (int weaponType : {int(WeaponType::PlasmaGun), int(WeaponType::Bolter)})
        {
            Weapon weapon = cannonLikeWeapon(1.0f);
            // The braces below copy the weapon into the turret, so its rarity has to be set
            // before.
            weapon.rarity = Rarity(RarityType::Exotic);
            TurretTemplate turret = turretWith({weapon});
            // The braces are needed: with round brackets this line would declare a function that
            // takes a Seed.
            Random random{Seed(seed)};
            addBonuses(random, turret, 1, weaponType);
            const bool plasma = weaponType == int(WeaponType::PlasmaGun);
            const char* suffix = plasma ? "% Damage to shields" : "% Damage to hull";
            int found = 0;
            for (const std::string& line : linesOf(turret))
                found += line.ends_with(suffix) ? 1 : 0;
            // Exactly one line, neither missing nor doubled, whatever the seed draws. Its
            // percentage varies, so only the end of the line is matched.
            EXPECT_EQ(found, 1) << (plasma ? "Plasma Gun" : "Bolter");
            // At most the drawn count, one of them replaced.
            EXPECT_LE(linesOf(turret).size(), 4u + 1u);
        }
    }
}

TEST(TurretBonuses, DrawTheCountThenDistinctIndicesThenSimultaneousShootingThenStrength)
{
    // A Legendary Force Gun may draw n = 3 = the list's size: it takes all
    // three bonuses without an index draw.
    bool sawAllThree = false;
    for (uint64_t seed = 1; seed <= 60 && !sawAllThree; ++seed)
    {
        // Looks ahead at the first number of this seed, which is the count, to find a seed that
        // gives 3. The real generator starts again from the same seed.
        Random peek{Seed(seed)};
        if (peek.getInt(0, 3) != 3)
            continue;
        sawAllThree = true;
        SCOPED_TRACE("seed " + std::to_string(seed));
        Weapon weapon = laserLikeWeapon();
        weapon.rarity = Rarity(RarityType::Legendary);
        TurretTemplate turret = turretWith({weapon});
        // Two of the three bonuses change energy use, so the model has to be there before they are
        // applied.
        setContinuousEnergyConsumption(turret, 100.0f, 10.0f);

        Random random{Seed(seed)};
        addBonuses(random, turret, 2, int(WeaponType::ForceGun));

        Random twin{Seed(seed)};
        twin.next(); // n
        // The chance of simultaneous shooting is zero here, but the test still takes a number.
        // Without this call the twin would read u one number too early.
        EXPECT_FALSE(twin.test(0.0f));
        const float u = twin.getFloat(0.0f, 1.0f);
        EXPECT_EQ(random.next(), twin.next());

        TurretTemplate expected = turretWith({weapon});
        setContinuousEnergyConsumption(expected, 100.0f, 10.0f);
        // The three bonuses applied below draw nothing, so this generator needs no particular
        // seed.
        Random unused;
        // The order of this list is the order of the lines, so it has to match the order in which
        // addBonuses applies them.
        for (TurretBonus bonus : {TurretBonus::Range, TurretBonus::LessEnergy, TurretBonus::SlowerEnergyIncrease})
            applyTurretBonus(unused, expected, bonus, u);
        expected.getWeapons().descriptions.push_back("Tech Level: 2");
        EXPECT_EQ(linesOf(turret), linesOf(expected));
        EXPECT_FALSE(turret.getWeapons().simultaneousShooting);
    }
    // Without this check the test would pass without comparing anything if no seed gave 3.
    EXPECT_TRUE(sawAllThree);

    // A Petty Cannon draws n from 0 to 1 and u between -0.2 and 0.
    for (uint64_t seed = 1; seed <= 30; ++seed)
    {
        SCOPED_TRACE("seed " + std::to_string(seed));
        Weapon weapon = cannonLikeWeapon(1.0f);
        weapon.rarity = Rarity(RarityType::Petty);
        TurretTemplate turret = turretWith({weapon});
        // Gives the cooling and shooting time bonuses a heat model to change, and puts one line
        // before the bonus.
        setOverheating(turret, 20.0f, 30.0f);
        Random random{Seed(seed)};
        Random twin{Seed(seed)};
        addBonuses(random, turret, 1, int(WeaponType::Cannon));

        // With a count of 0 no index is drawn, so the number of draws before u depends on the
        // count.
        const int count = twin.getInt(0, 1);
        if (count == 1)
            twin.next(); // the index
        // A cannon shoots simultaneously in half of the cases. This draw comes even when there is
        // no bonus.
        const bool simultaneous = twin.test(0.5f);
        // The second bound lies below the first, so the strength runs downward from 0 and a bonus
        // can turn into a loss.
        const float u = twin.getFloat(0.0f, -0.2f);
        EXPECT_LE(u, 0.0f);
        EXPECT_EQ(turret.getWeapons().simultaneousShooting, simultaneous);
        // Burst fire draws once more.
        if (linesOf(turret).size() == 3u && linesOf(turret)[1] == "Burst Fire")
            twin.next();
        EXPECT_EQ(random.next(), twin.next());
        // The heat line and the tech level are there each time, and the count adds at most one
        // more. A bonus that sets overheating again does not repeat the heat line.
        EXPECT_EQ(linesOf(turret).size(), size_t(2 + count));
    }
}

} // namespace turret_bonuses_tests
