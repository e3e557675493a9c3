/*
 * Checks the engine's speed and acceleration formulas, the stats it derives from plan, thrusters
 * and bonuses, its boost, and what one update does to the velocity. Flight puts round numbers
 * (acceleration 2, limit 10) over the derived stats, so the expected values follow from them and a
 * step of a tenth of a second. Tests set the controls first, then fly puts a velocity in, runs one
 * update and reads the velocity back. The boost flag, velocity limit and boost energy stay in the
 * engine between calls, so a test that flies more than once depends on the order of its calls.
 */
#include "Components/Engine.h"
#include "Components/StatsBonuses.h"
#include "FlightTesting.h"

#include <cmath>
#include <gtest/gtest.h>
#include <memory>

namespace
{

constexpr float step = 0.1f;

// A ship whose engine accelerates by 2 up to 10 at full energy, with the
// given extra parts, looking along +z.
struct Flight : Ship
{
    explicit Flight(std::vector<ComponentType> extra = {}) : Ship(partsWith(extra), engineStatistics())
    {
        engine().acceleration = 2.0;
        engine().maxVelocity = 10.0;
        engine().setEnergyFactor(1.0f);
    }

    // Static, like engineStatistics, because both run in the base class initialiser, before the
    // Flight itself exists. The extra parts end up behind the three core ones.
    static std::vector<ComponentType> partsWith(std::vector<ComponentType> extra)
    {
        extra.insert(extra.begin(), {ComponentType::Velocity, ComponentType::ControlUnit, ComponentType::Engine});
        return extra;
    }

    // Mass 100; the engine blocks need 50 per second.
    static BlockStatistics engineStatistics()
    {
        BlockStatistics statistics = shipStatistics();
        statistics.typeValues[cp::Engine::engineBlockType] = 50.0;
        return statistics;
    }

    // Overwrites the velocity, so a second call does not continue the motion of the first; only
    // the engine's own state carries over. The parameter hides the member function of the same
    // name, hence this->.
    glm::dvec3 fly(const glm::dvec3& velocity)
    {
        this->velocity().setVelocity(velocity);
        engine().update(step);
        return this->velocity().getVelocity();
    }
};

// The tolerance absorbs the float step: 0.1f widened to double is about 0.1000000015, so 2 * step
// is not exactly 0.2.
void expectNear(const glm::dvec3& actual, const glm::dvec3& expected)
{
    for (int axis = 0; axis < 3; ++axis)
        EXPECT_NEAR(actual[axis], expected[axis], 1e-6) << "axis " << axis;
}

} // namespace

TEST(Engine, VelocityAndAccelerationGrowWithTheLogarithmOfThrust)
{
    struct Case
    {
        double thrust;
        double mass;
        float crewFactor;
        double maxVelocity;
        double acceleration;
    };
    // The crew factor scales the finished velocity, logarithm included, but only the thrust inside
    // the root: at factor 0.5 the root holds 1 + 0.5e7 and the logarithm still sees the full 1e7.
    // Without thrust the velocity keeps its 7.5 and the root its 1, so the last row has no speed
    // yet still accelerates.
    const Case cases[] = {
        {0.0, 100.0, 1.0f, 7.5, std::sqrt(1.0 / 100000.0)},
        {1e7, 100.0, 1.0f, 7.5 + 15.0 * std::log(2.0), std::sqrt((1.0 + 1e7) / 100000.0)},
        {1e7, 100.0, 0.5f, (7.5 + 15.0 * std::log(2.0)) * 0.5, std::sqrt((1.0 + 0.5e7) / 100000.0)},
        {0.0, 2.0, 0.0f, 0.0, std::sqrt(1.0 / 2000.0)},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.thrust);
        BlockStatistics statistics = shipStatistics(c.mass);
        statistics.thrust = c.thrust;
        EXPECT_DOUBLE_EQ(cp::computeMaxVelocity(statistics, c.crewFactor), c.maxVelocity);
        EXPECT_DOUBLE_EQ(cp::computeAcceleration(statistics, c.crewFactor), c.acceleration);
    }
    BlockStatistics strong = shipStatistics();
    strong.thrust = 1e7;
    // 7.5 + 15 * 0.6931 is about 17.897.
    EXPECT_NEAR(cp::computeMaxVelocity(strong, 1.0f), 17.9, 0.005);
}

