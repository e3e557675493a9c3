/*
 * Drives a ClientControlUnit through simulated frames and key presses, then checks the throttle,
 * action bits, target and weapon groups that result. The two input styles differ: keyboard
 * steering ramps the throttle and turns by key, while mouse steering sets the throttle at once and
 * turns the craft after the camera. A key given through world.input.press takes effect with the
 * next frame, whereas results are read straight after world.press and world.release. Frames last a
 * sixtieth of a second, so the frame counts below stand for hold times. Further tests check that a
 * unit ignores the input unless the local player flies it, and that a clone starts with default
 * values.
 */
#include "PilotedCraft.h"

#include "Components/ComponentType.h"
#include "Components/ParentEntity.h"
#include "Scene/FakeScene.h"

#include <cmath>
#include <gtest/gtest.h>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>

namespace
{

// These two actions drive the throttle in both styles, as a ramp with keyboard steering and as a
// jump with mouse steering.
constexpr int accelerateAction = 7; // "Forward" in the mouse style
constexpr int brakeAction = 8;      // "Backward" in the mouse style
constexpr int noTurningAction = 70;
constexpr int boostAction = 80;
constexpr int swapControlsAction = 120;

// Runs one frame and returns the text of a std::runtime_error, or an empty string if none was
// thrown. Exceptions of other kinds pass through and fail the test.
std::string controlErrorOf(PilotedCraft& world)
{
    try
    {
        world.frame();
    }
    catch (const std::runtime_error& error)
    {
        return error.what();
    }
    return "";
}

} // namespace

TEST(ClientControlUnit, AcceleratesToFullSpeedInTwoSecondsAndNoFurther)
{
    PilotedCraft world;
    world.input.setStyle(IGameInputView::keyboardSteering);
    world.input.press(accelerateAction);
    // Stays 0 if full speed is never reached, which then fails the lower bound below.
    int framesToFullSpeed = 0;
    // Goes on for about 60 frames after full speed, so that a throttle growing past 1 would be
    // caught.
    for (int frame = 1; frame <= 180; ++frame)
    {
        world.frame();
        ASSERT_LE(world.unit().controlValue, 1.0f);
        // Records the first frame only. The exact comparison works because the throttle is clamped
        // to 1 and doesn't just come near it.
        if (framesToFullSpeed == 0 && world.unit().controlValue == 1.0f)
            framesToFullSpeed = frame;
    }
    // 2 s are 120 frames; rounding may take one more.
    EXPECT_GE(framesToFullSpeed, 120);
    EXPECT_LE(framesToFullSpeed, 121);
    EXPECT_EQ(world.unit().controlValue, 1.0f);
}

TEST(ClientControlUnit, BrakingStopsAtStandstillAndOnlyANewPressReverses)
{
    PilotedCraft world;
    world.input.setStyle(IGameInputView::keyboardSteering);
    world.unit().controlValue = 1.0f;

    world.input.press(brakeAction);
    // 200 frames are 3.3 s, longer than the 2 s that the full range takes when accelerating. The
    // key stays down all the while, yet the throttle rests at 0 instead of running into reverse.
    world.frames(200);
    EXPECT_EQ(world.unit().controlValue, 0.0f);

    // The release must reach the unit before the key goes down again, or the press would count as
    // the old hold and the craft would stay at standstill.
    world.release(brakeAction);
    world.input.press(brakeAction);
    world.frames(10);
    EXPECT_LT(world.unit().controlValue, 0.0f);
    world.frames(50);
    // Reverse is limited to a tenth of full speed, and the limit is met exactly, not approached.
    EXPECT_EQ(world.unit().controlValue, -0.1f);

    // Accelerating out of reverse stops at standstill as well.
    world.release(brakeAction);
    world.input.press(accelerateAction);
    // At the ramp's 0.5 per second, 60 frames would carry the throttle from -0.1 to about 0.4 if
    // it didn't stop at 0.
    world.frames(60);
    EXPECT_EQ(world.unit().controlValue, 0.0f);
}

