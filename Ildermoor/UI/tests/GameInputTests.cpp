/*
 * Drives GameInput, which turns key, button and mouse events into answers about actions, raw
 * codes, the cursor and whether the mouse is captured. The timing cases replay steps against a
 * manual clock and then put the same six queries to an action and to its raw key or button, so the
 * two ways of asking have to agree. An update closes a frame: it clears the pressed and released
 * marks and the mouse axes, applies a pending style swap and captures or gives back the mouse.
 * What the host says is read when a question is asked, so a test may change the host between two
 * calls without an update. The later tests add a live Input device or the shared GameInput
 * instance, to see the decisions arrive at the real mouse, the game input view and the UI
 * environment.
 */
#include "GameInputTesting.h"
#include "Ildermoor/SceneRendering/GameActionIds.h"
#include "Ildermoor/SceneRendering/IGameInputView.h"
#include "Ildermoor/UI/Input/Input.h"
#include "Ildermoor/UI/UIEnvironment.h"
#include "InputTestWindow.h"
#include "Utilities/tests/ManualTimeSource.h"

#include <SDL2/SDL.h>
#include <array>
#include <cstddef>
#include <glm/vec2.hpp>
#include <gtest/gtest.h>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace
{

// One step of a timing case: an event, a pause on the test clock, or the
// frame's update.
struct GameInputStep
{
    enum Kind
    {
        KeyDown,
        KeyUp,
        ButtonDown,
        ButtonUp,
        WaitMicroseconds,
        Frame,
    };
    Kind kind;
    // A key code, a button number or a count of microseconds, depending on the kind; a Frame step
    // carries one that is not read.
    int value;
};

GameInputStep gameInputFrame()
{
    return {GameInputStep::Frame, 0};
}

// Whole microseconds let a case name both sides of a limit, 350000 and 350001, without rounding in
// the table.
GameInputStep gameInputWait(int microseconds)
{
    return {GameInputStep::WaitMicroseconds, microseconds};
}

// The six queries over one action, key or button, in the order of their names.
template <typename Code> using GameInputQueries = std::array<bool (GameInput::*)(Code) const, 6>;

// The position in the array is the only link between a query and its name in gameInputAnswers, so
// the three tables and the list of names have to be reordered together.
const GameInputQueries<GameInput::Action> gameInputActionQueries = {
    &GameInput::isDown,   &GameInput::isPressed,           &GameInput::isReleased,
    &GameInput::isTapped, &GameInput::isReleasedAfterHold, &GameInput::isHeldLong};
const GameInputQueries<int> gameInputKeyQueries = {
    &GameInput::isKeyDown,   &GameInput::isKeyPressed,           &GameInput::isKeyReleased,
    &GameInput::isKeyTapped, &GameInput::isKeyReleasedAfterHold, &GameInput::isKeyHeldLong};
const GameInputQueries<int> gameInputButtonQueries = {
    &GameInput::isMouseButtonDown,   &GameInput::isMouseButtonPressed,           &GameInput::isMouseButtonReleased,
    &GameInput::isMouseButtonTapped, &GameInput::isMouseButtonReleasedAfterHold, &GameInput::isMouseButtonHeldLong};

// The names of the queries that answer true.
template <typename Code>
std::string gameInputAnswers(const GameInput& input, const GameInputQueries<Code>& queries, Code code)
{
    const char* const names[] = {"down", "pressed", "released", "tapped", "releasedAfterHold", "heldLong"};
    std::string answers;
    // Names are joined by single spaces in table order, so a key that went down and up within a
    // frame reads "pressed released tapped"; when no query is true the result is the empty string.
    for (std::size_t query = 0; query < queries.size(); ++query)
        if ((input.*queries[query])(code))
            answers += (answers.empty() ? "" : " ") + std::string(names[query]);
    return answers;
}

// A layer with the default styles and the keyboard style current.
GameInput keyboardStyleGameInput()
{
    GameInput input = gameInputWithDefaults();
    // Takes effect at once, without an update, unlike a swap asked for by key.
    input.setControlStyle(GameInput::ControlStyle::KeyboardSteering);
    return input;
}

} // namespace

