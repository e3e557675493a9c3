/*
 * Checks the weapons component from outside. A fake holder answers the questions about line of
 * fire and energy and keeps what it was asked, while a receiver logs the fire events. The firing
 * tests set the firing flag, call update with a chosen time step and then read the holder's rays
 * and log, the timer and the heat. The statistics tests run no step and compare the getters with
 * figures worked out from the two weapons of armWithTwo. Further tests send a component through
 * clone, the streams and the tables.
 */
#include "Components/Weapons.h"
#include "Persistence/DataBase.h"
#include "Persistence/DataStream.h"
#include "Persistence/DataTable.h"
#include "Persistence/tests/StreamTesting.h"
#include "ReplicationLog.h"
#include "Scene/Beam.h"
#include "Scene/Projectile.h"
#include "Utilities/Transforms.h"
#include "WeaponsTesting.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <limits>
#include <memory>
#include <stdexcept>

using testing::ElementsAre;
using testing::IsEmpty;

namespace
{

constexpr float infinity = std::numeric_limits<float>::infinity();

// A weapons component outside any scene, held by its own fake holder.
struct HeldWeapons
{
    // The pointer leads to a member of this same object, so a HeldWeapons is used where it was
    // made and not copied or moved.
    HeldWeapons() { weapons.holder = &holder; }

    // The salvos of one firing step, counted by the lines of fire asked about.
    size_t salvosOfStep(float timeStep)
    {
        // The ray list keeps growing over the tests' steps, so the salvos of one step are its
        // growth during update. With simultaneous shooting each weapon asks for its own line of
        // fire, so one joint salvo of three weapons counts as three.
        const size_t before = holder.rays.size();
        weapons.update(timeStep);
        return holder.rays.size() - before;
    }

    // Declared before the weapons and therefore destroyed after them, which keeps their holder
    // pointer valid to the end.
    FakeWeaponsHolder holder;
    cp::Weapons weapons;
};

// Comparing bytes covers whatever the full form writes without listing the fields here. A field
// that the form leaves out goes unnoticed.
std::vector<uint8_t> fullBytes(const cp::Weapons& weapons)
{
    DataStream stream;
    weapons.serialize(stream);
    return bytesOf(stream);
}

// Two weapons that differ in every statistic: the first armed, the second a
// mining laser with a targeting projectile and no visible model.
void armWithTwo(cp::Weapons& weapons)
{
    // A delay of 0.5 means 2 salvos a second. With 2 shots a salvo and 10 damage a shot that makes
    // 2 * 2 * 10 = 40 damage a second, the figure StatisticsWalkTheWeaponList expects.
    Weapon cannon = namedWeapon("Cannon", 0.5f);
    cannon.shots = 2;
    cannon.reach = 100.0f;
    cannon.rarity = Rarity(RarityType::Rare);
    cannon.material = Material(3);
    cannon.shieldPenetration = 0.25f;
    cannon.icon = "data/textures/icons/cannon.png";
    cannon.prefix = "Heavy";
    cannon.appearance = 1;
    Projectile shell;
    shell.component(ShotComponentType::Damage).number = 10.0f;
    shell.component(ShotComponentType::HullDamageMultiplier).number = 2.0f;
    shell.component(ShotComponentType::ShieldDamageMultiplier).number = 0.5f;
    shell.component(ShotComponentType::HullRepair).number = 4.0f;
    shell.component(ShotComponentType::ShieldRepair).number = 6.0f;
    shell.component(ShotComponentType::OtherForce).number = 1.0f;
    shell.component(ShotComponentType::SelfForce).number = 3.0f;
    shell.velocity = 100.0f;
    cannon.shot.setProjectile(shell);
    weapons.addWeapon(cannon);

    // A delay of 0.25 means 4 salvos a second. No damage is set on the bolt, so this weapon raises
    // the fire rate and the mining efficiency but adds nothing to the damage per second.
    Weapon miner = namedWeapon("Miner", 0.25f);
    miner.reach = 300.0f;
    miner.rarity = Rarity(RarityType::Uncommon);
    miner.material = Material(5);
    // Keeps this weapon out of getNumVisibleWeapons, which therefore counts 1 of the 2.
    miner.appearance = -1;
    Projectile bolt;
    bolt.component(ShotComponentType::MiningEfficiency).number = 0.5f;
    bolt.velocity = 200.0f;
    bolt.target = 7;
    miner.shot.setProjectile(bolt);
    weapons.addWeapon(miner);
}

// A component away from every default, its weapons with a projectile and a beam.
void fillEverything(cp::Weapons& weapons)
{
    // The heat settings differ both from a new component's zeros and from the defaults of the
    // table form, so a field lost on the way shows up. A field added to the saved forms needs a
    // distinct value here too.
    weapons.setPriority(3);
    weapons.descriptions = {"Fires in bursts", "Made in Kessin"};
    weapons.flavorText = "Hot";
    weapons.simultaneousShooting = true;
    weapons.maxHeat = 12.0f;
    weapons.heatPerShot = 0.75f;
    weapons.coolingRate = 2.5f;
    weapons.coolingType = 1;
    // Stays below the maximum of 12, so the component is hot without being overheated.
    weapons.heat = 4.5f;
    armWithTwo(weapons);
    Weapon laser = namedWeapon("Laser", 1.5f, {1, 2, 3});
    Beam beam;
    beam.length = 250.0f;
    beam.component(ShotComponentType::Damage).number = 3.0f;
    laser.shot.setBeam(beam);
    weapons.addWeapon(laser);
}

} // namespace

