/*
 * Checks the rigid body of a craft: mass, centre of mass and inertia derived from its block plan,
 * and motion driven by impulses and timed forces. An update moves and turns the craft, damps its
 * speeds and applies the listed forces, working on the position, velocity and sleep components of
 * the same entity. Impulses change the velocity at once, while timed forces wait in a list and are
 * replicated when added. Replay, the update byte format, cloning and falling asleep are covered as
 * well.
 */
#include "Components/ComponentFactory.h"
#include "Components/Physics.h"
#include "CraftTesting.h"
#include "Utilities/Transforms.h"

#include <cmath>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <memory>

using testing::ElementsAre;
using testing::IsEmpty;

namespace
{

// An iron hull cube of 1 x 1 x 1 weighs 30 (the hull's mass factor) x 1.7
// (iron's density). Inertia counts each block as eight point masses at its
// octant centres, plus the identity.
constexpr double cubeMass = 51.0;

void expectNear(const glm::dvec3& actual, const glm::dvec3& expected, double tolerance = 1e-6)
{
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// A local point of the craft in world terms, as its transform places it.
glm::dvec3 worldPointOf(Craft& craft, const glm::vec3& local)
{
    return glm::dvec3(craft.position().getCurrent().getTransform().transformCoord(local));
}

} // namespace

TEST(Physics, MassPropertiesFollowThePlan)
{
    struct Case
    {
        int blocks;
        double mass;
        glm::vec3 centerOfMass;
        glm::dvec3 inertiaDiagonal;
    };
    // An octant centre lies 0.25 off its block's centre along each axis, so two axes give 2 x
    // 0.0625 = 0.125 per unit of mass. In the chain of two, the 0.5 offset adds 0.25 about y and
    // z: 102 x (0.125 + 0.25) + 1 = 39.25.
    const Case cases[] = {
        // 51 x 0.125 about every axis, plus 1.
        {1, cubeMass, {0, 0, 0}, {7.375, 7.375, 7.375}},
        // About x as one cube of twice the mass; about y and z the blocks sit 0.5 off the centre.
        {2, 2 * cubeMass, {0.5f, 0, 0}, {13.75, 39.25, 39.25}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.blocks);
        Craft craft(chainPlan(c.blocks));
        const cp::Physics& physics = craft.physics();
        EXPECT_EQ(physics.getMass(), c.mass);
        EXPECT_EQ(physics.getInverseMass(), 1.0 / c.mass);
        EXPECT_EQ(physics.getCenterOfMass(), c.centerOfMass);
        // The craft turns about its centre of mass, so the position has to be given the same point
        // whenever the plan changes.
        EXPECT_EQ(craft.position().getCurrent().getCenterOfRotation(), c.centerOfMass);
        const glm::dmat3 expected(glm::dvec3(c.inertiaDiagonal.x, 0, 0), glm::dvec3(0, c.inertiaDiagonal.y, 0),
                                  glm::dvec3(0, 0, c.inertiaDiagonal.z));
        EXPECT_EQ(physics.getInertia(), expected);
        // Inverting rounds, so the product is compared with the identity within a tolerance.
        // Indexing a glm matrix yields a column.
        const glm::dmat3 product = physics.getInverseInertia() * physics.getInertia();
        for (int column = 0; column < 3; ++column)
            expectNear(product[column], glm::dmat3(1.0)[column], 1e-12);
    }
}

TEST(Physics, APlanChangeThatMovesTheCentreOfMassDoesNotMoveTheCraft)
{
    Craft craft;
    // A turned and shifted pose makes sure that the new centre is carried over in the craft's own
    // frame. With no rotation, a mix-up of local and world offsets would not show.
    craft.position().setTransform(translate(rotate(Matrix(), 0.7f, {0, 1, 0}), {10, 20, 30}));
    const glm::dvec3 before = worldPointOf(craft, {0, 0, 0});

    // A second equal cube at x = 1 moves the centre of mass from 0 to 0.5.
    craft.plan().addBlock({1, 0, 0}, glm::vec3(1), 0, -1, Color(0xFF808080u), Material(0), Matrix(), 1);
    EXPECT_EQ(craft.physics().getCenterOfMass(), glm::vec3(0.5f, 0, 0));
    EXPECT_EQ(craft.position().getCurrent().getCenterOfRotation(), glm::vec3(0.5f, 0, 0));
    expectNear(worldPointOf(craft, {0, 0, 0}), before, 1e-5);
}

TEST(Physics, APlanWithoutMassIsNotMovedByForces)
{
    Craft craft;
    craft.plan().setPlan(BlockPlan());
    EXPECT_EQ(craft.physics().getMass(), 0.0);
    // The inverse of a zero mass is kept at 0 and not infinity, so an impulse times the inverse
    // mass adds no speed and no NaN can spread into the position.
    EXPECT_EQ(craft.physics().getInverseMass(), 0.0);

    craft.physics().applyForce(glm::dvec3(0, 0, 0), {100, 0, 0}, 1.0);
    craft.physics().addForce({0, 0, 0}, {0, 1, 0}, 50.0f, 1.0f);
    craft.physics().update(0.05f);
    EXPECT_EQ(craft.velocity().getVelocity(), glm::dvec3(0.0));
    EXPECT_EQ(craft.position().getCurrent().getTranslation(), glm::dvec3(0.0));
}

TEST(Physics, LinearMotionMovesThenDampsAndStopsBelowTheLeastSpeed)
{
    struct Case
    {
        double speed;
        float step;
        double damped;
    };
    const Case cases[] = {
        // 2.5 % per second.
        {100.0, 1.0f, 97.5},
        {100.0, 0.05f, 99.875},
        // 0.0001 x (1 - 0.00125) falls below 0.0001.
        {0.0001, 0.05f, 0.0},
        // 0.0001002 x (1 - 0.00125) = 0.00010007475 stays above it.
        {0.0001002, 0.05f, 0.00010007475},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.speed);
        SCOPED_TRACE(c.step);
        Craft craft;
        // Far out, float positions would be 64 units apart and lose these steps entirely. The
        // exact comparison below therefore holds only if the translation is kept and added up in
        // double.
        craft.position().jumpTo(glm::dvec3(1e9, 0, 0));
        craft.velocity().setVelocity(glm::dvec3(c.speed, 0, 0));
        craft.asleep().fallAsleep();

        craft.physics().update(c.step);
        // The move uses the speed from before damping: at 100 with a step of 0.05 the craft
        // travels 5, although the speed is 99.875 afterwards.
        EXPECT_EQ(craft.position().getCurrent().getTranslation(), glm::dvec3(1e9 + c.speed * double(c.step), 0, 0));
        // A stopped craft must have a speed of exactly 0. A relative tolerance would be 0 here as
        // well, so the case is spelled out.
        if (c.damped == 0.0)
        {
            EXPECT_EQ(craft.velocity().getVelocity().x, 0.0);
        }
        else
        {
            EXPECT_NEAR(craft.velocity().getVelocity().x, c.damped, 1e-7 * c.damped);
        }
        EXPECT_EQ(craft.velocity().getVelocity().y, 0.0);
        // Even the step that brings the speed down to 0 wakes the craft, because it was still
        // moving when the step began.
        EXPECT_FALSE(craft.asleep().isAsleep());
        EXPECT_EQ(craft.asleep().getReason(), "linVel > 0");
    }
}

