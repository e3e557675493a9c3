/*
 * Tests a ship's control unit, which holds the pilot's commands, replicates them as a fixed record
 * and has an autopilot that writes those same commands. Setters raise the changed flag when a
 * value differs, and update sends the state, lowers the flag and wakes the ship. flyTo and
 * strafeTo turn a point into a target, action bits and a control value, using the engine,
 * thrusters, velocity and bounding sphere of the ship. The tests therefore set up those parts
 * first, call one command and then read the fields of the unit.
 */
#include "Components/Asleep.h"
#include "Components/BoundingSphere.h"
#include "Components/ControlUnit.h"
#include "CraftTesting.h"
#include "FlightTesting.h"
#include "Persistence/ValueEncoding.h"
#include "Persistence/tests/StreamTesting.h"
#include "ReplicationLog.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <memory>

namespace
{

// A ship that the autopilot can fly: control unit, velocity and bounding
// sphere, plus the given parts.
std::vector<ComponentType> pilotedShip(std::vector<ComponentType> extra = {})
{
    // The three basic parts go in front of the given ones, so they come first in the list.
    extra.insert(extra.begin(), {ComponentType::BoundingSphere, ComponentType::Velocity, ComponentType::ControlUnit});
    return extra;
}

} // namespace

TEST(ControlUnit, TheUpdateRecordHoldsEveryCommandIn50Bytes)
{
    cp::ControlUnit fresh;
    // 1023 has the ten lowest bits set, so a new unit starts with every weapon group on.
    EXPECT_EQ(fresh.weaponGroups, 1023);
    EXPECT_EQ(fresh.selectedObject, -1);
    EXPECT_EQ(fresh.rotationFactors, glm::vec3(1.0f));

    cp::ControlUnit unit;
    unit.target = {1, 2, 3};
    unit.setDesiredVelocity({4, 5, 6});
    unit.setRotationFactors({0.5f, 0.25f, 2});
    unit.setActions(0x1104);
    // A negative control value goes into the record as it is, without being clamped.
    unit.setControlValue(-0.1f);
    unit.setSelectedObject(77);
    unit.weaponGroups = 0x155;
    DataStream record;
    unit.serializeUpdate(record);

    DataStream expected;
    // The casts fix the width of each field: the stream writes four bytes for int32_t and two for
    // uint16_t.
    expected << glm::vec3(1, 2, 3) << glm::vec3(4, 5, 6) << glm::vec3(0.5f, 0.25f, 2) << int32_t(0x1104) << -0.1f
             << int32_t(77) << uint16_t(0x155);
    // Three vectors of 12 bytes, three values of 4 and the 2 bytes of the weapon groups: 36 + 12 +
    // 2 = 50.
    ASSERT_EQ(bytesOf(record).size(), 50u);
    EXPECT_EQ(bytesOf(record), bytesOf(expected));

    cp::ControlUnit read;
    read.deserializeUpdate(record);
    EXPECT_EQ(record.getBytesLeft(), 0u);
    // Writing the read unit again compares all fields at once, bit for bit.
    DataStream again;
    read.serializeUpdate(again);
    EXPECT_EQ(bytesOf(again), bytesOf(expected));
}

TEST(ControlUnit, ReadingKeepsTenWeaponGroupBitsAndRefusesAShortRecord)
{
    DataStream full;
    cp::ControlUnit().serializeUpdate(full);
    std::vector<uint8_t> bytes = bytesOf(full);
    // The weapon groups are the last two bytes, after 36 bytes of vectors and 12 of single values.
    // All 16 bits are set here, and reading must keep the lower ten.
    bytes[48] = 0xff;
    bytes[49] = 0xff;
    cp::ControlUnit unit;
    DataStream stored = streamOf(bytes);
    unit.deserializeUpdate(stored);
    EXPECT_EQ(unit.weaponGroups, 1023);

    for (size_t length = 0; length < bytes.size(); ++length)
    {
        SCOPED_TRACE(length);
        cp::ControlUnit target;
        // A mark that the record does not contain, to show whether a failed read has touched the
        // unit.
        target.setActions(0x40);
        DataStream prefix = streamOf(std::vector<uint8_t>(bytes.begin(), bytes.begin() + long(length)));
        EXPECT_NE(accessErrorOf([&] { target.deserializeUpdate(prefix); }), "");
        // Holds for each cut, even after the actions at bytes 36 to 39. With 45 bytes the actions
        // could be read in full, yet they must not be stored, because the rest is missing.
        EXPECT_EQ(target.actions, 0x40);
    }
}

