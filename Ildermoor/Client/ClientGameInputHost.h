// The client's answers to the game-action layer (IGameInputHost): the input
// focus of the client window and the running game session. Outside a
// session: none current, no chat typing, no player state, the camera not
// turned. In one: whether its pause menu is hidden, the chat window's input
// line, the player's state kind and whether its camera orbits with the
// mouse. In building mode the active brush decides whether the mouse stays
// shown (MouseVisibleVisitor); outside it, it does.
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
    bool isChatTyping() const override;
    int getPlayerStateKind() const override;
    bool isCameraTurnedByMouse() const override;
    bool brushShowsMouse() const override;

private:
    SDL_Window* window;
    const Client& client;
};
