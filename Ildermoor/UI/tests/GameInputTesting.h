// A stand-in for the client above the game-action layer, whose answers the
// test sets (by default: the mouse is captured in the mouse style), a layer
// with the default styles, events handed to a layer, and a guard that gives
// the process's one GameInput back as it was.
#pragma once

#include "Ildermoor/UI/Input/GameInput.h"
#include "Ildermoor/UI/Input/IGameInputHost.h"
#include "Ildermoor/UI/Input/KeyboardInputEvent.h"
#include "Ildermoor/UI/Input/MouseInputEvent.h"

using GameInputStyle = GameInput::ControlStyle;

struct StandInGameInputHost final : IGameInputHost
{
    bool focus = true;
    bool sessionCurrent = true;
    bool pauseMenuHidden = true;
    bool chatTyping = false;
    int playerStateKind = flying;
    bool cameraTurnedByMouse = false;
    bool brushShowing = true;

    bool hasInputFocus() const override { return focus; }
    bool isSessionCurrent() const override { return sessionCurrent; }
    bool isPauseMenuHidden() const override { return pauseMenuHidden; }
    bool isChatTyping() const override { return chatTyping; }
    int getPlayerStateKind() const override { return playerStateKind; }
    bool isCameraTurnedByMouse() const override { return cameraTurnedByMouse; }
    bool brushShowsMouse() const override { return brushShowing; }
};

// A layer with both default styles, the mouse style current, and no host.
inline GameInput gameInputWithDefaults()
{
    GameInput input;
    input.resetToDefaults();
    return input;
}

inline void sendGameInputKey(GameInput& input, int key, bool down)
{
    KeyboardInputEvent event(key, down ? 1 : 0);
    input.receive(event);
}

inline void sendGameInputButton(GameInput& input, int button, bool down, float x = 0.0f, float y = 0.0f)
{
    MouseInputEvent event(button, down ? 1 : 0, x, y);
    input.receive(event);
}

inline void sendGameInputMotion(GameInput& input, float x, float y, float dx = 0.0f, float dy = 0.0f,
                                float wheel = 0.0f)
{
    MouseInputEvent event(-1, -1, x, y, dx, dy, wheel);
    input.receive(event);
}

// For one scope the test may initialise and feed GameInput::instance; the
// state it had comes back at the end.
class ScopedGameInputInstance
{
public:
    ScopedGameInputInstance() : saved(GameInput::instance()) {}
    ~ScopedGameInputInstance() { GameInput::instance() = saved; }
    ScopedGameInputInstance(const ScopedGameInputInstance&) = delete;
    ScopedGameInputInstance& operator=(const ScopedGameInputInstance&) = delete;

private:
    GameInput saved;
};
