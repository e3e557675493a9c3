// The client's answers to the game-action layer (IGameInputHost): the input
// focus of the client window, whether the current state is the game session
// and whether that session's pause menu is hidden. The session has no chat,
// player state or camera yet: no chat typing, no player state, the camera
// not turned, and a brush, were there one, showing the mouse.
//
// Window and client are not owned; the client deletes this host before its
// window. Threads: the main thread only.
#pragma once

#include "Ildermoor/UI/Input/IGameInputHost.h"

class Client;
struct SDL_Window;

class ClientGameInputHost final : public IGameInputHost
{
public:
    ClientGameInputHost(SDL_Window* window, const Client& client) : window(window), client(client) {}

    bool hasInputFocus() const override;
    bool isSessionCurrent() const override;
    // False only while a session state shows its pause menu.
    bool isPauseMenuHidden() const override;
    bool isChatTyping() const override { return false; }
    int getPlayerStateKind() const override { return noPlayerState; }
    bool isCameraTurnedByMouse() const override { return false; }
    bool brushShowsMouse() const override { return true; }

private:
    SDL_Window* window;
    const Client& client;
};
