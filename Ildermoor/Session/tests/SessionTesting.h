// A session on the test program's client, and the game keys that reach its
// player through the process's GameInput, as the session state hands them
// over: a key goes down at the start of a frame's input and stays down until
// it is released.
#pragma once

#include "Ildermoor/Client/tests/ClientTesting.h"
#include "Ildermoor/Session/Hud.h"
#include "Ildermoor/Session/NotificationDisplayer.h"
#include "Ildermoor/Session/Session.h"
#include "Ildermoor/UI/Input/GameInput.h"
#include "Ildermoor/UI/Input/KeyboardInputEvent.h"

#include <memory>
#include <string>
#include <vector>

class SessionOnTestClient
{
public:
    explicit SessionOnTestClient(bool buildStation = false)
        : session(std::make_unique<Session>(testClient(), buildStation, "Tester"))
    {
    }

    Session& operator*() const { return *session; }
    Session* operator->() const { return session.get(); }

    // A new frame of GameInput in which the key goes down or up.
    static void gameKey(int key, bool down)
    {
        GameInput& input = GameInput::instance();
        input.update();
        KeyboardInputEvent event(key, down ? 1 : 0);
        input.receive(event);
    }

    const std::vector<NotificationDisplayer::Notification>& notifications() const
    {
        return session->getHud()->getNotificationDisplayer()->getNotifications();
    }

    std::unique_ptr<Session> session;
};
