/*
 * Checks the hyperspace drive: how mass and bonuses set its values, how its two timers run down,
 * and in which order a jump is refused. Tests usually take a prepared ship, set the timers through
 * setters or straight in the fields, then read canJump, jump or the fields back. The tables give
 * results as plain numbers: 0 possible, 1 cooling down, 2 beyond reach, 3 not facing, 4 blocked.
 */
#include "Components/HyperspaceEngine.h"
#include "FlightTesting.h"
#include "Persistence/tests/StreamTesting.h"
#include "ReplicationLog.h"
#include "Utilities/Coordinates.h"

#include <cmath>
#include <gtest/gtest.h>

namespace
{

// A ship in sector (0, 0) with a ready drive of reach 5 and cooldown time 20.
struct Jumper : Ship
{
    Jumper() : Ship({ComponentType::HyperspaceEngine})
    {
        // Overwrites what the mass gave. Reach 5 puts sector (3, 4) exactly on the limit, since
        // sqrt(9 + 16) = 5.
        hyperdrive().reach = 5.0f;
        hyperdrive().setCooldownTime(20.0f);
    }

    // A sector's second coordinate runs along world z, so facing (3, 4) takes the look (3/5, 0,
    // 4/5).
    void face(const glm::vec3& look) { position().setOrientation(look, {0, 1, 0}); }
};

} // namespace

TEST(HyperspaceEngine, ValuesComeFromTheMass)
{
    struct Case
    {
        double mass;
        float cooldownTime;
        double rechargeEnergy;
    };
    // Both rows fit sqrt(mass / 10 + 2) + 15 for the time and 6e6 per unit of mass for the energy.
    const Case cases[] = {
        {0.0, std::sqrt(2.0f) + 15.0f, 0.0},
        {100.0, std::sqrt(12.0f) + 15.0f, 6e8},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.mass);
        Ship ship({ComponentType::HyperspaceEngine}, shipStatistics(c.mass));
        cp::HyperspaceEngine& drive = ship.hyperdrive();
        EXPECT_EQ(drive.reach, 2.5f);
        EXPECT_EQ(drive.cooldownTime, c.cooldownTime);
        EXPECT_EQ(drive.rechargeEnergy, c.rechargeEnergy);
        EXPECT_EQ(drive.getRequiredEnergy(), 0.0);
    }
    EXPECT_NEAR(std::sqrt(2.0f) + 15.0f, 16.41f, 0.005f);

    // A running cooldown survives a recompute, even beyond the new time.
    Ship ship({ComponentType::HyperspaceEngine, ComponentType::StatsBonuses});
    cp::HyperspaceEngine& drive = ship.hyperdrive();
    drive.setCooldown(18.0f);
    // The recharge energy is spread over the cooldown time: 6e8 / 18.46 is about 32.5 million.
    EXPECT_NEAR(drive.getRequiredEnergy(), 6e8 / (std::sqrt(12.0f) + 15.0f), 1.0);
    ship.plan().applyToPlan(shipStatistics(0.0));
    EXPECT_EQ(drive.cooldown, 18.0f);
    // The cooldown still runs, but a massless ship has a recharge energy of 0, so nothing is
    // demanded.
    EXPECT_EQ(drive.getRequiredEnergy(), 0.0);

    cp::StatsBonuses& bonuses = ship.entity->get<cp::StatsBonuses>();
    bonuses.addAbsoluteBias(int(cp::StatType::HyperspaceReach), 2.5f);
    EXPECT_EQ(drive.reach, bonuses.getBoostedValue(cp::StatType::HyperspaceReach, 2.5f));
    // Guards the line above, which would also hold if the bias had no effect on either side.
    EXPECT_NE(drive.reach, 2.5f);
}

TEST(HyperspaceEngine, TheCooldownRunsWithTheEnergyFactorAndTheBlockInRealTime)
{
    Jumper ship;
    cp::HyperspaceEngine& drive = ship.hyperdrive();
    drive.setCooldown(20.0f);
    drive.blockHyperspace(10.0f);
    drive.setEnergyFactor(0.5f);
    // Steps of 0.5 s: the block lasts 20 updates, the cooldown 80.
    const auto updates = [&](int count)
    {
        for (int update = 0; update < count; ++update)
            drive.update(0.5f);
    };
    // After 19 updates 0.5 s of block is left and the 20th ends it. The cooldown loses 0.25 per
    // update: 15 is left after 20, 0.25 after 79 and 0 after 80. These fractions are exact in
    // binary, so the zeros can be compared exactly.
    updates(19);
    EXPECT_EQ(drive.canJump({0, 1}), cp::HyperspaceEngine::Blocked);
    updates(1);
    EXPECT_EQ(drive.canJump({0, 1}), cp::HyperspaceEngine::CoolingDown);
    updates(59);
    EXPECT_GT(drive.cooldown, 0.0f);
    updates(1);
    EXPECT_EQ(drive.cooldown, 0.0f);
    EXPECT_EQ(drive.blockCooldown, 0.0f);
    EXPECT_EQ(drive.canJump({0, 1}), cp::HyperspaceEngine::Possible);
}

