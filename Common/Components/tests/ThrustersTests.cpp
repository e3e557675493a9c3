/*
 * Checks how thrusters derive their turn rates, brake thrusts and energy demand from plan
 * statistics, and how an update turns held action bits into motion. The update reads the bits from
 * the control unit and writes the result to the velocity component, so actions have to be set
 * before it runs. Turning fixes all rates at 1 to keep the expected spins simple. Rotation depends
 * on the rates and rotation factors, while strafing uses brakeThrusts.
 */
#include "Components/Thrusters.h"
#include "FlightTesting.h"

#include <gtest/gtest.h>

namespace
{

constexpr float step = 0.1f;

// A ship at rest whose thrusters turn at rate 1 on every axis at full energy.
struct Turning : Ship
{
    Turning() : Ship({ComponentType::Velocity, ComponentType::ControlUnit, ComponentType::Thrusters})
    {
        thrusters().yaw = 1.0;
        thrusters().pitch = 1.0;
        thrusters().roll = 1.0;
        thrusters().setEnergyFactor(1.0f);
    }

    // The angular velocity in the ship's frame after one update.
    glm::vec3 spinAfter(int actions, const glm::vec3& spin = glm::vec3(0.0f))
    {
        // setAngularVelocity takes an axis and a speed, so the spin is split into a unit vector
        // and its length. A zero spin has no direction, and dividing by its length would give NaN,
        // so it gets a zero axis.
        const float speed = glm::length(spin);
        velocity().setAngularVelocity(speed > 0.0f ? spin / speed : glm::vec3(0.0f), speed);
        control().setActions(actions);
        thrusters().update(step);
        return velocity().getAngularVelocity();
    }
};

// The spin goes through an axis and a speed and a step of 0.1 that floats cannot hold exactly, so
// the axes are compared with a tolerance.
void expectNear(const glm::vec3& actual, const glm::vec3& expected)
{
    for (int axis = 0; axis < 3; ++axis)
        EXPECT_NEAR(actual[axis], expected[axis], 1e-6f) << "axis " << axis;
}

} // namespace

TEST(Thrusters, RatesAndBrakeThrustsFollowThePlanUnlessFixed)
{
    struct Case
    {
        double planRate;
        double rate;
    };
    // Twice the plan's value, within the bounds 0.01 and 2.
    const Case cases[] = {{0.002, 0.01}, {5.0, 2.0}, {0.3, 0.6}};
    // Doubling gives 0.004, 10 and 0.6; the first is raised to 0.01, the second cut to 2, and the
    // third passes unchanged.
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.planRate);
        BlockStatistics statistics = shipStatistics(3.0);
        // The three rates share one input here, so a single expected rate serves for yaw, pitch
        // and roll.
        statistics.yaw = c.planRate;
        statistics.pitch = c.planRate;
        statistics.roll = c.planRate;
        statistics.thrustX = 4.0f;
        statistics.thrustY = 8.0f;
        statistics.thrustZ = 2.0f;
        statistics.typeValues[cp::Thrusters::thrusterBlockType] = 12.0;
        Ship ship({ComponentType::Thrusters}, statistics);
        cp::Thrusters& thrusters = ship.thrusters();
        EXPECT_DOUBLE_EQ(thrusters.yaw, c.rate);
        EXPECT_DOUBLE_EQ(thrusters.pitch, c.rate);
        EXPECT_DOUBLE_EQ(thrusters.roll, c.rate);
        EXPECT_DOUBLE_EQ(cp::calculateYaw(statistics), c.rate);
        // Divided by 1 + mass.
        EXPECT_EQ(thrusters.brakeThrusts, glm::vec3(1.0f, 2.0f, 0.5f));
        // With mass 3 the divisor is 4, so thrusts of 4, 8 and 2 become 1, 2 and 0.5. The free
        // functions must agree with what the component stored.
        EXPECT_EQ(cp::calculateBrakeThrusts(statistics), glm::vec3(1.0f, 2.0f, 0.5f));
        EXPECT_EQ(thrusters.getRequiredEnergy(), 12.0);

        // Fixing holds the rates and brake thrusts against the new plan, whose yaw of 1.0 would
        // otherwise give 2.0. The energy demand is not held and moves from 12 to 30.
        thrusters.fixed = true;
        BlockStatistics changed = shipStatistics(7.0);
        changed.yaw = 1.0;
        changed.typeValues[cp::Thrusters::thrusterBlockType] = 30.0;
        ship.plan().applyToPlan(changed);
        EXPECT_DOUBLE_EQ(thrusters.yaw, c.rate);
        EXPECT_EQ(thrusters.brakeThrusts, glm::vec3(1.0f, 2.0f, 0.5f));
        EXPECT_EQ(thrusters.getRequiredEnergy(), 30.0);
    }
}

