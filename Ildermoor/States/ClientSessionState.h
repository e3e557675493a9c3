// Client state 1, the running game: the editor in which the player builds a
// ship, a wreckage or a station. It owns the Session and the PauseMenu,
// which starts hidden. While the pause menu is shown it alone takes input,
// the session updates paused and the menu is drawn over the session's
// picture; otherwise input goes as SessionInputRouting.h says, and "Pause
// Game" (pressed, not taken by the session) shows the menu. The menu's
// "Leave Editor" calls leave, after which the frame goes back to the main
// menu (state 2).
//
// Building it shows "Starting Editor ..." on the loading screen first, since
// a session takes a while to start.
//
// Errors: exceptions of the session pass through to the client's loop.
// Threads: the main thread only.
#pragma once

#include "Ildermoor/Client/ClientState.h"

#include <memory>
#include <string>

class PauseMenu;
class Session;

class ClientSessionState final : public ClientState
{
public:
    // The client is not owned.
    ClientSessionState(Client* client, bool buildStation, const std::string& playerName);
    // The pause menu goes first, then the session.
    ~ClientSessionState() override;

    bool receive(InputEvent& event) override;
    // The session (paused while the menu shows), then the shown menu.
    void update(float timeStep) override;
    // The session, then the shown menu over it.
    void render() override;
    // The session is told; the pause menu is not.
    void onResolutionChanged() override;
    // The main menu after leave, else this state.
    int nextState() override;
    int stateId() override;

    void leave() { leaveRequested = true; }
    bool isLeaveRequested() const { return leaveRequested; }
    bool isPauseMenuShown() const;

    Session* getSession() const { return session.get(); }
    PauseMenu* getPauseMenu() const { return pauseMenu.get(); }
    const std::string& getPlayerName() const { return playerName; }

private:
    std::unique_ptr<Session> session;
    std::string playerName;
    std::unique_ptr<PauseMenu> pauseMenu;
    bool leaveRequested = false;
};
