// Who sees an input event of a running session: recording stand-ins for the
// pause menu, the session and the game-action layer.

#include "Ildermoor/States/SessionInputRouting.h"
#include "Ildermoor/UI/Input/GameInput.h"
#include "Ildermoor/UI/Input/IInputEventReceiver.h"
#include "Ildermoor/UI/Input/InputEvent.h"
#include "Ildermoor/UI/Input/KeyboardInputEvent.h"
#include "Ildermoor/UI/Input/MouseInputEvent.h"
#include "Ildermoor/UI/Input/TextInputEvent.h"
#include "Ildermoor/UI/UIElement.h"

#include <SDL2/SDL_keycode.h>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace
{

// Keeps an event as text, since the recorders get it by reference and in some tests it is a
// temporary that is gone before the checks compare anything.
std::string routedEventText(InputEvent& event)
{
    std::ostringstream text;
    event.toString(text);
    return text.str();
}

// The session's receiver side: records what reaches it and answers as told.
class RoutingSessionRecorder final : public IInputEventReceiver
{
public:
    // By default the session leaves everything unhandled, so a test must set this to have the
    // session take events.
    bool handles = false;
    std::vector<std::string> seen;

    // Answers without passing the event on to the onKeyboard(), onMouse() or onText() below, so
    // one routed event gives exactly one entry in seen.
    bool receive(InputEvent& event) override
    {
        seen.push_back(routedEventText(event));
        return handles;
    }
    bool onKeyboard(KeyboardInputEvent&) override { return handles; }
    bool onMouse(MouseInputEvent&) override { return handles; }
    bool onText(TextInputEvent&) override { return handles; }
};

// The pause menu: records what reaches it while shown and answers as told.
class RoutingPauseMenuRecorder final : public UIElement
{
public:
    // Unlike the session, the menu takes what it gets unless told otherwise; the tests below rely
    // on this default.
    bool handles = true;
    std::vector<std::string> seen;

    // Does not look at hidden, so an event wrongly routed to a hidden menu is recorded too and
    // upsets the counts.
    bool receive(InputEvent& event) override
    {
        seen.push_back(routedEventText(event));
        return handles;
    }
    void render(UIMenu&) override {}
};

// The game-action layer with its default bindings, recording what it receives.
class RoutingGameInputRecorder final : public GameInput
{
public:
    // Without the default bindings the Escape presses in the tests below would not mean PauseGame.
    RoutingGameInputRecorder() { resetToDefaults(); }

    std::vector<std::string> seen;

    // Records first and then lets the real layer work, so that isPressed(), isKeyDown() and the
    // bindings behave as in the game.
    bool receive(InputEvent& event) override
    {
        seen.push_back(routedEventText(event));
        return GameInput::receive(event);
    }
};

} // namespace

// Runs each row with fresh recorders, so every count is 0 or 1 and tells whether that receiver saw
// the row's single event.
TEST(SessionInputRouting, EachEventReachesThoseItShould)
{
    struct Case
    {
        const char* name;
        bool pauseMenuShown;
        bool sessionHandles;
        // Makes the event when its row runs; the base pointer lets one field serve keyboard, mouse
        // and text events alike.
        std::function<std::unique_ptr<InputEvent>()> event;
        bool pauseMenuSees;
        bool sessionSees;
        bool gameInputSees;
        bool handled;
    };
    // State 1 is a press and 0 a release. The inner lambda copies state because it is called after
    // key() has returned.
    const auto key = [](int state) { return [state] { return std::make_unique<KeyboardInputEvent>(SDLK_w, state); }; };
    const auto button = [](int state)
    { return [state] { return std::make_unique<MouseInputEvent>(1, state, 10.0f, 20.0f); }; };
    // A motion has -1 for both button and state, so it is neither a press nor a release.
    const auto motion = [] { return std::make_unique<MouseInputEvent>(-1, -1, 10.0f, 20.0f, 3.0f, 4.0f); };
    const auto text = [] { return std::make_unique<TextInputEvent>("a"); };
    // A shown menu takes everything. Otherwise the session comes first, and the layer gets what
    // the session left unhandled and also every release. So a W press the session handles stops
    // there, while its release goes on to the layer, yet still counts as handled: a key the layer
    // holds cannot get stuck because the session took its release.
    const Case cases[] = {
        {"a key press while paused", true, false, key(1), true, false, false, true},
        {"a key release while paused", true, false, key(0), true, false, false, true},
        {"a button release while paused", true, false, button(0), true, false, false, true},
        {"a motion while paused", true, false, motion, true, false, false, true},
        {"a key press the session handles", false, true, key(1), false, true, false, true},
        {"its release", false, true, key(0), false, true, true, true},
        {"a key press left unhandled", false, false, key(1), false, true, true, false},
        {"a button press the session handles", false, true, button(1), false, true, false, true},
        {"a button release the session handles", false, true, button(0), false, true, true, true},
        {"a motion the session handles", false, true, motion, false, true, false, true},
        {"a motion left unhandled", false, false, motion, false, true, true, false},
        {"text left unhandled", false, false, text, false, true, true, false},
        {"text the session handles", false, true, text, false, true, false, true},
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.name);
        RoutingPauseMenuRecorder pauseMenu;
        pauseMenu.hidden = !test.pauseMenuShown;
        RoutingSessionRecorder session;
        session.handles = test.sessionHandles;
        RoutingGameInputRecorder gameInput;
        const std::unique_ptr<InputEvent> event = test.event();

        EXPECT_EQ(routeSessionInput(*event, pauseMenu, session, gameInput), test.handled);
        EXPECT_EQ(pauseMenu.seen.size(), test.pauseMenuSees ? 1u : 0u);
        EXPECT_EQ(session.seen.size(), test.sessionSees ? 1u : 0u);
        EXPECT_EQ(gameInput.seen.size(), test.gameInputSees ? 1u : 0u);
        EXPECT_EQ(pauseMenu.hidden, !test.pauseMenuShown) << "only the pause key shows the menu";
    }
}

