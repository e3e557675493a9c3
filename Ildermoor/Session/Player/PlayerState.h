// A mode of the local player: flying (PlayerFlyingState) or building
// (PlayerBuildingState). A state owns the camera through which the session is
// seen, polls the game actions every frame, draws its own passes around the
// scene and names the mode it wants next; the ClientPlayer creates and
// deletes the states and carries the camera over from one to the next.
//
// The kinds (nextState, getKind): 0 stay (only from nextState), 1 flying,
// 2 building.
//
// Input: receive dispatches the event to onKeyboard, onMouse or onText, each
// false (not handled) unless a state handles it.
//
// Threads: the main thread only.
#pragma once

#include "Ildermoor/UI/Input/IInputEventReceiver.h"

#include <memory>

class Client;
class ClientPlayer;
class GameCamera;
class Session;

class PlayerState : public IInputEventReceiver
{
public:
    static constexpr int stay = 0;
    static constexpr int flying = 1;
    static constexpr int building = 2;

    // The far plane of every state's camera, in world units.
    static constexpr float farPlane = 25000.0f;

    // Keeps the player, its client and its session; a default camera whose
    // aspect ratio is that of the current render target (when a Rendering
    // is reachable) and whose far plane is farPlane.
    explicit PlayerState(ClientPlayer& player);
    PlayerState(const PlayerState&) = delete;
    PlayerState& operator=(const PlayerState&) = delete;

    bool receive(InputEvent& event) override;
    bool onKeyboard(KeyboardInputEvent& event) override;
    bool onMouse(MouseInputEvent& event) override;
    bool onText(TextInputEvent& event) override;

    // Deletes the camera.
    virtual ~PlayerState();

    // Once, when the state becomes current.
    virtual void enter() {}
    // The mode's work of a frame (seconds).
    virtual void update(float /*dt*/) {}
    // The mode's UI work of a frame; skipped while the pause menu is shown.
    virtual void updateUI() {}
    // Right after the scene's plans, turrets and particles.
    virtual void renderAfterScene() {}
    // Right after the sky, before the scene.
    virtual void renderBeforeScene() {}
    // Together with the HUD, while the HUD is shown.
    virtual void renderOverlay() {}
    // The kind to switch to; stay keeps the state.
    virtual int nextState() = 0;
    virtual int getKind() const = 0;
    // Asks the state to end.
    virtual void requestLeave() {}
    // Polls the game actions; called from update.
    virtual void handleInput() {}

    GameCamera& getCamera() const { return *camera; }

protected:
    ClientPlayer& player;
    Client& client;
    Session& session;
    std::unique_ptr<GameCamera> camera;
    // The building state ends when it is set.
    bool leave = false;
};
