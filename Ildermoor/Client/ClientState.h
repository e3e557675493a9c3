// The base of the client's top-level states (session, main menu, ship viewer,
// credits), of which the client runs one at a time. It receives the frame's
// input events by double dispatch (a handler it does not override answers
// false: not handled), is updated and rendered every frame, hears of a new
// resolution, and names the state that should run next: its own stateId to
// stay (ClientStateId numbers).
//
// The client owns its current state and deletes it right after building its
// successor. Threads: the main thread only.
#pragma once

#include "Ildermoor/UI/Input/IInputEventReceiver.h"

class Client;

class ClientState : public IInputEventReceiver
{
public:
    explicit ClientState(Client* client);
    virtual ~ClientState();
    ClientState(const ClientState&) = delete;
    ClientState& operator=(const ClientState&) = delete;

    bool onKeyboard(KeyboardInputEvent& event) override;
    bool onMouse(MouseInputEvent& event) override;
    bool onText(TextInputEvent& event) override;

    // Seconds since the previous update.
    virtual void update(float timeStep) = 0;
    virtual void render() = 0;
    virtual void onResolutionChanged() = 0;
    virtual int nextState() = 0;
    virtual int stateId() = 0;

    Client* getClient() const { return client; }

protected:
    // Not owned.
    Client* client;
};