TEST(Weapons, ANewComponentIsIdleEmptyAndWithoutHolder)
{
    const cp::Weapons weapons;
    EXPECT_EQ(weapons.getType(), 502);
    EXPECT_EQ(weapons.getName(), "Weapons");
    EXPECT_EQ(weapons.getIcon(), "data/textures/icons/turret.png");
    EXPECT_EQ(weapons.getDefaultPriority(), 1);
    EXPECT_TRUE(weapons.hasWeakUpdate());
    EXPECT_EQ(weapons.holder, nullptr);
    EXPECT_TRUE(weapons.getWeapons().empty());
    EXPECT_FALSE(weapons.isFiring() || weapons.isOverheated() || weapons.simultaneousShooting);
    // These zeros belong to a newly constructed component. Loading from a table without the
    // columns gives 10, 0.1 and 1 for maximum heat, heat per shot and cooling rate instead.
    EXPECT_EQ(weapons.getFireTimer() + weapons.maxHeat + weapons.heatPerShot + weapons.coolingRate + weapons.heat,
              0.0f);
    EXPECT_EQ(weapons.getWeaponIndex() + weapons.coolingType, 0);
    EXPECT_EQ(weapons.getRequiredEnergy(), 0.0);
    // Without a holder: nothing to aim from and nobody to own the shots.
    EXPECT_EQ(weapons.getHolderFrame(), Matrix());
    EXPECT_FALSE(weapons.isLineOfFireFree(Ray({0, 0, 0}, {0, 0, 1})));
    EXPECT_EQ(weapons.getParentIndex(), -1);
    EXPECT_EQ(weapons.getFactionIndex(), -1);
}

// Two thresholds keep the flag from flickering: it is set strictly above maxHeat and cleared at
// 0.15 * 10 = 1.5 or below. So 10 leaves it clear, 1.6 keeps it set, 1.5 clears it, and 5 on the
// way up does not set it again.
TEST(Weapons, HeatAboveMaxHeatOverheatsUntilItFallsToFifteenPercent)
{
    struct Case
    {
        float heat;
        bool overheated;
        // A running total over the rows, not a count per row. It grows when the flag flips: at
        // 10.5, at 1.5 and at 10.1.
        size_t updates;
    };
    // maxHeat 10; one sequence, each row one component update.
    const Case cases[] = {
        {10.0f, false, 0}, {10.5f, true, 1}, {12.0f, true, 1}, {1.6f, true, 1},
        {1.5f, false, 2},  {5.0f, false, 2}, {10.1f, true, 3},
    };
    ReplicationLog replication;
    cp::Weapons weapons;
    weapons.maxHeat = 10.0f;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.heat);
        weapons.heat = c.heat;
        // With a step of zero no cooling can alter the heat just set, so the flag is judged on
        // exactly the row's value.
        weapons.update(0.0f);
        EXPECT_EQ(weapons.isOverheated(), c.overheated);
        EXPECT_EQ(replication.entries().size(), c.updates);
    }
    // The number is the component's type, the same 502 that getType returns.
    EXPECT_EQ(replication.entries().back(), "update 502");
}