TEST(Physics, AngularMotionDecaysByAFifthPerSecondButAtLeastByTheLeastStep)
{
    struct Case
    {
        float speed;
        float step;
        float damped;
    };
    const Case cases[] = {
        // 1 rad/s loses 0.2 x 1 x 0.05 = 0.01.
        {1.0f, 0.05f, 0.99f},
        {10.0f, 1.0f, 8.0f},
        // 0.2 x 0.001 x 0.05 is below the least decay of 0.0005.
        {0.001f, 0.05f, 0.0005f},
        // Below the least decay the spin stops at once.
        {0.0004f, 0.05f, 0.0f},
    };
    // The loss per step is the larger of a fifth of the speed per second and the least decay, and
    // the result never goes below 0. So 10 rad/s loses 0.2 x 10 x 1 = 2, while 0.0004 minus 0.0005
    // ends at 0 and does not reverse the spin.
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.speed);
        Craft craft;
        craft.velocity().setAngularVelocity({0, 1, 0}, c.speed);
        craft.asleep().fallAsleep();

        craft.physics().update(c.step);
        EXPECT_FLOAT_EQ(craft.velocity().getAngularSpeed(), c.damped);
        EXPECT_EQ(craft.velocity().getRotationAxis(), glm::vec3(0, 1, 0));
        // The turn uses the damped speed; about y, the look axis z turns towards x.
        const float angle = c.damped * c.step;
        expectNear(craft.position().getCurrent().getLook(), {std::sin(angle), 0, std::cos(angle)});
        // The reason is set in the last case too, where the damped speed is 0 and the craft does
        // not actually turn.
        EXPECT_EQ(craft.asleep().getReason(), "move() Angle changed");
    }
}