TEST(ControlUnit, SettersMarkTheUnitChangedOnlyWhenAValueDiffers)
{
    struct Case
    {
        const char* name;
        // Lambdas without captures convert to this pointer, so each row carries its own call.
        void (*call)(cp::ControlUnit&);
        // The flag expected after the call. Two rows are less obvious: clearActions empties a word
        // that held 0x4 but does not mark the unit, and NaN does not mark it either, although NaN
        // compares unequal to every number.
        bool changed;
    };
    // Each runs on a unit holding actions 0x4, speed 0.5 and selection 3.
    const Case cases[] = {
        {"add a held bit", [](cp::ControlUnit& unit) { unit.addActions(0x4); }, false},
        {"add a new bit", [](cp::ControlUnit& unit) { unit.addActions(0x8); }, true},
        {"remove a clear bit", [](cp::ControlUnit& unit) { unit.removeActions(0x8); }, false},
        {"remove a held bit", [](cp::ControlUnit& unit) { unit.removeActions(0x4); }, true},
        {"set the same word", [](cp::ControlUnit& unit) { unit.setActions(0x4); }, false},
        {"clear the word", [](cp::ControlUnit& unit) { unit.clearActions(); }, false},
        {"same speed", [](cp::ControlUnit& unit) { unit.setControlValue(0.5f); }, false},
        {"NaN speed", [](cp::ControlUnit& unit) { unit.setControlValue(std::numeric_limits<float>::quiet_NaN()); },
         false},
        {"new speed", [](cp::ControlUnit& unit) { unit.setControlValue(0.25f); }, true},
        {"same factors",
         [](cp::ControlUnit& unit) {
             unit.setRotationFactors({1, 1, 1});
         },
         false},
        {"one new factor",
         [](cp::ControlUnit& unit) {
             unit.setRotationFactors({1, 1, 2});
         },
         true},
        {"same aim point",
         [](cp::ControlUnit& unit) {
             unit.setDesiredVelocity({0, 0, 0});
         },
         false},
        {"new aim point",
         [](cp::ControlUnit& unit) {
             unit.setDesiredVelocity({0, 1, 0});
         },
         true},
        {"same aimed position",
         [](cp::ControlUnit& unit) {
             unit.setAimedPosition({0, 0, 0});
         },
         false},
        {"new aimed position",
         [](cp::ControlUnit& unit) {
             unit.setAimedPosition({0, 0, 1});
         },
         true},
        {"same selection", [](cp::ControlUnit& unit) { unit.setSelectedObject(3); }, false},
        {"new selection", [](cp::ControlUnit& unit) { unit.setSelectedObject(-1); }, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        cp::ControlUnit unit;
        unit.setActions(0x4);
        unit.setControlValue(0.5f);
        unit.setSelectedObject(3);
        // The setters above have raised the flag, so it is lowered to show the effect of the one
        // call that follows.
        unit.changed = false;
        c.call(unit);
        EXPECT_EQ(unit.changed, c.changed);
    }
}

TEST(ControlUnit, StopClearsTheCommandsAndAimsAtThePositionWithoutMarkingTheUnit)
{
    Ship ship(pilotedShip());
    // Narrowed to float, whose step is 8 up there.
    ship.position().setTranslation(glm::dvec3(10, -20, 1e8 + 3));
    cp::ControlUnit& unit = ship.control();
    unit.setActions(0x1105);
    unit.setControlValue(0.75f);
    unit.changed = false;

    unit.stop();
    EXPECT_EQ(unit.actions, 0);
    EXPECT_EQ(unit.controlValue, 0.0f);
    // The target becomes the ship's own position, so no old aim point is left behind.
    EXPECT_EQ(unit.target, glm::vec3(10, -20, 1e8f));
    // A caller that needs the stop replicated has to mark the unit itself.
    EXPECT_FALSE(unit.changed);

    // A unit without an entity has no position to aim at, so stop throws.
    EXPECT_THROW(cp::ControlUnit().stop(), std::runtime_error);
}

TEST(ControlUnit, AChangedUnitReplicatesItselfPositionAndVelocityAndWakesTheShip)
{
    Ship ship(pilotedShip({ComponentType::Asleep}));
    EventLog log;
    ReplicationLog replication(log);
    RecordingSleepReceiver sleep(log);
    ship.entity->get<cp::Asleep>().sleepReceivers.insert(&sleep);

    cp::ControlUnit& unit = ship.control();
    // Raises the changed flag, which the replication in update depends on. 0x10 is also a movement
    // bit and causes the first of the two wakes.
    unit.addActions(0x10);
    // A control value other than zero causes the second wake, the one logged with "velocity".
    unit.setControlValue(0.5f);
    unit.update(0.1f);
    // Lowered by update, or the same state would be sent again at the next one.
    EXPECT_FALSE(unit.changed);
    EXPECT_EQ(log, (EventLog{"update 207", "update 2", "update 7", "onAwake ControlUnit::update, controlActions",
                             "onAwake ControlUnit::update, velocity"}));

    // Unchanged and without movement bits: boost and fire wake nothing.
    log.clear();
    unit.setActions(0x140);
    unit.setControlValue(0.0f);
    // Lowered by hand, so that any entry in the log could come only from the action bits or the
    // control value.
    unit.changed = false;
    unit.update(0.1f);
    EXPECT_EQ(log, EventLog{});
}

TEST(ControlUnit, TheSelectedObjectIsFoundInTheScene)
{
    Ship ship(pilotedShip());
    Entity* other = ship.scene.createEntity(EntityDescriptor());
    cp::ControlUnit& unit = ship.control();
    // The initial selection of -1 stands for no object.
    EXPECT_EQ(unit.getSelectedObject(), nullptr);
    unit.setSelectedObject(other->getIndex());
    EXPECT_EQ(unit.getSelectedObject(), other);
    // An index that no entity of the scene has gives null and no exception, so a selection may
    // outlast its object.
    unit.setSelectedObject(other->getIndex() + 1000);
    EXPECT_EQ(unit.getSelectedObject(), nullptr);

    cp::ControlUnit loose;
    loose.setSelectedObject(other->getIndex());
    // Without an entity there is no scene to search. Unlike stop, this gives null and does not
    // throw.
    EXPECT_EQ(loose.getSelectedObject(), nullptr);
}

TEST(ControlUnit, FlyToCommandsSpeedTowardAPointAhead)
{
    struct Case
    {
        const char* name;
        bool engine;
        double brakeThrust;
        double maxVelocity;
        float expected; // < 0: 0.1 + 0.9 x clamp(dist / (20 r)) of the bounding sphere
    };
    // With an engine the speed is thrust x sqrt(distance / thrust), divided by maxVelocity. For 4
    // and 50 that is 4 x 5 / 50 = 0.4; for 400 it is 400 x 0.5 / 50 = 4, which is cut to 1. A
    // thrust of 0 would give 0 by this formula and leave the ship standing, so it counts as full
    // speed.
    const Case cases[] = {
        {"no engine: from the distance in sphere radii", false, 0, 0, -1.0f},
        {"engine: stops in time, 4 x sqrt(100 / 4) / 50", true, 4, 50, 0.4f},
        {"engine without brake thrust: full ahead", true, 0, 50, 1.0f},
        {"engine far from its stopping distance: capped at 1", true, 400, 50, 1.0f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Ship ship(c.engine ? pilotedShip({ComponentType::Engine}) : pilotedShip());
        if (c.engine)
        {
            ship.engine().brakeThrusts.z = c.brakeThrust;
            ship.engine().maxVelocity = c.maxVelocity;
        }
        cp::ControlUnit& unit = ship.control();
        // Differs from the initial 1, so that a reset of the factors would show.
        unit.setRotationFactors({2, 2, 2});
        unit.flyTo({0, 0, 100});

        float expected = c.expected;
        if (expected < 0.0f)
        {
            // With a radius of 10 the reach is 200, and the distance of 100 gives 0.1 + 0.9 x 0.5
            // = 0.55. From 20 radii on the ship goes at full speed, and it never drops below 0.1.
            const float reach = 20.0f * ship.entity->get<cp::BoundingSphere>().getRadius();
            expected = 0.1f + 0.9f * std::clamp(100.0f / reach, 0.0f, 1.0f);
        }
        EXPECT_FLOAT_EQ(unit.controlValue, expected);
        EXPECT_EQ(unit.target, glm::vec3(0, 0, 100));
        // Aligned: no turning, the factors untouched.
        EXPECT_EQ(unit.actions, 0);
        EXPECT_EQ(unit.rotationFactors, glm::vec3(2, 2, 2));
    }
}

TEST(ControlUnit, FlyToTurnsAStillShipTowardAPointBehind)
{
    Ship ship(pilotedShip({ComponentType::Thrusters}));
    ship.thrusters().yaw = 1.0;
    ship.thrusters().setEnergyFactor(1.0f);
    cp::ControlUnit& unit = ship.control();
    unit.setRotationFactors({2, 2, 2});
    // Starts above zero, so the test sees that flyTo takes the speed away while the ship has to
    // turn round.
    unit.setControlValue(0.5f);

    unit.flyTo({30, 0, -40});
    EXPECT_EQ(unit.controlValue, 0.0f);
    // The point lies towards +x and at the height of the ship, so only the yaw bit is set and no
    // pitch bit.
    EXPECT_EQ(unit.actions, cp::ControlUnit::yawRight);
    // The factors come back from 2 to 1, unlike in the aligned case, which leaves them alone.
    EXPECT_EQ(unit.rotationFactors, glm::vec3(1, 1, 1));

    // Above and to the left: yaw the other way and pitch up.
    unit.setActions(0);
    // Negative x turns the yaw round and positive y adds the pitch, so both bits are set in one
    // call.
    unit.flyTo({-30, 20, -40});
    EXPECT_EQ(unit.actions, cp::ControlUnit::yawLeft | cp::ControlUnit::pitchUp);
}

TEST(ControlUnit, KeepTurningStopsInTimeAndAlwaysTurnsWithoutThrusters)
{
    Ship bare(pilotedShip());
    // The current and the wanted direction are the same, and the answer is still to turn: without
    // thrusters there is no deceleration to reckon with.
    EXPECT_TRUE(bare.control().keepTurning({0, 1, 0}, {0, 0, 1}, {0, 0, 1}));

    // Yaw rate 1 at factor 1: deceleration 2. Turning at 2 rad/s needs 1 s
    // to stop; a quarter turn ahead takes pi/4 s at that speed.
    Ship ship(pilotedShip({ComponentType::Thrusters}));
    ship.thrusters().yaw = 1.0;
    ship.thrusters().setEnergyFactor(1.0f);
    ship.velocity().setAngularVelocity({0, 1, 0}, 2.0f);
    cp::ControlUnit& unit = ship.control();
    // Reaching the direction takes about 0.79 s, less than the 1 s needed to stop, so turning must
    // end now.
    EXPECT_FALSE(unit.keepTurning({0, 1, 0}, {0, 0, 1}, {1, 0, 0}));
    // At half the speed, stopping takes 0.5 s and the quarter turn about 1.57 s, so there is still
    // time to turn.
    ship.velocity().setAngularVelocity({0, 1, 0}, 1.0f);
    EXPECT_TRUE(unit.keepTurning({0, 1, 0}, {0, 0, 1}, {1, 0, 0}));
    // About the right axis the ship does not turn at all.
    EXPECT_TRUE(unit.keepTurning({1, 0, 0}, {0, 0, 1}, {0, 1, 0}));
}

TEST(ControlUnit, SteeringFactorDoublesSmallAnglesAndSurvivesRounding)
{
    struct Case
    {
        float cosine;
        float expected;
    };
    // The angle is doubled and capped at 0.5, a limit reached from 0.25 rad on: 0.1 rad gives 0.2,
    // while a right angle and a half turn both give 0.5. A cosine just past 1 has no angle, and
    // its arc cosine would be NaN, so it must count as 1.
    const Case cases[] = {
        {1.0f, 0.0f},
        {std::cos(0.1f), 0.2f},
        {0.0f, 0.5f},
        // Just past 1, as a dot product of unit vectors can come out.
        {std::nextafter(1.0f, 2.0f), 0.0f},
        {-1.0f, 0.5f},
    };
    cp::ControlUnit unit;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.cosine);
        // Near a cosine of 1, getting back the angle magnifies the rounding, about tenfold at 0.1
        // rad, so exact equality would be too strict.
        EXPECT_NEAR(unit.steeringFactor(c.cosine), c.expected, 1e-6f);
    }
}