// Each axis is handled by itself. Opposite bits held together cancel the push but still count as
// held, so a spin of 0.5 stays. A released axis loses at most what it has: -0.1 ends at 0, not at
// 0.1. In the last case yaw goes from 0.5 to 0.8 while roll falls from 0.5 to 0.3.
TEST(Thrusters, HeldBitsTurnAndReleasedAxesAreDamped)
{
    struct Case
    {
        const char* name;
        int actions;
        glm::vec3 spin;
        glm::vec3 expected;
    };
    // Rate 1, factor 1, step 0.1: a held turn adds 0.3, damping takes 0.2.
    const Case cases[] = {
        {"yaw right about +up", cp::ControlUnit::yawRight, {0, 0, 0}, {0, 0.3f, 0}},
        {"yaw left about -up", cp::ControlUnit::yawLeft, {0, 0, 0}, {0, -0.3f, 0}},
        {"pitch up: negative about right", cp::ControlUnit::pitchUp, {0, 0, 0}, {-0.3f, 0, 0}},
        {"roll positive about look", cp::ControlUnit::rollPositive, {0, 0, 0}, {0, 0, 0.3f}},
        {"both yaw bits: no push, no damping", 0xc, {0, 0.5f, 0}, {0, 0.5f, 0}},
        {"released: damped by 2 x rate", 0, {0, 0.5f, 0}, {0, 0.3f, 0}},
        {"released: never past zero", 0, {0, -0.1f, 0}, {0, 0, 0}},
        {"held yaw keeps its spin while roll is damped", cp::ControlUnit::yawRight, {0, 0.5f, 0.5f}, {0, 0.8f, 0.3f}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Turning ship;
        expectNear(ship.spinAfter(c.actions, c.spin), c.expected);
    }
}

TEST(Thrusters, RotationFactorsScaleTurnsUpToTheRate)
{
    Turning ship;
    ship.control().setRotationFactors({0.5f, 3.0f, 1.0f});
    // The first factor scales yaw: 0.3 x 0.5 = 0.15.
    expectNear(ship.spinAfter(cp::ControlUnit::yawRight), {0, 0.15f, 0});
    Turning clamped;
    clamped.control().setRotationFactors({0.5f, 3.0f, 1.0f});
    // The second factor scales pitch, but 3.0 counts as 1, so the turn is 0.3 and not 0.9.
    expectNear(clamped.spinAfter(cp::ControlUnit::pitchDown), {0.3f, 0, 0});
}

TEST(Thrusters, StrafeBitsPushAlongRightAndUpWithoutTheEnergyFactor)
{
    Turning ship;
    ship.thrusters().setEnergyFactor(0.0f);
    ship.thrusters().brakeThrusts = {2, 3, 4};
    ship.control().setActions(cp::ControlUnit::strafeRight | cp::ControlUnit::strafeDown);
    ship.thrusters().update(0.5f);
    // Over half a second, 2 along right gives 1.0 and 3 along down gives -1.5. The z thrust of 4
    // plays no part, and an energy factor of 0 takes nothing away.
    EXPECT_EQ(ship.velocity().getVelocity(), glm::dvec3(1.0, -1.5, 0.0));

    ship.control().setActions(cp::ControlUnit::strafeRight | cp::ControlUnit::strafeLeft);
    ship.thrusters().update(0.5f);
    // Opposite strafe bits cancel, and the velocity from the first update is kept, not damped.
    EXPECT_EQ(ship.velocity().getVelocity(), glm::dvec3(1.0, -1.5, 0.0));
}

TEST(Thrusters, TheUpdateNeedsControlUnitAndPositionButNotVelocity)
{
    Ship noVelocity({ComponentType::ControlUnit, ComponentType::Thrusters});
    // Held yaw gives the update a turn to apply, though there is no velocity component to receive
    // it.
    noVelocity.control().setActions(cp::ControlUnit::yawRight);
    EXPECT_NO_THROW(noVelocity.thrusters().update(step));
    Ship noControl({ComponentType::Velocity, ComponentType::Thrusters});
    EXPECT_THROW(noControl.thrusters().update(step), std::runtime_error);
}