TEST(Physics, TheTurnIsAboutTheWorldAxisAfterTheCurrentRotation)
{
    Craft craft;
    // Look along x, up along y.
    craft.position().setOrientation({1, 0, 0}, {0, 1, 0});
    // The look axis is the craft's own z. If this axis were taken in the craft's frame, the spin
    // would run about the look axis itself and leave it unchanged. The speed damps from 10 to 8
    // before the turn.
    craft.velocity().setAngularVelocity({0, 0, 1}, 10.0f);

    craft.physics().update(1.0f);
    // 8 rad about world z: the look axis x turns within the world xy plane.
    expectNear(craft.position().getCurrent().getLook(), {std::cos(8.0), std::sin(8.0), 0}, 1e-5);
}

TEST(Physics, ATimedForceActsForItsDurationAndGoesTheStepAfter)
{
    Craft craft;
    RecordedReplication replication;
    // Strength equal to the mass: each step adds the time the force acted to the speed.
    craft.physics().addForce({0, 0, 0}, {1, 0, 0}, float(cubeMass), 0.12f);
    ASSERT_EQ(replication.records.size(), 1u);

    const float step = 0.05f;
    // The third entry repeats the float subtractions of the countdown, so it carries the same
    // rounding and not a plain 0.02.
    const float acting[] = {0.05f, 0.05f, 0.12f - 0.05f - 0.05f, 0.0f};
    // A used-up force stays listed after the step that spends its last time and is removed by the
    // next one, which applies nothing and sends no update.
    const size_t forcesAfter[] = {1, 1, 1, 0};
    double expectedSpeed = 0.0;
    for (int i = 0; i < 4; ++i)
    {
        SCOPED_TRACE(i + 1);
        const int updatesBefore = replication.updates;
        craft.physics().update(step);
        // Damping comes before the push, so speed gained in a step is first damped in the
        // following one: 0.05 after step 1, then 0.05 x 0.99875 + 0.05 = 0.0999375 after step 2.
        expectedSpeed = expectedSpeed * (1.0 - 0.025 * double(step)) + double(float(cubeMass) * acting[i]) / cubeMass;
        EXPECT_NEAR(craft.velocity().getVelocity().x, expectedSpeed, 1e-9);
        EXPECT_EQ(craft.physics().getForces().size(), forcesAfter[i]);
        EXPECT_EQ(replication.updates - updatesBefore, acting[i] > 0.0f ? 1 : 0);
    }
    // The force acts at the centre of mass, so it has no lever arm and causes no spin.
    EXPECT_EQ(craft.velocity().getAngularSpeed(), 0.0f);
}