TEST(ClientControlUnit, InverseVelocityStopsAMovingCraftAndSendsAStandingOneAhead)
{
    struct Case
    {
        float before;
        float after;
    };
    // Any throttle other than 0 goes to 0, reverse included, and 0 goes to 1. Both happen at once,
    // without the ramp.
    const Case cases[] = {{0.0f, 1.0f}, {0.5f, 0.0f}, {1.0f, 0.0f}, {-0.05f, 0.0f}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.before);
        PilotedCraft world;
        world.input.setStyle(IGameInputView::keyboardSteering);
        world.unit().controlValue = c.before;
        world.press(9);
        EXPECT_EQ(world.unit().controlValue, c.after);
    }
}

TEST(ClientControlUnit, KeysHoldTheirActionBitsInEachStyle)
{
    struct Case
    {
        int style;
        int action;
        int bit;
    };
    // The same action can set different bits by style: action 4 sets 4 with keyboard steering and
    // 512 with mouse steering. A bit of 0 means that the style ignores the action.
    const Case cases[] = {
        {IGameInputView::keyboardSteering, 1, 1},   // Turn Up
        {IGameInputView::keyboardSteering, 2, 2},   // Turn Down
        {IGameInputView::keyboardSteering, 4, 4},   // Turn Left
        {IGameInputView::keyboardSteering, 3, 8},   // Turn Right
        {IGameInputView::keyboardSteering, 6, 16},  // Roll Left
        {IGameInputView::keyboardSteering, 5, 32},  // Roll Right
        {IGameInputView::keyboardSteering, 10, 64}, // Primary Fire
        {IGameInputView::mouseSteering, 4, 512},    // Left
        {IGameInputView::mouseSteering, 3, 1024},   // Right
        {IGameInputView::mouseSteering, 1, 2048},   // Up
        {IGameInputView::mouseSteering, 2, 4096},   // Down
        {IGameInputView::mouseSteering, 10, 64},    // Primary Fire
        {IGameInputView::mouseSteering, 9, 0},      // no Inverse Velocity
        {IGameInputView::mouseSteering, 5, 0},      // rolling follows the camera
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "style " << c.style << ", action " << c.action);
        PilotedCraft world;
        world.input.setStyle(c.style);
        // Starts away from 1, so the check after the release can tell that keyboard steering has
        // put the factors back to full.
        world.unit().setRotationFactors(glm::vec3(0.5f));
        world.press(c.action);
        // Compares the whole value, so a stray second bit fails too. In the mouse style this needs
        // a camera that asks for no turn, as the untouched one does.
        EXPECT_EQ(world.unit().actions, c.bit);
        // A second frame without a new press shows that the bit lasts as long as the key is down.
        world.frame();
        EXPECT_EQ(world.unit().actions, c.bit) << "while held";
        world.release(c.action);
        EXPECT_EQ(world.unit().actions, 0);
        if (c.style == IGameInputView::keyboardSteering)
        {
            EXPECT_EQ(world.unit().rotationFactors, glm::vec3(1.0f));
        }
    }
}

TEST(ClientControlUnit, TheMouseStyleSetsTheThrottleAtOnce)
{
    PilotedCraft world;
    world.input.setStyle(IGameInputView::mouseSteering);
    world.press(accelerateAction);
    EXPECT_EQ(world.unit().controlValue, 1.0f);
    // Holding the key for another half second changes nothing, since there is no ramp in this
    // style.
    world.frames(30);
    EXPECT_EQ(world.unit().controlValue, 1.0f);
    world.release(accelerateAction);
    EXPECT_EQ(world.unit().controlValue, 0.0f);
    world.press(brakeAction);
    // Reverse comes with the first press from standstill; no second press is needed as with
    // keyboard steering.
    EXPECT_EQ(world.unit().controlValue, -0.1f);
    world.release(brakeAction);
    EXPECT_EQ(world.unit().controlValue, 0.0f);
}

TEST(ClientControlUnit, NoTurningKeepsTheMouseStyleFromTurningButNotFromStrafingAndFiring)
{
    PilotedCraft world;
    world.input.setStyle(IGameInputView::mouseSteering);
    // The camera looks up and to the side, so the craft would turn.
    world.setCamera(glm::vec3(0.0f), glm::vec3(5.0f, 5.0f, 1.0f), glm::vec3(1.0f, 1.0f, 0.0f));
    world.frame();
    // Makes sure that the camera really turns the craft. Without this, the loop below would pass
    // even if the no-turning key did nothing.
    ASSERT_NE(world.unit().actions & cp::ControlUnit::movementActions, 0);

    world.input.press(noTurningAction);
    world.input.press(4);  // Left
    world.input.press(10); // Primary Fire
    for (int frame = 0; frame < 30; ++frame)
    {
        world.frame();
        // 512 | 64 is 576: strafing left and primary fire, with no turning bit beside them in any
        // of the 30 frames.
        ASSERT_EQ(world.unit().actions, 512 | 64);
    }
}