TEST(Engine, StatsComeFromThePlanTheThrustersAndTheBonuses)
{
    BlockStatistics statistics = Flight::engineStatistics();
    statistics.thrust = 1e7;
    // Divided by 1 + mass: brake thrusts 1, 2 and 4.
    statistics.thrustX = 101.0f;
    statistics.thrustY = 202.0f;
    statistics.thrustZ = 404.0f;
    Ship ship({ComponentType::Velocity, ComponentType::ControlUnit, ComponentType::Thrusters, ComponentType::Engine,
               ComponentType::StatsBonuses},
              statistics);
    cp::Engine& engine = ship.engine();
    // The plan tells its receivers in address order, so the engine may have
    // read the thrusters before they heard of the plan.
    engine.updateStats();
    EXPECT_EQ(engine.baseEnergy, 50.0);
    EXPECT_EQ(engine.getRequiredEnergy(), 50.0);
    EXPECT_EQ(engine.brakeThrusts, glm::dvec3(1, 2, 4));
    EXPECT_EQ(engine.getBrakeThrust(), 4.0);
    // The stat passes through float before it lands in the double field, so the expectation is
    // narrowed the same way; an exact comparison with the unrounded double would fail.
    EXPECT_EQ(engine.maxVelocity, double(float(cp::computeMaxVelocity(statistics, 1.0f))));

    cp::StatsBonuses& bonuses = ship.entity->get<cp::StatsBonuses>();
    // No updateStats call follows: the engine has to pick up a changed bonus by itself.
    bonuses.addMultiplier(int(cp::StatType::MaxVelocity), 1.0f);
    bonuses.addMultiplier(int(cp::StatType::Acceleration), 2.0f);
    EXPECT_EQ(engine.maxVelocity, double(bonuses.getBoostedValue(cp::StatType::MaxVelocity,
                                                                 float(cp::computeMaxVelocity(statistics, 1.0f)))));
    EXPECT_EQ(engine.acceleration, double(bonuses.getBoostedValue(cp::StatType::Acceleration,
                                                                  float(cp::computeAcceleration(statistics, 1.0f)))));
    // Guards the two checks above, which would also hold if the bonus had no effect at all.
    EXPECT_NE(engine.acceleration, double(float(cp::computeAcceleration(statistics, 1.0f))));
}

TEST(Engine, ABoostNeedsAFifthOfTheCapacityStored)
{
    struct Case
    {
        double stored;
        bool boosting;
        double demand;
    };
    // A fifth of 1000 is 200, so 199 is just too little. A refused boost leaves the demand at the
    // base of 50; a granted one makes it 200.
    const Case cases[] = {
        {150.0, false, 50.0},
        {199.0, false, 50.0},
        {250.0, true, 4 * 50.0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.stored);
        Flight flight({ComponentType::EnergySystem});
        flight.store().setStorableEnergy(1000.0);
        flight.store().setEnergy(c.stored);
        // The decision falls inside this call, as flag and demand are read back without an update
        // in between. The store must therefore be filled first.
        flight.engine().setBoosting(true);
        EXPECT_EQ(flight.engine().boosting, c.boosting);
        EXPECT_EQ(flight.engine().getRequiredEnergy(), c.demand);
    }
}

TEST(Engine, ABoostQuadruplesLimitAndAccelerationWhateverTheEnergyFactor)
{
    Flight flight({ComponentType::EnergySystem});
    flight.store().setStorableEnergy(1000.0);
    flight.store().setEnergy(1000.0);
    cp::Engine& engine = flight.engine();
    engine.setEnergyFactor(0.5f);
    flight.control().setControlValue(1.0f);

    flight.control().setActions(cp::ControlUnit::boost);
    // 8 * 0.1 = 0.8. If the energy factor of 0.5 still counted, this would be 0.4.
    expectNear(flight.fly({0, 0, 0}), {0, 0, 4 * 2.0 * step});
    EXPECT_TRUE(engine.boosting);
    EXPECT_EQ(engine.velocityLimit, 40.0);
    EXPECT_DOUBLE_EQ(engine.boostEnergy, 150.0 + 50.0 * step);

    // Released: the limit falls by 0.5 % per update, the extra demand by 50
    // per second until it would reach 150, and the factor counts again.
    flight.control().setActions(0);
    // The boost energy stood at 155, and taking off 50 * 0.1 = 5 reaches 150, so it drops to 0 in
    // this first update. The limit does not fall back to 10 at once: it goes from 40 to 39.8 and
    // then to 39.601.
    expectNear(flight.fly({0, 0, 0}), {0, 0, 2.0 * 0.5 * step});
    EXPECT_FALSE(engine.boosting);
    EXPECT_DOUBLE_EQ(engine.velocityLimit, 0.995 * 40.0);
    EXPECT_EQ(engine.boostEnergy, 0.0);
    flight.fly({0, 0, 0});
    EXPECT_DOUBLE_EQ(engine.velocityLimit, 0.995 * 0.995 * 40.0);
}

TEST(Engine, AnEmptyStoreEndsTheBoostAfterThisUpdate)
{
    Flight flight({ComponentType::EnergySystem});
    flight.store().setStorableEnergy(1000.0);
    flight.store().setEnergy(300.0);
    flight.control().setActions(cp::ControlUnit::boost);
    // 300 is above the required 200, so the boost starts. Emptying the store afterwards does not
    // go through setBoosting, which leaves it to the update to notice.
    flight.engine().setBoosting(true);
    flight.store().setEnergy(0.0);

    flight.fly({0, 0, 0});
    EXPECT_FALSE(flight.engine().boosting);
    // Four times 10: the update that ends the boost still raises the limit.
    EXPECT_EQ(flight.engine().velocityLimit, 40.0);
}