TEST(Physics, AddForceRecordsTheForceOrDoesNothingWithoutStrengthOrDuration)
{
    struct Case
    {
        float strength;
        float duration;
        bool added;
    };
    const Case cases[] = {{2.5f, 1.5f, true}, {0.0f, 1.5f, false}, {2.5f, 0.0f, false}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.strength << " for " << c.duration);
        Craft craft;
        // Starting asleep shows whether the call wakes the craft: an added force has to, and an
        // ignored one must leave it alone.
        craft.asleep().fallAsleep();
        RecordedReplication replication;

        craft.physics().addForce({1, 2, 3}, {0, 0, -1}, c.strength, c.duration);
        EXPECT_EQ(craft.asleep().isAsleep(), !c.added);
        if (!c.added)
        {
            EXPECT_THAT(craft.physics().getForces(), IsEmpty());
            EXPECT_THAT(replication.records, IsEmpty());
            continue;
        }
        EXPECT_EQ(craft.asleep().getReason(), "force");
        ASSERT_EQ(craft.physics().getForces().size(), 1u);
        EXPECT_EQ(craft.physics().getForces()[0].remaining, 1.5f);
        ASSERT_EQ(replication.records.size(), 1u);
        EXPECT_TRUE(replication.records[0].important);
        // The record is the kind byte followed by eight little-endian floats, 1 + 8 x 4 = 33
        // bytes. The order of the fields is part of the format, so a change here breaks the
        // exchange with readers of the old layout.
        EXPECT_EQ(replication.records[0].bytes, std::vector<uint8_t>({
                                                    0x01,                   // a force follows
                                                    0x00, 0x00, 0x80, 0x3F, // point 1
                                                    0x00, 0x00, 0x00, 0x40, // 2
                                                    0x00, 0x00, 0x40, 0x40, // 3
                                                    0x00, 0x00, 0x00, 0x00, // direction 0
                                                    0x00, 0x00, 0x00, 0x00, // 0
                                                    0x00, 0x00, 0x80, 0xBF, // -1
                                                    0x00, 0x00, 0x20, 0x40, // strength 2.5
                                                    0x00, 0x00, 0xC0, 0x3F, // remaining 1.5
                                                }));
    }
}

TEST(Physics, AddWorldForceTakesPointAndDirectionIntoTheCraftsFrame)
{
    Craft craft;
    // Turned a quarter about y: local x points along world -z.
    craft.position().setTransform(translate(rotate(Matrix(), float(M_PI / 2), {0, 1, 0}), {10, 0, 0}));
    // The point lies 2 along world -z from the craft at (10, 0, 0), which is 2 along its local x.
    // The direction may only be rotated. If it were shifted as well, the craft's position would
    // leak into it.
    craft.physics().addWorldForce({10, 0, -2}, {0, 0, -1}, 3.0f, 1.0f);

    ASSERT_EQ(craft.physics().getForces().size(), 1u);
    const cp::Physics::Force& force = craft.physics().getForces()[0];
    expectNear(force.point, {2, 0, 0}, 1e-5);
    expectNear(force.direction, {1, 0, 0}, 1e-5);
    EXPECT_EQ(force.strength, 3.0f);
}

TEST(Physics, AnImpulseThroughTheCentreOfMassOnlyPushes)
{
    struct Case
    {
        const char* craft;
        glm::vec3 axis;
        float speed;
        glm::vec3 axisAfter;
    };
    // A zero axis set together with zero speed reads back as (0, 0, 1). The spinning craft must
    // keep both axis and speed, since a push through the centre adds no torque.
    const Case cases[] = {
        {"still", {0, 0, 0}, 0.0f, {0, 0, 1}},
        {"spinning", {0, 1, 0}, 0.5f, {0, 1, 0}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.craft);
        Craft craft(chainPlan(2));
        craft.position().setTransform(translate(rotate(Matrix(), 0.3f, {1, 0, 0}), {5, 6, 7}));
        craft.velocity().setVelocity(glm::dvec3(1, 0, 0));
        craft.velocity().setAngularVelocity(c.axis, c.speed);
        craft.asleep().fallAsleep();
        RecordedReplication replication;

        // The force is given in world terms, so it pushes along world y although the craft is
        // tilted. The point has to be converted because impulses take a world position.
        craft.physics().applyForce(worldPointOf(craft, {0.5f, 0, 0}), {0, 204, 0}, 0.5);
        // 204 x 0.5 / 102.
        expectNear(craft.velocity().getVelocity(), {1, 1, 0});
        EXPECT_EQ(craft.velocity().getRotationAxis(), c.axisAfter);
        EXPECT_EQ(craft.velocity().getAngularSpeed(), c.speed);
        // The velocity is replicated once for the whole impulse.
        EXPECT_EQ(replication.updates, 1);
        EXPECT_EQ(craft.asleep().getReason(), "impulse");
    }
}