TEST(ClientControlUnit, TheMouseStyleFliesToThePointAheadOfTheCamera)
{
    PilotedCraft world;
    world.input.setStyle(IGameInputView::mouseSteering);
    // A value of its own, so a speed left behind by the steering towards the target would show in
    // the last check.
    world.unit().controlValue = 0.5f;
    // The view runs along +x from (0, 0, -10), so the point 1000 ahead is (1000, 0, -10).
    world.setCamera(glm::vec3(0.0f, 0.0f, -10.0f), glm::vec3(10.0f, 0.0f, -10.0f), glm::vec3(0.0f, 1.0f, 0.0f));
    world.frame();
    // Half the far distance along the view; yawing towards +x; the
    // autopilot's speed gives way to the player's throttle.
    EXPECT_EQ(world.unit().target, glm::vec3(1000.0f, 0.0f, -10.0f));
    EXPECT_EQ(world.unit().actions, cp::ControlUnit::yawRight);
    EXPECT_EQ(world.unit().controlValue, 0.5f);
}

TEST(ClientControlUnit, WeaponGroupKeysToggleOnATapAndSelectOnAHold)
{
    PilotedCraft world;
    world.input.setStyle(IGameInputView::keyboardSteering);
    world.press(23);
    world.release(23);
    // All ten groups are on at first (1023). The tap takes out the bit of value 8, which leaves
    // 1015.
    EXPECT_EQ(world.unit().weaponGroups, 1015);

    world.press(23);
    world.frames(20); // held for 0.33 s
    // The press has toggled the group back on (1015 + 8 = 1023), and the hold isn't long enough
    // yet to select it alone.
    EXPECT_EQ(world.unit().weaponGroups, 1023);
    world.frames(2); // 0.37 s
    // The hold limit lies between 0.33 s and 0.37 s. Past it the group is selected alone, so the
    // other nine bits go.
    EXPECT_EQ(world.unit().weaponGroups, 8);
    world.release(23);

    // Action 20 switches all groups on at once: from 8 it goes to 1023, where toggling a single
    // bit couldn't.
    world.press(20);
    EXPECT_EQ(world.unit().weaponGroups, 1023);
}

TEST(ClientControlUnit, BoostsOnlyOnALongHoldWhileMovingAhead)
{
    PilotedCraft world;
    world.input.setStyle(IGameInputView::keyboardSteering);
    // Boosting needs a throttle above 0; the loop at the end covers the other cases.
    world.unit().controlValue = 0.5f;
    world.press(boostAction);
    world.frames(20); // held for 0.33 s
    EXPECT_EQ(world.unit().actions & cp::ControlUnit::boost, 0);
    world.frames(2); // 0.37 s
    EXPECT_NE(world.unit().actions & cp::ControlUnit::boost, 0);
    world.release(boostAction);
    EXPECT_EQ(world.unit().actions & cp::ControlUnit::boost, 0);

    // At standstill or in reverse the bit goes in every frame, whoever set it.
    for (float throttle : {0.0f, -0.1f})
    {
        world.unit().controlValue = throttle;
        world.unit().addActions(cp::ControlUnit::boost);
        world.input.press(boostAction);
        // Half a second is past the hold limit, so a missing boost is due to the throttle and not
        // to a short press.
        world.frames(30);
        EXPECT_EQ(world.unit().actions & cp::ControlUnit::boost, 0);
        world.release(boostAction);
    }
}

TEST(ClientControlUnit, SwapControlsStopsTheCraftInTheSameFrame)
{
    PilotedCraft world;
    world.input.setStyle(IGameInputView::mouseSteering);
    // Moves the craft off the origin, so its position can be told from a target of zero.
    world.craft->get<cp::Position>().jumpTo(glm::vec3(4.0f, 5.0f, 6.0f));
    world.press(accelerateAction);
    // Firing is pressed in the same frame as the swap. The actions still end at 0, so the stop
    // must come after the keys are handled.
    world.input.press(10);
    world.press(swapControlsAction);
    EXPECT_EQ(world.unit().actions, 0);
    EXPECT_EQ(world.unit().controlValue, 0.0f);
    EXPECT_EQ(world.unit().target, glm::vec3(4.0f, 5.0f, 6.0f));
}