// The steps build on each other: all of them share one set of recorders, so the counts at the end
// cover the whole sequence.
TEST(SessionInputRouting, AnUnhandledPressOfThePauseKeyShowsTheMenuWhichThenTakesEverything)
{
    RoutingPauseMenuRecorder pauseMenu;
    pauseMenu.hidden = true;
    RoutingSessionRecorder session;
    RoutingGameInputRecorder gameInput;
    // Binding another key than Escape shows that the menu follows the layer's PauseGame action and
    // not a fixed key.
    gameInput.setPrimaryKey(GameInput::Action::PauseGame, SDLK_p, 0);

    // Taken by the session (as the chat's input line would), it never
    // reaches the layer and shows nothing.
    session.handles = true;
    KeyboardInputEvent handledPress(SDLK_p, 1);
    EXPECT_TRUE(routeSessionInput(handledPress, pauseMenu, session, gameInput));
    EXPECT_TRUE(pauseMenu.hidden);
    EXPECT_FALSE(gameInput.isPressed(GameInput::Action::PauseGame));

    session.handles = false;
    KeyboardInputEvent press(SDLK_p, 1);
    // The press shows the menu but still comes back as unhandled, because neither the session nor
    // the layer took it.
    EXPECT_FALSE(routeSessionInput(press, pauseMenu, session, gameInput));
    EXPECT_FALSE(pauseMenu.hidden);
    // A single entry proves that the first press stopped at the session; 112 is the value of
    // SDLK_p.
    EXPECT_EQ(gameInput.seen, (std::vector<std::string>{"KeyDown: 112P"}));

    // From now on the menu alone hears the frame's events, the release included.
    KeyboardInputEvent release(SDLK_p, 0);
    MouseInputEvent click(1, 1, 5.0f, 5.0f);
    EXPECT_TRUE(routeSessionInput(release, pauseMenu, session, gameInput));
    EXPECT_TRUE(routeSessionInput(click, pauseMenu, session, gameInput));
    EXPECT_EQ(pauseMenu.seen.size(), 2u);
    // Both presses reached the session, but the release and the click did not.
    EXPECT_EQ(session.seen.size(), 2u);
    EXPECT_EQ(gameInput.seen.size(), 1u);
}

// Once the menu is shown, the releases of keys held at that moment never reach the layer. The
// layer therefore has to forget what is held when the menu appears, or W would still count as down
// after resuming.
TEST(SessionInputRouting, NothingStaysHeldInTheLayerWhoseReleasesThePauseMenuTook)
{
    RoutingPauseMenuRecorder pauseMenu;
    pauseMenu.hidden = true;
    RoutingSessionRecorder session;
    RoutingGameInputRecorder gameInput;
    // Takes temporaries, yet passes them on as the lvalue that routeSessionInput() needs, since a
    // named rvalue reference is an lvalue.
    const auto send = [&](InputEvent&& event) { return routeSessionInput(event, pauseMenu, session, gameInput); };

    send(KeyboardInputEvent(SDLK_w, 1));
    send(MouseInputEvent(3, 1, 5.0f, 5.0f));
    send(KeyboardInputEvent(SDLK_ESCAPE, 1));
    ASSERT_FALSE(pauseMenu.hidden);
    EXPECT_FALSE(gameInput.isKeyDown(SDLK_w)) << "its release goes to the menu";
    EXPECT_FALSE(gameInput.isMouseButtonDown(3));
    EXPECT_TRUE(gameInput.isPressed(GameInput::Action::PauseGame)) << "the frame's marks stay";

    // The menu is shown, so both releases end there and the layer sees neither.
    send(KeyboardInputEvent(SDLK_w, 0));
    send(KeyboardInputEvent(SDLK_ESCAPE, 0));
    pauseMenu.hide(); // "Resume"
    gameInput.update();
    // This must count as a new press although the layer never saw Escape released.
    send(KeyboardInputEvent(SDLK_ESCAPE, 1));
    EXPECT_FALSE(pauseMenu.hidden) << "the first press after resuming pauses again";
}

TEST(SessionInputRouting, ReleasesAreKeyUpsAndButtonUpsButNoMotion)
{
    KeyboardInputEvent keyDown(SDLK_a, 1);
    KeyboardInputEvent keyUp(SDLK_a, 0);
    MouseInputEvent buttonDown(3, 1, 0.0f, 0.0f);
    MouseInputEvent buttonUp(3, 0, 0.0f, 0.0f);
    // Its state is -1, so a test for "not pressed" instead of "equal to 0" would wrongly take
    // motions for releases and send handled ones on to the layer.
    MouseInputEvent motion(-1, -1, 0.0f, 0.0f, 1.0f, 0.0f);
    TextInputEvent text("x");
    EXPECT_FALSE(isInputRelease(keyDown));
    EXPECT_TRUE(isInputRelease(keyUp));
    EXPECT_FALSE(isInputRelease(buttonDown));
    EXPECT_TRUE(isInputRelease(buttonUp));
    EXPECT_FALSE(isInputRelease(motion));
    EXPECT_FALSE(isInputRelease(text));
}