TEST(Physics, AnImpulseOffTheCentreTurnsThroughTheInverseInertia)
{
    Craft craft;
    craft.position().jumpTo(glm::dvec3(100, 0, 0));
    // One unit in front of the centre, pushed along x: the torque points along y.
    craft.physics().applyForce(glm::dvec3(100, 0, 1), {2, 0, 0}, 0.5);

    expectNear(craft.velocity().getVelocity(), {1 / cubeMass, 0, 0});
    EXPECT_EQ(craft.velocity().getRotationAxis(), glm::vec3(0, 1, 0));
    EXPECT_FLOAT_EQ(craft.velocity().getAngularSpeed(), float(1 / 7.375));
}

TEST(Physics, ForcesNeedThePositionAndImpulsesTheVelocityToo)
{
    struct Case
    {
        const char* call;
        CraftParts parts;
        // A plain function pointer is enough because the lambdas below capture nothing.
        void (*act)(cp::Physics&);
        const char* error;
    };
    const auto impulse = [](cp::Physics& physics) { physics.applyForce(glm::dvec3(0.0), {1, 0, 0}, 1.0); };
    const auto worldForce = [](cp::Physics& physics) { physics.addWorldForce({0, 0, 0}, {1, 0, 0}, 1.0f, 1.0f); };
    const auto replay = [](cp::Physics& physics) { physics.moveFromPrevious(0.0f); };
    // An impulse changes the velocity at once and needs both components. A world force needs the
    // position to convert its point and direction, but is only added to the list, so a missing
    // velocity does not matter yet.
    const Case cases[] = {
        {"impulse", {.position = false}, impulse, "Component Position not found"},
        {"impulse", {.velocity = false}, impulse, "Component Velocity not found"},
        {"world force", {.position = false}, worldForce, "Component Position not found"},
        {"world force", {.velocity = false}, worldForce, ""},
        {"replay", {.velocity = false}, replay, "Component Velocity not found"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.call);
        SCOPED_TRACE(c.error);
        // Outside a scene and not started up: the lookups find only what the entity holds.
        EntityDescriptor parts = craftDescriptor(chainPlan(1), c.parts);
        Entity partial(nullptr);
        for (const auto& [type, component] : parts.getComponents())
            partial.addComponent(*component);
        EXPECT_EQ(errorOf<std::runtime_error>([&] { c.act(partial.get<cp::Physics>()); }), c.error);
    }
    // A component that belongs to no entity reports the same error as one whose entity lacks the
    // position.
    EXPECT_EQ(errorOf<std::runtime_error>([] { cp::Physics().addWorldForce({}, {}, 1.0f, 1.0f); }),
              "Component Position not found");
}

TEST(Physics, NeedsAPlan)
{
    Entity entity(nullptr);
    auto& physics = static_cast<cp::Physics&>(*entity.addComponent(cp::Physics()));
    // The entity was never started up, so initialize is called by hand to reach the lookup of the
    // plan.
    EXPECT_EQ(errorOf<std::runtime_error>([&] { physics.initialize(); }), "Component Plan not found");
}