TEST(ClientControlUnit, LeavesEveryOtherUnitToItsPilot)
{
    enum class Unit
    {
        anotherPilots,
        ofABuildingPlayer,
        withoutPlayer,
        inAPlainScene,
    };
    const std::pair<Unit, const char*> cases[] = {
        {Unit::anotherPilots, "another pilot's craft"},
        {Unit::ofABuildingPlayer, "the craft of a player who builds"},
        {Unit::withoutPlayer, "a craft in a client scene without player"},
        {Unit::inAPlainScene, "a craft in a scene that shows nothing"},
    };
    for (const auto& [which, name] : cases)
    {
        SCOPED_TRACE(name);
        // A new world for each case, since the cases change the player, the scene or the craft.
        PilotedCraft world;
        FakeScene plainScene;
        Entity* craft = world.craft;
        if (which == Unit::anotherPilots)
            craft = world.scene.createEntity(craftAt(2, glm::vec3(50.0f, 0.0f, 0.0f)));
        if (which == Unit::ofABuildingPlayer)
            world.player.stateKind = IClientPlayer::building;
        if (which == Unit::withoutPlayer)
            world.scene.player = nullptr;
        if (which == Unit::inAPlainScene)
            craft = plainScene.createEntity(craftAt(3, glm::vec3(0.0f)));
        auto& unit = craft->get<cp::ClientControlUnit>();
        // Stands for the commands of whoever else controls the unit; they must come through the
        // updates unchanged.
        unit.setControlValue(0.25f);
        unit.setActions(cp::ControlUnit::pitchUp);
        unit.target = glm::vec3(1.0f, 2.0f, 3.0f);

        for (int style : {IGameInputView::keyboardSteering, IGameInputView::mouseSteering})
        {
            world.input.setStyle(style);
            for (int action : {accelerateAction, 4, 10, 23, boostAction, swapControlsAction})
                world.input.press(action);
            // The unit is updated directly because in one case it belongs to a scene that
            // world.frame() doesn't run.
            unit.update(PilotedCraft::frameTime);
            // A second between the two updates is longer than the hold limit, so actions that need
            // a long press would show up as well.
            world.input.advance(1.0f);
            unit.update(PilotedCraft::frameTime);
        }

        EXPECT_FALSE(unit.isPlayerControlled());
        EXPECT_EQ(unit.controlValue, 0.25f);
        EXPECT_EQ(unit.actions, cp::ControlUnit::pitchUp);
        EXPECT_EQ(unit.weaponGroups, 1023);
        EXPECT_EQ(unit.target, glm::vec3(1.0f, 2.0f, 3.0f));
        // No aim is taken either: the aimed point keeps its default.
        EXPECT_EQ(unit.desiredVelocity, glm::vec3(0.0f));
        // The argument is the cosine of an angle. Both values fit the angle divided by 0.5 rad:
        // 0.1 gives 0.2 and 0.25 gives 0.5.
        EXPECT_NEAR(unit.steeringFactor(std::cos(0.1f)), 0.2f, 1e-6f);
        EXPECT_EQ(unit.steeringFactor(std::cos(0.25f)), 0.5f);
    }
}

TEST(ClientControlUnit, SteersAtFullFactorOnlyWhileThePlayerFliesIt)
{
    PilotedCraft world;
    // The unit learns in its update that the player flies it, so a frame has to run before the
    // question.
    world.frame();
    EXPECT_TRUE(world.unit().isPlayerControlled());
    EXPECT_EQ(world.unit().steeringFactor(std::cos(0.1f)), 1.0f);

    // Leaving the craft for building mode ends it with the next update.
    world.player.stateKind = IClientPlayer::building;
    world.frame();
    EXPECT_FALSE(world.unit().isPlayerControlled());
    EXPECT_NEAR(world.unit().steeringFactor(std::cos(0.1f)), 0.2f, 1e-6f);
}

