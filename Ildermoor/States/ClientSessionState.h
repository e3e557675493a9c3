// The client state of a running game session (state 1): it shows "Starting
// Editor ..." while it builds the Session (with the main-menu choice of ship
// or station and the player name of Game.playerName), runs the session's
// update and render every frame, and tells it of a new resolution. There is
// no pause menu yet, so the session is never paused.
//
// Input: every event goes to the session first; key and button releases,
// and every event the session leaves, go on to GameInput as well, so the game
// actions see each release and the mouse motion that nobody took.
//
// Threads: the main thread only.
#pragma once

#include "Ildermoor/Client/ClientState.h"

#include <memory>

class Session;

class ClientSessionState final : public ClientState
{
public:
    ClientSessionState(Client* client, bool buildStation);
    ~ClientSessionState() override;

    bool receive(InputEvent& event) override;
    void update(float timeStep) override;
    void render() override;
    void onResolutionChanged() override;
    int nextState() override;
    int stateId() override;

    Session* getSession() const { return session.get(); }

private:
    std::unique_ptr<Session> session;
};