// In the keyboard style, Brake is x with z, Primary Fire the left button.
TEST(GameInput, KeysAndButtonsAnswerByTheirEventsAndHowLongTheyWereHeld)
{
    using S = GameInputStep;
    // One replay from a fresh layer. The final state is asked twice, through the action and
    // through the raw code, and both have to give the same answers.
    struct Case
    {
        const char* description;
        GameInput::Action action;
        // Chooses between the raw key queries and the raw button queries for the code.
        int device;
        int code;
        std::vector<GameInputStep> steps;
        // Has to match the joined names exactly, order included; an empty text means that all six
        // queries are false.
        const char* answers;
    };
    // The limit is 0.35 s and still belongs to the short side: after 350000 us a release is a tap,
    // after 350001 us it ends a long hold. The repeat case waits 200000 + 150001 = 350001 us, long
    // only if the second down did not restart the count. The case of a new press lies 400000 us
    // after the first press but 100000 us after the second, so it is not long. Where "pressed" is
    // missing beside "down", the Frame after the press has cleared it.
    const Case cases[] = {
        {"a release exactly 0.35 s after the press is a tap", GameInput::Brake, GameInput::keyboard, SDLK_x,
         {{S::KeyDown, SDLK_x}, gameInputFrame(), gameInputWait(350000), {S::KeyUp, SDLK_x}},
         "released tapped"},
        {"a release 0.35 s and 1 us after it ends a long hold", GameInput::Brake, GameInput::keyboard, SDLK_x,
         {{S::KeyDown, SDLK_x}, gameInputFrame(), gameInputWait(350001), {S::KeyUp, SDLK_x}},
         "released releasedAfterHold"},
        {"held 0.35 s is not yet long", GameInput::Brake, GameInput::keyboard, SDLK_x,
         {{S::KeyDown, SDLK_x}, gameInputFrame(), gameInputWait(350000)},
         "down"},
        {"held 0.35 s and 1 us is long", GameInput::Brake, GameInput::keyboard, SDLK_x,
         {{S::KeyDown, SDLK_x}, gameInputFrame(), gameInputWait(350001)},
         "down heldLong"},
        {"an auto-repeated down keeps the first press time", GameInput::Brake, GameInput::keyboard, SDLK_x,
         {{S::KeyDown, SDLK_x}, gameInputFrame(), gameInputWait(200000), {S::KeyDown, SDLK_x}, gameInputFrame(),
          gameInputWait(150001)},
         "down heldLong"},
        {"a new press counts from itself", GameInput::Brake, GameInput::keyboard, SDLK_x,
         {{S::KeyDown, SDLK_x}, gameInputFrame(), gameInputWait(300000), {S::KeyUp, SDLK_x}, gameInputFrame(),
          {S::KeyDown, SDLK_x}, gameInputFrame(), gameInputWait(100000)},
         "down"},
        {"press and release in one delivery", GameInput::Brake, GameInput::keyboard, SDLK_x,
         {{S::KeyDown, SDLK_x}, {S::KeyUp, SDLK_x}},
         "pressed released tapped"},
        {"the next update clears the frame's marks", GameInput::Brake, GameInput::keyboard, SDLK_x,
         {{S::KeyDown, SDLK_x}, {S::KeyUp, SDLK_x}, gameInputFrame()},
         ""},
        {"the secondary key answers as well", GameInput::Brake, GameInput::keyboard, SDLK_z,
         {{S::KeyDown, SDLK_z}},
         "down pressed"},
        {"a release without a press changes nothing", GameInput::Brake, GameInput::keyboard, SDLK_x,
         {{S::KeyUp, SDLK_x}},
         ""},
        {"a button released exactly 0.35 s after its press is a tap", GameInput::PrimaryFire, GameInput::mouse, 1,
         {{S::ButtonDown, 1}, gameInputFrame(), gameInputWait(350000), {S::ButtonUp, 1}},
         "released tapped"},
        {"a button held 0.35 s and 1 us is long", GameInput::PrimaryFire, GameInput::mouse, 1,
         {{S::ButtonDown, 1}, gameInputFrame(), gameInputWait(350001)},
         "down heldLong"},
        {"a button released after a long hold", GameInput::PrimaryFire, GameInput::mouse, 1,
         {{S::ButtonDown, 1}, gameInputFrame(), gameInputWait(400000), {S::ButtonUp, 1}},
         "released releasedAfterHold"},
    };
    ManualTimeSource clock;
    // Grows before each case, and the clock is never set back: the first case starts a little over
    // a day on, the second two further days later, so the same waits are measured from different
    // readings.
    int index = 0;
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.description);
        // A new layer for each case, so that no held key or press time is carried over from the
        // case before.
        GameInput input = keyboardStyleGameInput();
        // The readings lie far from 0 and from whole microseconds' binary
        // fractions, where a difference in seconds is not exact.
        clock.advance(86400.123456789 * ++index);
        for (const GameInputStep& step : test.steps)
        {
            // The down and up kinds share a branch, and comparing the kind gives the flag for the
            // direction.
            switch (step.kind)
            {
            case S::KeyDown:
            case S::KeyUp:
                sendGameInputKey(input, step.value, step.kind == S::KeyDown);
                break;
            case S::ButtonDown:
            case S::ButtonUp:
                sendGameInputButton(input, step.value, step.kind == S::ButtonDown);
                break;
            case S::WaitMicroseconds:
                // Moves the clock without an update. The held cases end on such a wait, so the
                // length of a hold has to be worked out when it is asked, not when a frame begins.
                clock.advance(step.value * 1e-6);
                break;
            case S::Frame:
                input.update();
                break;
            }
        }
        // No update runs between the last step and the queries; it would clear the marks that the
        // cases expect.
        EXPECT_EQ(gameInputAnswers(input, gameInputActionQueries, test.action), test.answers);
        // Key and button queries both take an int, so the two tables have the same type and one
        // reference can stand for either.
        const GameInputQueries<int>& raw =
            test.device == GameInput::mouse ? gameInputButtonQueries : gameInputKeyQueries;
        EXPECT_EQ(gameInputAnswers(input, raw, test.code), test.answers);
    }
}