TEST(HyperspaceEngine, SettingTheCooldownClampsItAndReportsChanges)
{
    struct Case
    {
        float seconds;
        float cooldown;
        bool reported;
    };
    // -5 clamps to 0, which the drive already holds, so nothing is reported; 1000 clamps to the
    // cooldown time of 20.
    const Case cases[] = {{-5.0f, 0.0f, false}, {1000.0f, 20.0f, true}, {5.0f, 5.0f, true}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.seconds);
        Jumper ship;
        ReplicationLog log;
        ship.hyperdrive().setCooldown(c.seconds);
        EXPECT_EQ(ship.hyperdrive().cooldown, c.cooldown);
        EXPECT_EQ(log.entries(), c.reported ? EventLog{"update 305"} : EventLog{});
    }

    Jumper ship;
    ship.hyperdrive().setCooldown(15.0f);
    ship.hyperdrive().setCooldownTime(10.0f);
    EXPECT_EQ(ship.hyperdrive().cooldown, 10.0f);
    // Written to the field because setCooldown would clamp it; setCooldownTime has to lift it back
    // to 0.
    ship.hyperdrive().cooldown = -1.0f;
    ship.hyperdrive().setCooldownTime(4.0f);
    EXPECT_EQ(ship.hyperdrive().cooldown, 0.0f);
}

TEST(HyperspaceEngine, CanJumpChecksBlockCooldownReachAndFacing)
{
    struct Case
    {
        const char* name;
        Coordinates target;
        glm::vec3 look;
        float cooldown;
        float block;
        int expected;
    };
    // The second row shows that a cosine of 0.8 is not facing enough. Sector (4, 4) is about 5.66
    // away, past the reach of 5.
    const Case cases[] = {
        {"facing within reach", {3, 4}, {0.6f, 0, 0.8f}, 0, 0, 0},
        {"exactly the reach passes, the facing fails", {3, 4}, {0, 0, 1}, 0, 0, 3},
        {"beyond the reach", {4, 4}, {0.7071f, 0, 0.7071f}, 0, 0, 2},
        {"the own sector has no direction", {0, 0}, {0, 0, 1}, 0, 0, 3},
        {"behind the ship", {0, -2}, {0, 0, 1}, 0, 0, 3},
        {"cooling down", {0, 2}, {0, 0, 1}, 1, 0, 1},
        {"blocked before cooling down", {0, 2}, {0, 0, 1}, 1, 1, 4},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Jumper ship;
        ship.face(c.look);
        ship.hyperdrive().cooldown = c.cooldown;
        ship.hyperdrive().blockCooldown = c.block;
        EXPECT_EQ(ship.hyperdrive().canJump(c.target), c.expected);
    }
}

TEST(HyperspaceEngine, AJumpStartsTheCooldownAndIsAnnouncedOnce)
{
    Jumper ship;
    ship.face({0.6f, 0, 0.8f});
    ReplicationLog log;
    EXPECT_EQ(ship.hyperdrive().jump({3, 4}), 0);
    EXPECT_EQ(ship.hyperdrive().cooldown, 20.0f);
    // The first jump left the full cooldown running, so this one is refused and adds no log entry.
    EXPECT_EQ(ship.hyperdrive().jump({3, 4}), 1);
    EXPECT_EQ(log.entries(), EventLog{"jump 305 (3:4)"});
}

TEST(HyperspaceEngine, JumpingOutsideASceneIsAnError)
{
    cp::HyperspaceEngine loose;
    EXPECT_EQ(errorOf<std::runtime_error>([&] { loose.canJump({1, 0}); }), "hyperspace engine is not in a scene");
    EXPECT_EQ(errorOf<std::runtime_error>([&] { loose.jump({1, 0}); }), "hyperspace engine is not in a scene");
    loose.blockHyperspace(1.0f);
    // The block is checked before the scene is needed, so this returns 4 instead of throwing.
    EXPECT_EQ(loose.jump({1, 0}), 4);
}
