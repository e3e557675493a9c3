// The client's answers to the game-action layer (IGameInputHost): the input
// focus of the client window. Until the client runs game sessions it answers
// that none is current: the pause menu hidden, no chat typing, no player
// state, the camera not turned, and a brush, were there one, showing the
// mouse.
//
// The window is not owned; the client deletes this host before its window.
// Threads: the main thread only.
#pragma once

#include "Ildermoor/UI/Input/IGameInputHost.h"

struct SDL_Window;

class ClientGameInputHost final : public IGameInputHost
{
public:
    explicit ClientGameInputHost(SDL_Window* window) : window(window) {}

    bool hasInputFocus() const override;
    bool isSessionCurrent() const override { return false; }
    bool isPauseMenuHidden() const override { return true; }
    bool isChatTyping() const override { return false; }
    int getPlayerStateKind() const override { return noPlayerState; }
    bool isCameraTurnedByMouse() const override { return false; }
    bool brushShowsMouse() const override { return true; }

private:
    SDL_Window* window;
};