// An action's slot has to match an event in both device and code, and a slot that holds noKey
// matches nothing, even an event with that same number.
TEST(GameInput, ASlotWithoutKeyOrOnAnotherDeviceNeverAnswers)
{
    GameInput input = keyboardStyleGameInput();
    // Free Mouse has no key in the keyboard style, even when a -1 arrives.
    sendGameInputKey(input, GameInput::noKey, true);
    EXPECT_EQ(input.getKeyBinding(GameInput::FreeMouse).primaryKey, GameInput::noKey);
    EXPECT_EQ(input.getKeyBinding(GameInput::FreeMouse).secondaryKey, GameInput::noKey);
    EXPECT_EQ(gameInputAnswers(input, gameInputActionQueries, GameInput::FreeMouse), "");

    // Both slots get device 2 with codes that really go down, key x and button 1. The raw queries
    // see the two presses while Brake sees neither, which fails if the code is compared without
    // the device.
    input.setPrimaryKey(GameInput::Brake, SDLK_x, 2);
    input.setSecondaryKey(GameInput::Brake, 1, 2);
    sendGameInputKey(input, SDLK_x, true);
    sendGameInputButton(input, 1, true);
    EXPECT_TRUE(input.isKeyDown(SDLK_x));
    EXPECT_TRUE(input.isMouseButtonDown(1));
    EXPECT_EQ(gameInputAnswers(input, gameInputActionQueries, GameInput::Brake), "");
}

// Position, axes and button state come from the same mouse events but last differently: update
// clears the axes and leaves the position and the held button.
TEST(GameInput, MouseEventsSetThePositionAndTheAxesUntilTheNextUpdate)
{
    GameInput input;
    input.initialize(nullptr, 800, 600);
    sendGameInputMotion(input, 100.0f, 50.0f, 5.0f, 6.0f, 1.0f);
    // Button 3 goes down at (200, 150) with motion (2, 3) and no wheel. The motion event before it
    // had a wheel of 1, so a sum would show on axis 2 as well as on the other two.
    MouseInputEvent press(3, 1, 200.0f, 150.0f, 2.0f, 3.0f, 0.0f);
    input.receive(press);

    // The last event's own motion and wheel, not a sum.
    EXPECT_EQ(input.getMouseAxis(0), 2.0f);
    EXPECT_EQ(input.getMouseAxis(1), 3.0f);
    EXPECT_EQ(input.getMouseAxis(2), 0.0f);
    EXPECT_EQ(input.getMousePosition(), glm::vec2(200.0f, 150.0f));
    // x is 2 * 200 / 800 - 1 = -0.5 and y is 1 - 2 * 150 / 600 = 0.5: the y axis points up here,
    // while in pixels it points down.
    EXPECT_EQ(input.getMousePositionNDC(), glm::vec2(-0.5f, 0.5f));
    EXPECT_TRUE(input.isMouseButtonPressed(3));
    // Buttons and keys are kept apart, so button 3 does not answer for key code 3.
    EXPECT_FALSE(input.isKeyDown(3));

    input.update();
    EXPECT_EQ(input.getMouseAxis(0), 0.0f);
    EXPECT_EQ(input.getMouseAxis(1), 0.0f);
    EXPECT_EQ(input.getMouseAxis(2), 0.0f);
    EXPECT_EQ(input.getMousePosition(), glm::vec2(200.0f, 150.0f));
    EXPECT_TRUE(input.isMouseButtonDown(3));
    // The valid axes are 0 to 2; these are the neighbours on either side. ADD_FAILURE does not
    // leave the test as FAIL would, so the second value is still tried after a failure on the
    // first.
    for (int axis : {-1, 3})
    {
        try
        {
            input.getMouseAxis(axis);
            ADD_FAILURE() << "axis " << axis << " was read";
        }
        catch (const std::invalid_argument& error)
        {
            EXPECT_STREQ(error.what(), "Unknown mouse axis");
        }
    }
}