TEST(ClientControlUnit, AClonePilotsNothingAndCopiesNoCommand)
{
    PilotedCraft world;
    // Puts the original under the player's control, so the clone's answer below isn't just the
    // original's.
    world.frame();
    cp::ClientControlUnit& unit = world.unit();
    // 0x41 is 64 | 1. This and the values that follow differ from the defaults, so a copied field
    // can't go unnoticed.
    unit.setActions(0x41);
    unit.setControlValue(0.5f);
    unit.setAimedPosition(glm::vec3(1.0f));
    unit.setRotationFactors(glm::vec3(2.0f));
    unit.setSelectedObject(7);
    unit.target = glm::vec3(3.0f);
    unit.weaponGroups = 4;

    std::unique_ptr<cp::BaseComponent> made(unit.clone());
    auto* copy = dynamic_cast<cp::ClientControlUnit*>(made.get());
    ASSERT_NE(copy, nullptr);
    // The client class shares the id of the logic control unit, which is why the cast above is
    // needed to tell the class.
    EXPECT_EQ(copy->getType(), int(cp::ComponentType::ControlUnit));
    EXPECT_EQ(copy->getEntity(), nullptr);
    EXPECT_FALSE(copy->isPlayerControlled());
    EXPECT_EQ(copy->actions, 0);
    EXPECT_EQ(copy->controlValue, 0.0f);
    EXPECT_EQ(copy->desiredVelocity, glm::vec3(0.0f));
    EXPECT_EQ(copy->rotationFactors, glm::vec3(1.0f));
    EXPECT_EQ(copy->target, glm::vec3(0.0f));
    EXPECT_EQ(copy->selectedObject, -1);
    EXPECT_EQ(copy->weaponGroups, 1023);
    EXPECT_FALSE(copy->changed);
}

TEST(ClientControlUnit, TheMouseStyleRollsTheCraftTowardsTheCamerasUp)
{
    struct Case
    {
        const char* name;
        glm::vec3 view; // from the camera at the origin
        glm::vec3 up;
        int roll;
    };
    // The tilt must reach 0.01 and the cosine must exceed 0.8. The view (0.6, 0, 0.8) has length 1
    // and a cosine of 0.8, so there is no roll; (0.59, 0, 0.8) has length 0.994 and a cosine of
    // 0.805, so the craft rolls.
    const Case cases[] = {
        {"up tilted towards +x", {0, 0, 1}, {0.1f, 1, 0}, cp::ControlUnit::rollNegative},
        {"up tilted towards -x", {0, 0, 1}, {-0.1f, 1, 0}, cp::ControlUnit::rollPositive},
        {"a tilt below 0.01", {0, 0, 1}, {0.0099f, 1, 0}, 0},
        {"a look-to-view cosine of 0.8", {0.6f, 0, 0.8f}, {0.3f, 1, 0}, 0},
        {"a look-to-view cosine just above 0.8", {0.59f, 0, 0.8f}, {0.3f, 1, 0}, cp::ControlUnit::rollNegative},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        PilotedCraft world;
        world.input.setStyle(IGameInputView::mouseSteering);
        // The camera stands at the origin, so the view times 10 is a point to look at; the factor
        // doesn't change the direction.
        world.setCamera(glm::vec3(0.0f), c.view * 10.0f, c.up);
        world.frame();
        // Masks out the other bits, since a view to the side also makes the craft turn.
        EXPECT_EQ(world.unit().actions & (cp::ControlUnit::rollNegative | cp::ControlUnit::rollPositive), c.roll);
    }
}

TEST(ClientControlUnit, APlayersCraftWithoutPositionFailsInTheMouseStyle)
{
    EntityDescriptor descriptor;
    // With the player's craft index the unit counts as piloted. Otherwise it would leave the input
    // alone and never need the position.
    descriptor.index = PilotedCraft::craftIndex;
    descriptor.addComponent(cp::EntityType(1, nullptr));
    descriptor.addComponent(cp::ClientControlUnit());
    PilotedCraft world(descriptor);
    world.input.setStyle(IGameInputView::mouseSteering);
    // The exception leaves the frame unhandled by the unit. An empty string here would mean that
    // nothing was thrown.
    EXPECT_EQ(controlErrorOf(world), "Component Position not found");
}
