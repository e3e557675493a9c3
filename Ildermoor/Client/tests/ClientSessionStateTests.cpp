// The session state on the test program's client: how the client starts
// and leaves it, the main menu's buttons that lead there, the pause menu
// it opens and what the game-action layer hears of it.

#include "ClientTesting.h"
#include "Ildermoor/Client/Client.h"
#include "Ildermoor/Client/ClientStateId.h"
#include "Ildermoor/Menus/MainMenu.h"
#include "Ildermoor/Menus/PauseMenu.h"
#include "Ildermoor/Session/Session.h"
#include "Ildermoor/Settings/UserSettings.h"
#include "Ildermoor/States/ClientMainMenuState.h"
#include "Ildermoor/States/ClientSessionState.h"
#include "Ildermoor/UI/Input/GameInput.h"
#include "Ildermoor/UI/Input/KeyboardInputEvent.h"
#include "Ildermoor/UI/Input/MouseInputEvent.h"
#include "Ildermoor/UI/Widgets/UIButton.h"
#include "Ildermoor/UI/tests/GameInputTesting.h"

#include <SDL2/SDL_keycode.h>
#include <glm/vec2.hpp>
#include <gtest/gtest.h>
#include <stdexcept>
#include <string>

namespace
{

// The client back in a new main menu when the test ends.
class SessionStateScope
{
public:
    // Only a reference is kept, so the client must outlive the scope.
    explicit SessionStateScope(Client& client) : client(client) {}
    // Also runs when a helper's exception leaves the test early, and switches even if a main menu
    // is already current.
    ~SessionStateScope() { client.switchState(int(ClientStateId::MainMenu)); }
    SessionStateScope(const SessionStateScope&) = delete;
    SessionStateScope& operator=(const SessionStateScope&) = delete;

private:
    Client& client;
};

// Hands the state a press and a release at the same point, which differ only in their second
// argument, 1 and then 0. They go straight to receive(), so no SDL event and no client frame is
// involved.
void clickAt(ClientState& state, const glm::vec2& at)
{
    MouseInputEvent press(1, 1, at.x, at.y);
    MouseInputEvent release(1, 0, at.x, at.y);
    state.receive(press);
    state.receive(release);
}

// The middle of the button with the caption among the container's children.
glm::vec2 buttonMiddle(const UIContainer& container, const std::string& caption)
{
    // Looks at direct children only, and the first exact caption match wins; the cast gives null
    // for a child that is no button, which is passed over. Corners (10, 20) and (110, 60) give the
    // point (60, 40).
    for (const UIElement* child : container.getChildren())
        if (const auto* button = dynamic_cast<const UIButton*>(child);
            button != nullptr && button->getCaption() == caption)
            return (button->lower + button->upper) * 0.5f;
    // Throwing ends the test with the missing caption named, where a made-up point would let it
    // click beside the button.
    throw std::runtime_error("no button " + caption);
}

// The reference holds only while this state stays current, so it has to be fetched again after a
// switch.
ClientSessionState& currentSessionState(Client& client)
{
    auto* state = dynamic_cast<ClientSessionState*>(client.getState());
    // Null covers both a state of another type and no state at all.
    if (state == nullptr)
        throw std::runtime_error("the session state is not current");
    return *state;
}

} // namespace

TEST(ClientSessionState, TheMainMenusBuildButtonsLeadToASessionWithinTheFrame)
{
    Client& client = testClient();
    const SessionStateScope scope(client);
    const std::string playerName = client.getSettings()->playerName;
    for (const bool station : {false, true})
    {
        SCOPED_TRACE(station ? "Build Station" : "Build Ship/Wreckage");
        // The second round begins in the session the first one left running, so the menu has to be
        // brought back before its buttons can be looked up.
        client.switchState(int(ClientStateId::MainMenu));
        // A cast to a reference throws std::bad_cast if another state is current, which ends the
        // test here.
        auto& mainMenu = dynamic_cast<ClientMainMenuState&>(*client.getState());
        clickAt(mainMenu,
                buttonMiddle(*mainMenu.getMenu()->getMainWindow(), station ? "Build Station" : "Build Ship/Wreckage"));
        EXPECT_EQ(client.getState(), &mainMenu) << "the main menu's frame switches";
        // The click only left a request; this frame carries it out. mainMenu is not used from here
        // on, because another state is current afterwards.
        client.frame(0.016f);

        ClientSessionState& session = currentSessionState(client);
        EXPECT_EQ(session.stateId(), int(ClientStateId::Session));
        EXPECT_EQ(session.getSession()->buildsStation(), station);
        EXPECT_EQ(session.getPlayerName(), playerName);
        EXPECT_EQ(client.getSession(), session.getSession());
        EXPECT_EQ(client.getScene(), session.getSession()->getScene());
        EXPECT_TRUE(session.getPauseMenu()->hidden);
    }
}