// x is Brake in the keyboard style and Roll Right in the mouse style.
TEST(GameInput, SwapControlsChangesTheStyleAtTheStartOfTheNextFrame)
{
    GameInput input = keyboardStyleGameInput();
    sendGameInputKey(input, SDLK_F2, true);
    sendGameInputKey(input, SDLK_x, true);
    // The press marks the action but leaves the style alone, so all questions within a frame are
    // answered from the same bindings.
    EXPECT_TRUE(input.isPressed(GameInput::SwapControls));
    EXPECT_EQ(input.getControlStyle().type, GameInput::ControlStyle::KeyboardSteering);
    EXPECT_TRUE(input.isDown(GameInput::Brake));
    EXPECT_FALSE(input.isDown(GameInput::RollRight));

    // The swap happens while F2 still counts as pressed. x stays down through it and from now on
    // answers for the action that the new style binds to it: the key state belongs to the key, not
    // to the style.
    input.update();
    EXPECT_EQ(input.getControlStyle().type, GameInput::ControlStyle::MouseSteering);
    EXPECT_FALSE(input.isDown(GameInput::Brake));
    EXPECT_TRUE(input.isDown(GameInput::RollRight));
    // Held, not pressed again: no further swap.
    input.update();
    EXPECT_EQ(input.getControlStyle().type, GameInput::ControlStyle::MouseSteering);

    // A release and a new press need no update between them to count as a fresh press, so the next
    // update swaps back.
    sendGameInputKey(input, SDLK_F2, false);
    sendGameInputKey(input, SDLK_F2, true);
    input.update();
    EXPECT_EQ(input.getControlStyle().type, GameInput::ControlStyle::KeyboardSteering);
}

