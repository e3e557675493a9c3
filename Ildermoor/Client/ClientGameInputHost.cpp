#include "ClientGameInputHost.h"

#include "Client.h"
#include "Ildermoor/States/ClientSessionState.h"

#include <SDL2/SDL_video.h>

namespace
{

const ClientSessionState* currentSessionState(const Client& client)
{
    return dynamic_cast<const ClientSessionState*>(client.getState());
}

} // namespace

bool ClientGameInputHost::hasInputFocus() const
{
    return (SDL_GetWindowFlags(window) & SDL_WINDOW_INPUT_FOCUS) != 0;
}

bool ClientGameInputHost::isSessionCurrent() const
{
    return currentSessionState(client) != nullptr;
}

bool ClientGameInputHost::isPauseMenuHidden() const
{
    const ClientSessionState* sessionState = currentSessionState(client);
    return sessionState == nullptr || !sessionState->isPauseMenuShown();
}