TEST(ControlUnit, StrafeToPulsesAgainstTheClock)
{
    struct Case
    {
        // Only the fraction of 3 x the time counts, so the pulses repeat three times per unit of
        // time: 1000.3 gives 3000.9 and the threshold 0.9.
        double timeOfDay;
        glm::vec3 point;
        // An axis fires while the size of its push is above the threshold. At 0.75 the 0.6 along x
        // falls short and the 0.8 along y does not, which leaves 0x1000. Over a full cycle an axis
        // thus fires for a share of the time equal to its push.
        int actions;
        // Only the look axis uses it, with the sign of the direction; the side axes have just
        // their bits, on or off.
        float controlValue;
    };
    // Brake thrusts (1, 2, 4): the point (3, -8, 0) pushes (0.6, -0.8, 0);
    // the threshold is the fraction of 3 x the time.
    const Case cases[] = {
        {0.1, {3, -8, 0}, 0x200 | 0x1000, 0.0f}, // threshold 0.3
        {0.25, {3, -8, 0}, 0x1000, 0.0f},        // threshold 0.75
        {1000.3, {3, -8, 0}, 0, 0.0f},           // threshold 0.9
        {0.0, {-3, 8, 0}, 0x400 | 0x800, 0.0f},  // threshold 0
        {0.1, {0, 0, 10}, 0, 4.0f / 20.0f},      // look-axis brake thrust / maxVelocity
        {0.1, {0, 0, -10}, 0, -4.0f / 20.0f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.timeOfDay);
        Ship ship(pilotedShip({ComponentType::Engine, ComponentType::Thrusters}));
        // The push is the point divided by these, axis by axis, and normalized: (3 / 1, -8 / 2, 0)
        // has length 5 and becomes (0.6, -0.8, 0).
        ship.thrusters().brakeThrusts = {1, 2, 4};
        ship.engine().maxVelocity = 20.0;
        cp::ControlUnit& unit = ship.control();
        unit.strafeTo(c.point, c.timeOfDay);
        EXPECT_EQ(unit.target, c.point);
        EXPECT_EQ(unit.actions, c.actions);
        EXPECT_FLOAT_EQ(unit.controlValue, c.controlValue);
    }

    Ship noEngine(pilotedShip({ComponentType::Thrusters}));
    noEngine.thrusters().brakeThrusts = {1, 1, 1};
    // At time 0 the threshold is 0 and a push along x would fire, so the empty actions below come
    // from the missing engine. The target is set all the same.
    noEngine.control().strafeTo({5, 0, 0}, 0.0);
    EXPECT_EQ(noEngine.control().target, glm::vec3(5, 0, 0));
    EXPECT_EQ(noEngine.control().actions, 0);
}

TEST(ControlUnit, ACloneCopiesEveryField)
{
    const auto sample = std::make_unique<cp::ControlUnit>();
    sample->target = {1, 2, 3};
    sample->setDesiredVelocity({4, 5, 6});
    sample->setActions(0x200);
    sample->weaponGroups = 5;
    const std::unique_ptr<cp::BaseComponent> clone(sample->clone());
    DataStream original;
    DataStream copied;
    sample->serializeUpdate(original);
    clone->serializeUpdate(copied);
    // The record covers all the fields that are sent, so equal bytes mean equal commands.
    EXPECT_EQ(bytesOf(copied), bytesOf(original));
    // The flag is not part of the record and has to be checked on its own; the setters raised it
    // in the sample.
    EXPECT_TRUE(static_cast<cp::ControlUnit&>(*clone).changed);
}