TEST(ClientSessionState, OutsideTheMainMenuStartSessionReplacesTheStateAtOnce)
{
    Client& client = testClient();
    const SessionStateScope scope(client);
    client.switchState(int(ClientStateId::Session));
    const ClientState* first = client.getState();
    client.startSession(true);
    // No client frame runs in between, so a switch put off until the next frame would fail the
    // test.
    ClientSessionState& second = currentSessionState(client);
    EXPECT_NE(&second, first);
    EXPECT_TRUE(second.getSession()->buildsStation());

    client.switchState(int(ClientStateId::MainMenu));
    EXPECT_EQ(client.getSession(), nullptr);
    EXPECT_EQ(client.getScene(), nullptr);
}

TEST(ClientSessionState, ThePauseKeyOpensThePauseMenuWhoseLeaveEditorReturnsToTheMainMenuWithinTheFrame)
{
    Client& client = testClient();
    const SessionStateScope scope(client);
    // Declared after scope and so destroyed before it: the switch back to the main menu at the end
    // happens without this instance.
    const ScopedGameInputInstance gameInput;
    client.switchState(int(ClientStateId::Session));
    ClientSessionState& state = currentSessionState(client);
    PauseMenu& pauseMenu = *state.getPauseMenu();
    EXPECT_TRUE(GameInput::instance().isPauseMenuHidden());

    // The session (which takes nothing) leaves the key to the game-action
    // layer, whose "Pause Game" opens the menu.
    GameInput::instance().update();
    KeyboardInputEvent press(SDLK_ESCAPE, 1);
    EXPECT_FALSE(state.receive(press));
    EXPECT_TRUE(state.isPauseMenuShown());
    EXPECT_FALSE(GameInput::instance().isPauseMenuHidden()) << "the client tells the layer";

    // Its release reaches the menu alone, and a second press closes it.
    KeyboardInputEvent release(SDLK_ESCAPE, 0);
    state.receive(release);
    EXPECT_FALSE(GameInput::instance().isKeyReleased(SDLK_ESCAPE));
    GameInput::instance().update();
    KeyboardInputEvent again(SDLK_ESCAPE, 1);
    // True this time, unlike the first press: the open menu takes the key itself, so it does not
    // go on to the game-action layer.
    EXPECT_TRUE(state.receive(again));
    EXPECT_FALSE(state.isPauseMenuShown());
    EXPECT_TRUE(GameInput::instance().isPauseMenuHidden());

    pauseMenu.show();
    state.update(0.016f);
    state.render();
    clickAt(state, buttonMiddle(*pauseMenu.getWindow(), "Leave Editor"));
    // The click changes only what nextState() answers; the session stays current until the
    // client's frame acts on it.
    EXPECT_EQ(state.nextState(), int(ClientStateId::MainMenu));
    client.frame(0.016f);
    EXPECT_EQ(client.getState()->stateId(), int(ClientStateId::MainMenu));
    EXPECT_EQ(client.getSession(), nullptr);
    // Leaving the session must not let the layer go on believing that a pause menu is open.
    EXPECT_TRUE(GameInput::instance().isPauseMenuHidden());
}

TEST(ClientSessionState, TheMainMenusCreditsAndExitGameButtons)
{
    Client& client = testClient();
    const SessionStateScope scope(client);
    client.switchState(int(ClientStateId::MainMenu));
    auto& mainMenu = dynamic_cast<ClientMainMenuState&>(*client.getState());
    const MainWindow& window = *mainMenu.getMenu()->getMainWindow();
    // No frame follows this click, so the same menu and window are still there for the second
    // button although the credits are already requested.
    clickAt(mainMenu, buttonMiddle(window, "Credits"));
    EXPECT_EQ(mainMenu.nextState(), int(ClientStateId::Credits));

    // The test program never runs the client's loop, which would now end;
    // the real window's test sees the log line and the end.
    clickAt(mainMenu, buttonMiddle(window, "Exit Game"));
    EXPECT_TRUE(client.isExitRequested());
}