// Puts getShowMouse and isMouseFree to the same state. A free mouse is shown in all these cases,
// but a shown mouse need not be free.
TEST(GameInput, CapturesTheMouseExactlyWhileItSteers)
{
    using Host = StandInGameInputHost;
    using Style = GameInput::ControlStyle;
    struct Case
    {
        const char* description;
        Style::Type style;
        bool freeMouseHeld;
        // Changes the host before the layer is asked; a lambda without captures converts to this
        // plain function pointer.
        void (*change)(Host&);
        bool shown;
        // True here just for lost focus and for the held Free Mouse key. A menu, the chat or a
        // missing session shows the mouse without making it free.
        bool mouseFree;
    };
    // Leaves the host as constructed: flying in a current session, with focus, the pause menu
    // hidden and nobody typing. The other cases each depart from that state.
    const auto asIs = [](Host&) {};
    const Case cases[] = {
        {"flying in the mouse style", Style::MouseSteering, false, asIs, false, false},
        {"without focus", Style::MouseSteering, false, [](Host& host) { host.focus = false; }, true, true},
        {"with Free Mouse held", Style::MouseSteering, true, asIs, true, true},
        {"outside a session", Style::MouseSteering, false, [](Host& host) { host.sessionCurrent = false; }, true,
         false},
        {"under the pause menu", Style::MouseSteering, false, [](Host& host) { host.pauseMenuHidden = false; }, true,
         false},
        {"while the chat takes text", Style::MouseSteering, false, [](Host& host) { host.chatTyping = true; }, true,
         false},
        {"without a player state", Style::MouseSteering, false,
         [](Host& host) { host.playerStateKind = Host::noPlayerState; }, true, false},
        {"in a player state of another kind", Style::MouseSteering, false,
         [](Host& host) { host.playerStateKind = 3; }, true, false},
        {"flying in the keyboard style", Style::KeyboardSteering, false, asIs, true, false},
        {"flying in the keyboard style, turning the camera", Style::KeyboardSteering, false,
         [](Host& host) { host.cameraTurnedByMouse = true; }, false, false},
        {"building with a brush that shows the mouse", Style::MouseSteering, false,
         [](Host& host) { host.playerStateKind = Host::building; }, true, false},
        {"building with a brush that hides the mouse", Style::KeyboardSteering, false,
         [](Host& host) {
             // The two brush cases use the style that would give the opposite result in flight:
             // mouse steering captures there but shows here, keyboard steering shows there but
             // captures here. So the brush decides while building, not the style.
             host.playerStateKind = Host::building;
             host.brushShowing = false;
         },
         false, false},
        {"building and turning the camera", Style::KeyboardSteering, false,
         [](Host& host) {
             // The brush still shows the mouse in this case, so turning the camera is enough by
             // itself to capture it.
             host.playerStateKind = Host::building;
             host.cameraTurnedByMouse = true;
         },
         false, false},
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.description);
        // Declared before the layer that keeps its address, so it is destroyed after it.
        Host host;
        test.change(host);
        GameInput input;
        input.initialize(&host, 800, 600);
        input.setControlStyle(test.style);
        // Free Mouse is Left Shift in the mouse style.
        if (test.freeMouseHeld)
            sendGameInputKey(input, SDLK_LSHIFT, true);
        EXPECT_EQ(input.getShowMouse(), test.shown);
        EXPECT_EQ(input.isMouseFree(), test.mouseFree);
    }
}

TEST(GameInput, AimsAtTheScreenCentreOnlyWhileTheMouseSteersInTheMouseStyle)
{
    StandInGameInputHost host;
    GameInput input;
    input.initialize(&host, 800, 600);
    sendGameInputMotion(input, 100.0f, 80.0f);
    // (400, 300) is the middle of 800 by 600; the position of the last event is passed over while
    // the mouse steers.
    EXPECT_EQ(input.getCursorPosition(), glm::vec2(400.0f, 300.0f));

    // Takes effect without an update: the next question already sees the lost focus and gets the
    // event's position.
    host.focus = false;
    EXPECT_EQ(input.getCursorPosition(), glm::vec2(100.0f, 80.0f));

    host.focus = true;
    host.cameraTurnedByMouse = true;
    input.setControlStyle(GameInput::ControlStyle::KeyboardSteering);
    // Makes sure the mouse really is captured, by the camera this time. Without this check the
    // next line would also pass with a mouse that is merely shown.
    ASSERT_FALSE(input.getShowMouse());
    EXPECT_EQ(input.getCursorPosition(), glm::vec2(100.0f, 80.0f));
}

TEST(GameInput, ThePauseMenuCountsAsHiddenOutsideASession)
{
    StandInGameInputHost host;
    GameInput input;
    // Asked before initialize, when the layer has no host to ask yet.
    EXPECT_TRUE(input.isPauseMenuHidden());
    input.initialize(&host, 800, 600);
    host.pauseMenuHidden = false;
    EXPECT_FALSE(input.isPauseMenuHidden());
    // The host's own flag still says that the menu is open; the missing session outweighs it.
    host.sessionCurrent = false;
    EXPECT_TRUE(input.isPauseMenuHidden());
}