TEST(Physics, MoveFromPreviousReplaysTheStepFromItsStart)
{
    struct Case
    {
        const char* craft;
        float spin;
        float replayed;
    };
    const Case cases[] = {
        {"spinning", 2.0f, 0.0f},
        {"spinning", 2.0f, 0.025f},
        {"not spinning", 0.0f, 0.0f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.craft << " " << c.replayed);
        Craft craft;
        craft.velocity().setVelocity(glm::dvec3(4, 0, -8));
        craft.velocity().setAngularVelocity({0, 1, 0}, c.spin);
        craft.scene.updateComponents(0.05f);
        // This is a copy on purpose: the comparison below needs the start of the step as it was,
        // whatever the replay does to the position component.
        const EntityPosition start = craft.position().getPrevious();
        // A turn that the replay must undo only when the craft spins.
        const Matrix turned = rotate(craft.position().getCurrent().toMatrix(), 1.0f, {1, 0, 0});
        craft.position().setRotation(turned);
        // The speed is read after the step because the replay turns with the damped value: 2 - 0.2
        // x 2 x 0.05 = 1.98 rad/s, so 0.025 seconds turn the craft by 0.0495 rad.
        const float speed = craft.velocity().getAngularSpeed();

        craft.physics().moveFromPrevious(c.replayed);
        const EntityPosition& now = craft.position().getCurrent();
        const glm::dvec3 moved = craft.velocity().getVelocity() * double(c.replayed);
        EXPECT_EQ(now.getTranslation(), start.getTranslation() + moved);
        // Without spin the replay resets only the translation and leaves the present rotation,
        // here the extra turn made above, as it is.
        const Matrix expected = c.spin > 0 ? rotate(start.toMatrix(), c.replayed * speed, {0, 1, 0}) : turned;
        EXPECT_EQ(now.getLook(), expected.getLook());
        EXPECT_EQ(now.getUp(), expected.getUp());
        if (c.spin > 0 && c.replayed == 0.0f)
        {
            EXPECT_EQ(now.getLook(), start.getLook());
        }
    }
}

TEST(Physics, EnergiesFollowMassInertiaAndSpeeds)
{
    Craft craft(chainPlan(2));
    craft.velocity().setVelocity(glm::dvec3(3, 0, 4));
    craft.velocity().setAngularVelocity({0, 1, 0}, 2.0f);
    // Half of 102 x 5 squared; half of 39.25 x 2 squared.
    EXPECT_EQ(craft.physics().getKineticEnergy(), 1275.0);
    EXPECT_EQ(craft.physics().getRotationalEnergy(), 78.5);

    // Without a velocity component the energies are 0, where an impulse would throw.
    Craft still(chainPlan(1), CraftParts{.velocity = false});
    EXPECT_EQ(still.physics().getKineticEnergy(), 0.0);
    EXPECT_EQ(still.physics().getRotationalEnergy(), 0.0);
}

TEST(Physics, TheUpdateFormAppendsAForceAndEndsAtAnyOtherKind)
{
    Craft craft;
    DataStream written;
    // With no force to send, the update form is a single kind byte of 0.
    craft.physics().serializeUpdate(written);
    EXPECT_EQ(bytesOf(written), std::vector<uint8_t>({0x00}));

    const cp::Physics::Force force{{1, 2, 3}, {0, 0, -1}, 2.5f, 1.5f};
    DataStream record;
    record << uint8_t(1) << force;
    const std::vector<uint8_t> bytes = bytesOf(record);
    ASSERT_EQ(bytes.size(), 33u);

    struct Case
    {
        uint8_t kind;
        size_t forces;
        size_t bytesLeft;
    };
    // Only kind 1 is followed by a force. For the other kinds tried here, reading stops after the
    // kind byte and leaves the remaining 32 bytes in the stream.
    const Case cases[] = {{1, 1, 0}, {0, 0, 32}, {2, 0, 32}, {255, 0, 32}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(int(c.kind));
        Craft reader;
        reader.asleep().fallAsleep();
        RecordedReplication replication;
        std::vector<uint8_t> changed = bytes;
        changed[0] = c.kind;
        DataStream stream = streamOf(changed);

        reader.physics().deserializeUpdate(stream);
        EXPECT_EQ(stream.getBytesLeft(), c.bytesLeft);
        ASSERT_EQ(reader.physics().getForces().size(), c.forces);
        if (c.forces > 0)
        {
            // Writing the force out again compares its eight floats bit for bit, without naming
            // each field.
            DataStream again;
            again << reader.physics().getForces()[0];
            EXPECT_EQ(bytesOf(again), std::vector<uint8_t>(bytes.begin() + 1, bytes.end()));
        }
        // A force that is read must neither wake the craft nor be replicated, or a received update
        // would be sent on again.
        EXPECT_TRUE(reader.asleep().isAsleep());
        EXPECT_THAT(replication.records, IsEmpty());
    }

    // Each cut from 0 to 32 bytes has to fail, including the empty stream that lacks even the kind
    // byte. The check after the loop shows that no half-read force was added.
    for (size_t length = 0; length < bytes.size(); ++length)
    {
        SCOPED_TRACE(length);
        DataStream prefix = streamOf(std::vector<uint8_t>(bytes.begin(), bytes.begin() + long(length)));
        EXPECT_NE(accessErrorOf([&] { craft.physics().deserializeUpdate(prefix); }), "");
    }
    EXPECT_THAT(craft.physics().getForces(), IsEmpty());
}