TEST(Engine, WithoutAnEnergyStoreABoostEndsAtOnce)
{
    Flight flight;
    flight.control().setActions(cp::ControlUnit::boost);
    flight.control().setControlValue(1.0f);
    // 0.2 and not the boosted 0.8, although the boost action is held: with no store the boost is
    // gone before this update pushes, and the limit is never raised.
    expectNear(flight.fly({0, 0, 0}), {0, 0, 2.0 * step});
    EXPECT_FALSE(flight.engine().boosting);
    EXPECT_EQ(flight.engine().velocityLimit, 10.0);
    EXPECT_EQ(flight.engine().getRequiredEnergy(), 50.0);
}

TEST(Engine, PushesBrakesAndAlignsTheMotion)
{
    struct Case
    {
        const char* name;
        glm::dvec3 velocity;
        float controlValue;
        int actions;
        glm::dvec3 brakeThrusts;
        glm::dvec3 expected;
    };
    // Reverse ignores how far the control is pulled: -0.1 still gives the full 2 * 0.1. Braking
    // takes 0.2 off a speed of 1, but only 0.1 off 0.25. In the strafe row, braking with 3 would
    // have left 0.7. In the pull row the push first gives (1, 0, 0.2), and the pull then turns
    // that vector without changing its length: 0.92825² + 0.42231² = 1.04 = 1² + 0.2². In the last
    // row the push alone would reach 10.2.
    const Case cases[] = {
        {"accelerates along the look axis", {0, 0, 0}, 1.0f, 0, {0, 0, 0}, {0, 0, 0.2}},
        {"reverse pushes back with the look brake thrust, unaligned", {1, 0, 0}, -0.1f, 0, {0, 0, 2}, {1, 0, -0.2}},
        {"a held strafe bit stops braking and aligning",
         {1, 0, 0},
         0.0f,
         cp::ControlUnit::strafeRight,
         {3, 3, 3},
         {1, 0, 0}},
        {"brakes along the motion", {0, 0, 1}, 0.0f, 0, {0, 0, 2}, {0, 0, 0.8}},
        {"brakes softer below half a unit", {0, 0, 0.25}, 0.0f, 0, {0, 0, 2}, {0, 0, 0.15}},
        {"brakes sideways with the right-axis thrust", {-1, 0, 0}, 0.0f, 0, {0.5, 0, 2}, {-0.95, 0, 0}},
        {"pulls sideways motion toward the look axis",
         {1, 0, 0},
         1.0f,
         0,
         {2, 0, 0},
         {0.9282534297451175, 0, 0.4223098035405127}},
        {"never exceeds the limit", {0, 0, 10}, 1.0f, 0, {0, 0, 0}, {0, 0, 10}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // A new ship for each case, since the velocity limit and boost state of one flight would
        // leak into the next.
        Flight flight;
        flight.engine().brakeThrusts = c.brakeThrusts;
        flight.control().setControlValue(c.controlValue);
        flight.control().setActions(c.actions);
        expectNear(flight.fly(c.velocity), c.expected);
    }
}

TEST(Engine, TheUpdateNeedsVelocityControlUnitAndPosition)
{
    // Each ship lacks one of the two parts. Building it must still succeed; the gap shows only
    // when the update runs.
    Ship noControl({ComponentType::Velocity, ComponentType::Engine});
    EXPECT_THROW(noControl.engine().update(step), std::runtime_error);
    Ship noVelocity({ComponentType::ControlUnit, ComponentType::Engine});
    EXPECT_THROW(noVelocity.engine().update(step), std::runtime_error);
}

TEST(Engine, ACloneCopiesEveryValue)
{
    cp::Engine engine;
    // Different numbers throughout, so that a clone mixing up two fields is caught as well as one
    // that forgets a field.
    engine.baseEnergy = 1;
    engine.brakeThrusts = {2, 3, 4};
    engine.acceleration = 5;
    engine.maxVelocity = 6;
    engine.boosting = true;
    engine.velocityLimit = 7;
    engine.boostEnergy = 8;
    const std::unique_ptr<cp::BaseComponent> made(engine.clone());
    const auto& clone = static_cast<const cp::Engine&>(*made);
    EXPECT_EQ(clone.baseEnergy, 1);
    EXPECT_EQ(clone.brakeThrusts, glm::dvec3(2, 3, 4));
    EXPECT_EQ(clone.acceleration, 5);
    EXPECT_EQ(clone.maxVelocity, 6);
    EXPECT_TRUE(clone.boosting);
    EXPECT_EQ(clone.velocityLimit, 7);
    EXPECT_EQ(clone.boostEnergy, 8);
}
