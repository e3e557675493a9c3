// The client's game session, in its least form: it keeps what it was started
// with and has no scene, no player and no HUD yet, so it draws nothing,
// handles no input event and its update changes nothing. The session state
// owns it and drives it every frame (update with the pause flag, render,
// receive, notifyResolutionChanged).
//
// Threads: the main thread only.
#pragma once

#include "Ildermoor/UI/Input/IInputEventReceiver.h"

#include <string>

class Client;
class ClientScene;

class Session : public IInputEventReceiver
{
public:
    // The client is not owned.
    Session(Client& client, bool buildStation, const std::string& playerName);
    virtual ~Session();
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    // No event is handled: false.
    bool receive(InputEvent& event) override;
    bool onKeyboard(KeyboardInputEvent& event) override;
    bool onMouse(MouseInputEvent& event) override;
    bool onText(TextInputEvent& event) override;

    // Seconds since the previous update; paused while the pause menu shows.
    void update(float dt, bool paused);
    void render();
    void notifyResolutionChanged();

    Client* getClient() const { return client; }
    // Null: the session has no scene.
    ClientScene* getScene() const { return nullptr; }
    bool buildsStation() const { return buildStation; }
    const std::string& getPlayerName() const { return playerName; }

private:
    Client* client = nullptr;
    bool buildStation = false;
    std::string playerName;
};