TEST(Physics, ACloneCopiesMassPropertiesAndForces)
{
    const std::unique_ptr<cp::BaseComponent> made(cp::createComponent(int(cp::ComponentType::Physics)));
    EXPECT_NE(dynamic_cast<cp::Physics*>(made.get()), nullptr);

    Craft craft(chainPlan(2));
    craft.physics().addForce({1, 0, 0}, {0, 1, 0}, 4.0f, 2.0f);
    // The clone comes as a raw pointer that the caller owns, hence the unique_ptr. It keeps
    // pointing at the original's entity without being one of its components.
    const std::unique_ptr<cp::Physics> clone(static_cast<cp::Physics*>(craft.physics().clone()));
    EXPECT_EQ(clone->getType(), int(cp::ComponentType::Physics));
    EXPECT_EQ(clone->getEntity(), &craft.entity);
    EXPECT_EQ(clone->getMass(), 2 * cubeMass);
    EXPECT_EQ(clone->getInverseMass(), 1 / (2 * cubeMass));
    EXPECT_EQ(clone->getCenterOfMass(), glm::vec3(0.5f, 0, 0));
    EXPECT_EQ(clone->getInertia(), craft.physics().getInertia());
    EXPECT_EQ(clone->getInverseInertia(), craft.physics().getInverseInertia());
    ASSERT_EQ(clone->getForces().size(), 1u);
    EXPECT_EQ(clone->getForces()[0].strength, 4.0f);
    EXPECT_EQ(clone->getForces()[0].remaining, 2.0f);
    // No receiver registration comes along.
    EXPECT_EQ(craft.plan().changeReceivers.count(clone.get()), 0u);
}

TEST(Physics, ACraftAtRestFallsAsleepAndARunningForceResumesWhenItWakes)
{
    Craft craft;
    craft.velocity().setAngularVelocity({0, 1, 0}, 0.3f);
    // The spin decays to exactly 0 first; only then may the craft sleep.
    int steps = 0;
    // From 0.3 the spin shrinks by 1 % a step down to 0.05, in about 178 steps, and then by the
    // least decay of 0.0005 for about 100 more. The limit of 1000 only keeps a craft that never
    // sleeps from hanging the test.
    while (craft.isAwakeInScene() && steps < 1000)
    {
        craft.scene.updateComponents(0.05f);
        ++steps;
    }
    EXPECT_FALSE(craft.isAwakeInScene());
    EXPECT_EQ(craft.velocity().getAngularSpeed(), 0.0f);
    EXPECT_GT(steps, 120);

    // Read from a record, the force neither wakes the craft nor runs while it sleeps.
    DataStream record;
    record << uint8_t(1) << cp::Physics::Force{{0, 0, 0}, {1, 0, 0}, float(cubeMass), 0.1f};
    craft.physics().deserializeUpdate(record);
    craft.scene.updateComponents(0.05f);
    EXPECT_EQ(craft.velocity().getVelocity(), glm::dvec3(0.0));

    craft.asleep().wakeUp("test");
    // One step of 0.05 with a strength equal to the mass gives a speed of 0.05. Half of the
    // force's 0.1 seconds is still left, so no time ran off while the craft slept.
    craft.scene.updateComponents(0.05f);
    // The force points along the craft's own x, which the spin has turned.
    EXPECT_NEAR(craft.velocity().getSpeed(), 0.05, 1e-7);
    EXPECT_TRUE(craft.isAwakeInScene());
}