TEST(GameInput, UpdateCapturesTheMouseAndGivesItBackWhereItWasCaptured)
{
    const InputTestWindow window(800, 600);
    ASSERT_NE(window.get(), nullptr) << SDL_GetError();
    // The rendering size equals the window size, so positions in pixels and in rendering units are
    // the same numbers throughout this test.
    Input device(window.get(), 800, 600);
    device.update();
    StandInGameInputHost host;
    GameInput input;
    input.initialize(&host, 800, 600);

    // The update that follows captures the mouse, and (200, 150) is the place it has to remember.
    sendGameInputMotion(input, 200.0f, 150.0f);
    input.update();
    EXPECT_FALSE(device.isMouseVisible());
    // Captured, the mouse moves on; the place it was captured stays.
    sendGameInputMotion(input, 500.0f, 400.0f);
    input.update();
    EXPECT_FALSE(device.isMouseVisible());

    // Showing the mouse again puts the device back at (200, 150), not at (500, 400), where the
    // last event left the layer's own position.
    host.focus = false;
    input.update();
    EXPECT_TRUE(device.isMouseVisible());
    EXPECT_EQ(device.getMousePosition(), glm::vec2(200.0f, 150.0f));
    // Shown, it stays where it is.
    sendGameInputMotion(input, 300.0f, 250.0f);
    // The motion event above reaches the layer alone, so the device is moved separately. An update
    // that gave the mouse back a second time would return it to (200, 150).
    device.setMousePosition(glm::vec2(300.0f, 250.0f));
    input.update();
    EXPECT_EQ(device.getMousePosition(), glm::vec2(300.0f, 250.0f));
}

TEST(GameInput, AnswersTheGameInputViewAndTheCursorOnceItHoldsItsStyles)
{
    // Held still: w, pressed before the styles are made, is never held long.
    const ManualTimeSource stillClock;
    const ScopedGameInputInstance scoped;
    const Input device(nullptr, 800, 600);
    const IGameInputView& view = IGameInputView::current();
    GameInput& input = GameInput::instance();
    // The event arrives before initialize. The layer has no style then, so the view reports type
    // -1 and no action is down, and the cursor counts as shown.
    sendGameInputKey(input, SDLK_w, true);
    EXPECT_EQ(view.getControlStyleType(), -1);
    EXPECT_FALSE(view.isDown(game_action::accelerate));
    EXPECT_TRUE(UIEnvironment::get().isCursorShown());

    // The mouse style: w is Forward (Accelerate), action 9 is unbound.
    StandInGameInputHost host;
    // With the styles made, w answers for its action at once, its pressed mark included: the early
    // event was kept, not dropped.
    input.initialize(&host, 800, 600);
    EXPECT_EQ(view.getControlStyleType(), IGameInputView::mouseSteering);
    EXPECT_TRUE(view.isDown(game_action::accelerate));
    EXPECT_TRUE(view.isPressed(game_action::accelerate));
    EXPECT_FALSE(view.isReleased(game_action::accelerate));
    EXPECT_FALSE(view.isHeldLong(game_action::accelerate));
    EXPECT_FALSE(view.isDown(game_action::inverseVelocity));
    EXPECT_FALSE(UIEnvironment::get().isCursorShown());
    // The cursor's answer follows the host without an update, as getShowMouse does.
    host.focus = false;
    EXPECT_TRUE(UIEnvironment::get().isCursorShown());

    // w is still down, but the keyboard style does not bind it to this action.
    input.setControlStyle(GameInput::ControlStyle::KeyboardSteering);
    EXPECT_EQ(view.getControlStyleType(), IGameInputView::keyboardSteering);
    EXPECT_FALSE(view.isDown(game_action::accelerate));
}

// Two separately declared lists of numbers have to agree, since an id of one is used to ask about
// an action of the other.
TEST(GameInput, TheLowerLayersActionIdsAreItsOwn)
{
    // The entry allWeapons + 9 checks the arithmetic as well: Weapons9 has to lie nine places
    // after AllWeapons, so an action inserted between them would break it.
    const std::pair<int, GameInput::Action> ids[] = {
        {game_action::turnUp, GameInput::TurnUp},
        {game_action::turnDown, GameInput::TurnDown},
        {game_action::turnRight, GameInput::TurnRight},
        {game_action::turnLeft, GameInput::TurnLeft},
        {game_action::rollRight, GameInput::RollRight},
        {game_action::rollLeft, GameInput::RollLeft},
        {game_action::accelerate, GameInput::Accelerate},
        {game_action::brake, GameInput::Brake},
        {game_action::inverseVelocity, GameInput::InverseVelocity},
        {game_action::primaryFire, GameInput::PrimaryFire},
        {game_action::allWeapons, GameInput::AllWeapons},
        {game_action::allWeapons + 9, GameInput::Weapons9},
        {game_action::noTurning, GameInput::MoveCamera1},
        {game_action::jumpBoost, GameInput::JumpBoost},
        {game_action::swapControls, GameInput::SwapControls},
    };
    for (const auto& [lower, own] : ids)
        EXPECT_EQ(lower, int(own));
}