TEST(Weapons, EveryTypeCoolsButOnlyHeatCoolingOverheats)
{
    for (const int type : {0, 1, 2})
    {
        SCOPED_TRACE(type);
        cp::Weapons weapons;
        weapons.coolingType = type;
        weapons.maxHeat = 10.0f;
        weapons.coolingRate = 2.0f;
        weapons.heat = 50.0f;
        // Cooling takes 2 * 0.5 = 1 from 50 and leaves 49, far above the maximum of 10, yet the
        // flag is set for type 0 alone.
        weapons.update(0.5f);
        EXPECT_EQ(weapons.heat, 49.0f);
        EXPECT_EQ(weapons.isOverheated(), type == 0);
        // This step would take 200 from the 49 left, so the heat has to stop at zero instead of
        // going negative.
        weapons.update(100.0f);
        EXPECT_EQ(weapons.heat, 0.0f);
    }
}

// Each case comes to 50 salvos a second: 1 / 0.04 twice, 1 / 0.06 three times, or 1 / 0.02 once. A
// step of 0.1 thus spans five salvos.
TEST(Weapons, ACadenceOfTwoHundredthsFiresOneSalvoThenFivePerTenthOfASecond)
{
    struct Case
    {
        const char* name;
        bool simultaneous;
        std::vector<float> delays;
    };
    // Turn by turn the weapons' rates add up; together the first one's delay counts.
    const Case cases[] = {
        {"two in turn", false, {0.04f, 0.04f}},
        {"three in turn", false, {0.06f, 0.06f, 0.06f}},
        {"one together", true, {0.02f}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        HeldWeapons held;
        held.weapons.simultaneousShooting = c.simultaneous;
        for (const float delay : c.delays)
            held.weapons.addWeapon(namedWeapon("", delay));
        // Idle time is not saved up: after this step the first firing step still yields a single
        // salvo.
        EXPECT_EQ(held.salvosOfStep(0.1f), 0u);
        held.weapons.setFiring(true);
        EXPECT_EQ(held.salvosOfStep(0.1f), 1u);
        for (int step = 0; step < 4; ++step)
            EXPECT_EQ(held.salvosOfStep(0.1f), 5u);
        held.weapons.setFiring(false);
        EXPECT_EQ(held.salvosOfStep(0.1f), 0u);
        // A timer left below zero would stand for salvos still owed when firing starts again.
        EXPECT_GE(held.weapons.getFireTimer(), 0.0f);
    }
}

TEST(Weapons, InTurnTheSecondWeaponFiresFirstAndTogetherAllFireInOrder)
{
    // In turn, the index moves on before the shot, so weapon 1 opens and weapon 0 comes third.
    // Three weapons at 2 salvos a second combine to 6, which makes the step 1/6 of a second;
    // together the step is the shared delay of 0.5, and four steps give 4 * 3 = 12 rays.
    for (const bool simultaneous : {false, true})
    {
        SCOPED_TRACE(simultaneous);
        HeldWeapons held;
        held.weapons.simultaneousShooting = simultaneous;
        // Each weapon sits at x = its index; a line of fire starts one unit ahead (+z).
        for (int i = 0; i < 3; ++i)
            held.weapons.addWeapon(namedWeapon("", 0.5f, {float(i), 0, 0}));
        held.weapons.setFiring(true);
        // The combined cadence: every step fires exactly one salvo.
        const float step = simultaneous ? 0.5f : 1.0f / held.weapons.getTotalFireRate();
        std::vector<float> order;
        for (int i = 0; i < 4; ++i)
            held.salvosOfStep(step);
        for (const Ray& ray : held.holder.rays)
        {
            // The holder's default frame moves nothing, so the x of the origin still tells which
            // weapon fired.
            EXPECT_EQ(ray.direction, glm::vec3(0, 0, 1000));
            order.push_back(ray.origin.x);
        }
        if (simultaneous)
            EXPECT_THAT(order, ElementsAre(0, 1, 2, 0, 1, 2, 0, 1, 2, 0, 1, 2));
        else
            EXPECT_THAT(order, ElementsAre(1, 2, 0, 1));
    }
}

TEST(Weapons, OnlyAChangeOfTheFiringFlagIsTold)
{
    EventLog log;
    RecordingFireReceiver receiver(log);
    cp::Weapons weapons;
    weapons.fireReceivers.insert(&receiver);
    // The component starts idle, so the first true is already a change. The repeated true and the
    // repeated false are swallowed, and five calls give three events.
    for (const bool on : {true, true, false, false, true})
        weapons.setFiring(on);
    EXPECT_THAT(log, ElementsAre("onStartFiring", "onStopFiring", "onStartFiring"));
    EXPECT_TRUE(weapons.isFiring());
}

TEST(Weapons, EnergyOnFiringPaysTheRaisedPriceOncePerStepWithShots)
{
    // The price is (heatPerShot + heat) * 1e6. It is 2e6 at heat 0, and once the salvo has raised
    // the heat to 2 the step consumes (2 + 2) * 1e6 = 4e6.
    HeldWeapons held;
    held.weapons.coolingType = 1;
    held.weapons.heatPerShot = 2.0f;
    held.weapons.addWeapon(namedWeapon("", 1.0f));
    held.weapons.setFiring(true);
    EXPECT_EQ(held.salvosOfStep(0.1f), 1u);
    EXPECT_EQ(held.weapons.heat, 2.0f);
    // The salvo asks for the price per shot, the step pays the raised price,
    // and the end of the step asks for 0, as the price is not 0.
    EXPECT_THAT(held.holder.log, ElementsAre("hasEnergy 2e+06", "consumeEnergy 4e+06", "hasEnergy 0"));
    // The log runs on across steps, so it is emptied to show the next one alone. With a delay of 1
    // no salvo is due after 0.1, and nothing is consumed.
    held.holder.log.clear();
    EXPECT_EQ(held.salvosOfStep(0.1f), 0u);
    EXPECT_THAT(held.holder.log, ElementsAre("hasEnergy 0"));
}

TEST(Weapons, AnEnergyRefusalStopsTheSalvosAndDropsTheBacklog)
{
    HeldWeapons held;
    held.weapons.coolingType = 1;
    held.weapons.heatPerShot = 1.0f;
    // Covers the question about 1e6 and the payment of 2e6, but not the next salvo's price of (1 +
    // 1) * 1e6.
    held.holder.energy = 2.5e6;
    held.weapons.addWeapon(namedWeapon("", 0.02f));
    held.weapons.setFiring(true);
    // One salvo at 1e6; the step pays 2e6 at heat 1, and the backlog is dropped.
    EXPECT_EQ(held.salvosOfStep(0.1f), 1u);
    EXPECT_EQ(held.weapons.getFireTimer(), 0.0f);
    // The next salvo would cost 2e6 of the 0.5e6 left.
    EXPECT_EQ(held.salvosOfStep(0.1f), 0u);
    EXPECT_EQ(held.weapons.getFireTimer(), 0.0f);
    // With the supply restored, a step of zero length fires exactly one salvo. Had the refused
    // steps been kept as backlog, several salvos of 0.02 each would leave at once.
    held.holder.energy = 1e7;
    EXPECT_EQ(held.salvosOfStep(0.0f), 1u);
}

TEST(Weapons, EnergyWhileFiringDemandsThePriceAndHeatsByTheFireRate)
{
    HeldWeapons held;
    held.weapons.coolingType = 2;
    held.weapons.heatPerShot = 0.5f;
    held.weapons.heat = 0.25f;
    held.weapons.addWeapon(namedWeapon("", 0.5f));
    // The demand needs both the firing flag and cooling type 2: it is 0 at rest, (0.5 + 0.25) *
    // 1e6 = 750000 while firing, and 0 again once the type changes to 1.
    EXPECT_EQ(held.weapons.getRequiredEnergy(), 0.0);
    held.weapons.setFiring(true);
    EXPECT_EQ(held.weapons.getRequiredEnergy(), double((0.5f + 0.25f) * 1e6f));
    // Two salvos a second at 0.5 each: 1 heat per second, shots or not.
    EXPECT_EQ(held.salvosOfStep(0.1f), 1u);
    // A step adds 1 * 0.1 heat, taking 0.25 to 0.35 and then 0.45. As 0.1 has no exact binary
    // form, the comparison allows for rounding.
    EXPECT_FLOAT_EQ(held.weapons.heat, 0.35f);
    EXPECT_EQ(held.salvosOfStep(0.1f), 0u);
    EXPECT_FLOAT_EQ(held.weapons.heat, 0.45f);
    held.weapons.coolingType = 1;
    EXPECT_EQ(held.weapons.getRequiredEnergy(), 0.0);
}

TEST(Weapons, WithoutWeaponsNothingFiresAndTheTimerStaysAtZero)
{
    // An empty list has neither a first delay nor a combined rate to take a cadence from, so both
    // modes must cope without one.
    for (const bool simultaneous : {false, true})
    {
        SCOPED_TRACE(simultaneous);
        HeldWeapons held;
        held.weapons.simultaneousShooting = simultaneous;
        // Would show up as heat if a salvo were counted although no weapon exists.
        held.weapons.heatPerShot = 1.0f;
        held.weapons.setFiring(true);
        for (int step = 0; step < 3; ++step)
            EXPECT_EQ(held.salvosOfStep(0.1f), 0u);
        EXPECT_EQ(held.weapons.getFireTimer(), 0.0f);
        EXPECT_EQ(held.weapons.heat, 0.0f);
    }
}

TEST(Weapons, AFireDelayOfZeroEndsTheStepAfterOneSalvo)
{
    for (const bool simultaneous : {false, true})
    {
        SCOPED_TRACE(simultaneous);
        HeldWeapons held;
        held.weapons.simultaneousShooting = simultaneous;
        // A default weapon's delay of zero moves the timer on by nothing, so a loop waiting for
        // the timer to catch up would not end.
        held.weapons.addWeapon(Weapon());
        held.weapons.addWeapon(Weapon());
        held.weapons.setFiring(true);
        // Both weapons ask for a line of fire when they shoot together, so their one salvo counts
        // as two rays.
        const size_t salvoSize = simultaneous ? 2u : 1u;
        EXPECT_EQ(held.salvosOfStep(0.1f), salvoSize);
        EXPECT_EQ(held.salvosOfStep(0.1f), salvoSize);
    }
}

TEST(Weapons, WithoutAHolderNothingFiresWhileCoolingAndTimerRunOn)
{
    HeldWeapons held;
    held.weapons.coolingRate = 1.0f;
    held.weapons.addWeapon(namedWeapon("", 1.0f, {0, 0, 5}));
    held.weapons.setFiring(true);
    // A step of zero still fires the salvo that is due and leaves the full delay of 1 on the
    // timer. The next step takes 0.25 from it, and 1 * 0.25 from the heat of 3.
    EXPECT_EQ(held.salvosOfStep(0.0f), 1u);
    held.weapons.heat = 3.0f;
    held.weapons.holder = nullptr;
    held.weapons.update(0.25f);
    EXPECT_EQ(held.holder.rays.size(), 1u);
    EXPECT_EQ(held.weapons.getFireTimer(), 0.75f);
    EXPECT_EQ(held.weapons.heat, 2.75f);
    // The step is longer than the 0.75 left, and the timer stops at 0 rather than -0.25.
    held.weapons.update(1.0f);
    EXPECT_EQ(held.weapons.getFireTimer(), 0.0f);
    // The transform of the last update with a holder stays.
    EXPECT_EQ(held.weapons.getWeapons()[0].transform.getPosition(), glm::vec3(0, 0, 5));
}

TEST(Weapons, UpdatePlacesEveryWeaponInTheHoldersFrame)
{
    HeldWeapons held;
    held.holder.frame = translate(rotate(Matrix(), 0.5f, {0, 1, 0}), {10, 0, 0});
    held.weapons.addWeapon(namedWeapon("", 1.0f, {1, 2, 3}));
    // The weapon is placed even though it is not firing and no time passes.
    held.weapons.update(0.0f);
    // The order of the factors matters because the frame also rotates: the weapon's local offset
    // stands on the left, the holder's frame on the right.
    EXPECT_EQ(held.weapons.getWeapons()[0].transform, translate(Matrix(), {1, 2, 3}) * held.holder.frame);
}

TEST(Weapons, StatisticsWalkTheWeaponList)
{
    cp::Weapons weapons;
    armWithTwo(weapons);
    weapons.heatPerShot = 0.5f;
    weapons.heat = 0.25f;
    weapons.maxHeat = 12.0f;
    weapons.coolingRate = 1.0f;
    // Cannon: 2 salvos of 2 shots a second; miner: 4 salvos of 1 shot.
    EXPECT_EQ(weapons.getDps(), 40.0f);
    // Total fire rate adds up salvos, 2 + 4 = 6, while shots per second also count the shots in
    // each: 2 * 2 + 4 * 1 = 8.
    EXPECT_EQ(weapons.getTotalFireRate(), 6.0f);
    EXPECT_EQ(weapons.getFireRate(), 6.0f);
    EXPECT_EQ(weapons.getShotsPerSecond(), 8.0f);
    // Reach and material come from the miner, rarity from the cannon, so no single weapon answers
    // for the whole list.
    EXPECT_EQ(weapons.getReach(), 300.0f);
    EXPECT_EQ(weapons.getRarity(), Rarity(RarityType::Rare));
    EXPECT_EQ(weapons.getMaterial(), Material(5));
    // These two are not opposites: the cannon makes the first true and the miner the second. For
    // an empty list both are false.
    EXPECT_TRUE(weapons.isArmed());
    EXPECT_TRUE(weapons.isUnarmed());
    EXPECT_EQ(weapons.getDamage(), 10.0f);
    EXPECT_EQ(weapons.getHullDamageMultiplier(), 2.0f);
    EXPECT_EQ(weapons.getShieldDamageMultiplier(), 0.5f);
    EXPECT_EQ(weapons.getShotsPerSalvo(), 2);
    EXPECT_EQ(weapons.getShieldPenetration(), 0.25f);
    EXPECT_FALSE(weapons.isContinuous());
    EXPECT_EQ(weapons.getWeaponIcon(), "data/textures/icons/cannon.png");
    EXPECT_EQ(weapons.getFirstWeaponName(), "Cannon");
    EXPECT_EQ(weapons.getWeaponPrefix(), "Heavy");
    // Repair is weighted by salvos a second, not by shots: 4 * 2 = 8 for the hull and 6 * 2 = 12
    // for the shield.
    EXPECT_EQ(weapons.getHullRepairPerSecond(), 8.0f);
    EXPECT_EQ(weapons.getShieldRepairPerSecond(), 12.0f);
    EXPECT_EQ(weapons.getSelfForce(), 3.0f);
    EXPECT_EQ(weapons.getOtherForce(), 1.0f);
    // 0 and 0.5, each weighted by 4 shots a second.
    EXPECT_EQ(weapons.getMiningEfficiency(), 0.25f);
    // The mean of 100 and 200.
    EXPECT_EQ(weapons.getProjectileSpeed(), 150.0f);
    EXPECT_EQ(weapons.getNumVisibleWeapons(), 1);
    EXPECT_TRUE(weapons.hasTargetingShots());
    // Heat per shot and present heat both count: (0.5 + 0.25) * 1e6.
    EXPECT_EQ(weapons.getEnergyPerShot(), 750000.0f);
    weapons.simultaneousShooting = true;
    // Together the first weapon's delay sets the pace, 1 / 0.5 = 2, instead of the sum of 6.
    EXPECT_EQ(weapons.getFireRate(), 2.0f);

    // One beam among the projectiles is enough to make the speed infinite rather than a mean.
    Beam beam;
    Weapon laser;
    laser.shot.setBeam(beam);
    weapons.addWeapon(laser);
    EXPECT_EQ(weapons.getProjectileSpeed(), infinity);
}

TEST(Weapons, HeatAndEnergyStatisticsFollowTheCoolingType)
{
    // With cooling type 0 the maximum of 12 is reached after 12 / (3 - 1) = 6 seconds, and not at
    // all once cooling matches the 3 heat gained. Cooling down takes 12 / coolingRate, such as 12
    // / 5 = 2.4. For types 1 and 2 the 3 a second counts as energy, and its increase is 3 less the
    // cooling rate, which is -2 at a rate of 5.
    struct Case
    {
        int coolingType;
        float coolingRate;
        float untilOverheated;
        float coolingTime;
        float energyPerSecond;
        float energyIncrease;
    };
    // Six salvos a second at 0.5 heat each: 3 heat per second before cooling.
    const Case cases[] = {
        {0, 1.0f, 6.0f, 12.0f, 0.0f, 0.0f},     {0, 3.0f, infinity, 4.0f, 0.0f, 0.0f},
        {0, 5.0f, infinity, 2.4f, 0.0f, 0.0f},  {1, 1.0f, infinity, 0.0f, 3.0f, 2.0f},
        {2, 5.0f, infinity, 0.0f, 3.0f, -2.0f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.coolingType << " " << c.coolingRate);
        cp::Weapons weapons;
        armWithTwo(weapons);
        weapons.coolingType = c.coolingType;
        weapons.coolingRate = c.coolingRate;
        weapons.heatPerShot = 0.5f;
        weapons.maxHeat = 12.0f;
        EXPECT_EQ(weapons.getTimeUntilOverheated(), c.untilOverheated);
        EXPECT_EQ(weapons.getCoolingTime(), c.coolingTime);
        EXPECT_EQ(weapons.getEnergyPerSecond(), c.energyPerSecond);
        EXPECT_EQ(weapons.getEnergyIncreasePerSecond(), c.energyIncrease);
    }
}

TEST(Weapons, WithoutWeaponsTheStatisticsAreEmpty)
{
    cp::Weapons weapons;
    for (const bool simultaneous : {false, true})
    {
        weapons.simultaneousShooting = simultaneous;
        EXPECT_EQ(weapons.getFireRate(), 0.0f);
    }
    EXPECT_EQ(weapons.getDps() + weapons.getTotalFireRate() + weapons.getShotsPerSecond() + weapons.getReach(), 0.0f);
    EXPECT_EQ(weapons.getRarity(), Rarity(RarityType::Petty));
    EXPECT_EQ(weapons.getMaterial(), Material(0));
    EXPECT_FALSE(weapons.isArmed() || weapons.isUnarmed() || weapons.isContinuous() || weapons.hasTargetingShots());
    EXPECT_EQ(weapons.getDamage() + weapons.getHullDamageMultiplier() + weapons.getShieldDamageMultiplier(), 0.0f);
    EXPECT_EQ(weapons.getShotsPerSalvo() + weapons.getNumVisibleWeapons(), 0);
    // A mean over no weapons must come out as 0. A NaN from dividing by zero would fail this
    // comparison.
    EXPECT_EQ(weapons.getShieldPenetration() + weapons.getMiningEfficiency() + weapons.getProjectileSpeed(), 0.0f);
    EXPECT_EQ(weapons.getWeaponIcon() + weapons.getFirstWeaponName() + weapons.getWeaponPrefix(), "");
}

TEST(Weapons, ACloneOwnsItsWeaponsAndKeepsHolderAndTimerButNoReceivers)
{
    HeldWeapons held;
    EventLog log;
    RecordingFireReceiver receiver(log);
    held.weapons.fireReceivers.insert(&receiver);
    held.weapons.addWeapon(namedWeapon("", 0.3f));
    held.weapons.addWeapon(namedWeapon("", 0.3f));
    held.weapons.setFiring(true);
    // Fires one salvo, so that the weapon index has left its starting value before the copy is
    // made.
    held.weapons.update(0.1f);

    // The caller owns the object that clone returns, hence the unique_ptr.
    const std::unique_ptr<cp::Weapons> clone(static_cast<cp::Weapons*>(held.weapons.clone()));
    EXPECT_EQ(clone->holder, &held.holder);
    EXPECT_TRUE(clone->isFiring());
    EXPECT_EQ(clone->getFireTimer(), held.weapons.getFireTimer());
    EXPECT_EQ(clone->getWeaponIndex(), 1);
    EXPECT_TRUE(clone->fireReceivers.empty());
    ASSERT_EQ(clone->getWeapons().size(), 2u);
    // Each copied weapon has to point at the clone. An owner still naming the source would dangle
    // once the source is gone.
    for (const Weapon& weapon : clone->getWeapons())
        EXPECT_EQ(weapon.owner, clone.get());
}

TEST(Weapons, TheFullFormKeepsWeaponsDescriptionsAndHeatModel)
{
    cp::Weapons written;
    fillEverything(written);
    DataStream stream;
    written.serialize(stream);
    cp::Weapons read;
    // The weapon already present must be replaced, not added to: three weapons are expected
    // afterwards, not four.
    read.addWeapon(Weapon());
    read.deserialize(stream);
    // No bytes left over means that reading consumes exactly what writing produced, so data
    // following in the same stream would stay aligned.
    EXPECT_EQ(stream.getBytesLeft(), 0u);
    EXPECT_EQ(fullBytes(read), fullBytes(written));
    ASSERT_EQ(read.getWeapons().size(), 3u);
    EXPECT_TRUE(read.getWeapons()[0].propertiesEqual(written.getWeapons()[0]));
    EXPECT_NE(read.getWeapons()[2].shot.getBeam(), nullptr);
    // The stream form leaves the owner null, while loadWeapons sets it to the loading component.
    EXPECT_EQ(read.getWeapons()[0].owner, nullptr);

    DataStream update;
    written.serializeUpdate(update);
    cp::Weapons updated;
    updated.deserializeUpdate(update);
    EXPECT_EQ(updated.getStoredPriority(), 3);
    EXPECT_EQ(updated.heat, 4.5f);
    EXPECT_FALSE(updated.isOverheated());
}

TEST(Weapons, TheTableFormKeepsWeaponsDescriptionsAndHeatModel)
{
    cp::Weapons written;
    fillEverything(written);
    DataBase base;
    written.saveWeapons(base, "turret");
    // The component takes one row in the named table, and its weapons one row each in a second
    // table whose name adds "_weapons".
    EXPECT_EQ(base.getTable("turret")->getRowCount(), 1u);
    EXPECT_EQ(base.getTable("turret_weapons")->getRowCount(), 3u);

    cp::Weapons read;
    read.addWeapon(Weapon());
    read.loadWeapons(base, "turret");
    EXPECT_EQ(read.descriptions, written.descriptions);
    EXPECT_EQ(read.flavorText, "Hot");
    EXPECT_EQ(read.coolingType, 1);
    EXPECT_EQ(read.heat, 4.5f);
    ASSERT_EQ(read.getWeapons().size(), 3u);
    for (size_t i = 0; i < 3; ++i)
    {
        SCOPED_TRACE(i);
        EXPECT_TRUE(read.getWeapons()[i].propertiesEqual(written.getWeapons()[i]));
        EXPECT_EQ(read.getWeapons()[i].owner, &read);
    }
    EXPECT_TRUE(read.simultaneousShooting);
    EXPECT_EQ(read.maxHeat, 12.0f);
    EXPECT_EQ(read.heatPerShot, 0.75f);
    EXPECT_EQ(read.coolingRate, 2.5f);
}

// Runs once with a row that sets just the cooling type and once with no row at all. Both must give
// the same defaults, apart from that type, and drop the old description.
TEST(Weapons, MissingColumnsAndAnEmptyTableLoadTheTemplateDefaults)
{
    for (const bool withRow : {true, false})
    {
        SCOPED_TRACE(withRow);
        DataBase base;
        DataTable& table = *base.createTable("template");
        base.createTable("template_weapons")->newRow();
        if (withRow)
            table.newRow().set("cooling_type", 2);
        cp::Weapons weapons;
        weapons.descriptions = {"old"};
        weapons.loadWeapons(base, "template");
        EXPECT_EQ(weapons.maxHeat, 10.0f);
        EXPECT_EQ(weapons.heatPerShot, 0.1f);
        EXPECT_EQ(weapons.coolingRate, 1.0f);
        EXPECT_EQ(weapons.coolingType, withRow ? 2 : 0);
        EXPECT_EQ(weapons.heat, 0.0f);
        EXPECT_FALSE(weapons.simultaneousShooting || weapons.isOverheated());
        EXPECT_THAT(weapons.descriptions, IsEmpty());
        // A row of missing columns: the weapon defaults of the table form.
        ASSERT_EQ(weapons.getWeapons().size(), 1u);
        EXPECT_EQ(weapons.getWeapons()[0].fireDelay, 1.0f);
    }
}

TEST(Weapons, TheEntitysTablesAreNamedByTypeAndIndexAndNeedTheKey)
{
    TestScene scene;
    EntityDescriptor descriptor;
    descriptor.addComponent(cp::Weapons());
    Entity* entity = scene.createEntity(descriptor);
    cp::Weapons& weapons = entity->get<cp::Weapons>();
    weapons.addWeapon(namedWeapon("Gun", 2.0f));

    DataBase base;
    DataTable& entities = *base.createTable("entities", columnTypeId<int>);
    // The key of the current row goes into the names of the component's tables, so the row must be
    // selected before saving.
    entities.setCurrentRow(entities.newRow(entity->getIndex()).row);
    weapons.saveToTable(entities);
    const std::string name = "502_" + std::to_string(entity->getIndex()) + "_Weapons";
    EXPECT_NE(base.findTable(name), nullptr);
    EXPECT_NE(base.findTable(name + "_weapons"), nullptr);
    EXPECT_EQ(errorOf([&] { weapons.saveToTable(entities); }), "table " + name + " exists already");

    // This component belongs to no entity, so the index in the table name can come only from the
    // key of the current row.
    cp::Weapons read;
    read.loadFromTable(entities);
    ASSERT_EQ(read.getWeapons().size(), 1u);
    EXPECT_EQ(read.getWeapons()[0].name, "Gun");

    // Has a row but no key column, so no table name can be formed from it.
    DataTable unkeyed(&base);
    unkeyed.newRow();
    EXPECT_EQ(errorOf([&] { read.loadFromTable(unkeyed); }), "table has no keys");
    EXPECT_EQ(errorOf([&] { read.loadWeapons(base, "missing"); }), "table missing doesn't exist");
}
