/*
 * Answers each question afresh from the window's flags or the client's current state and session,
 * keeping no copy, so an answer follows a state switch at once. Session questions check for a null
 * session first and then fall back to a fixed answer.
 */
#include "ClientGameInputHost.h"

#include "Client.h"
#include "Ildermoor/Building/Brushes/Brush.h"
#include "Ildermoor/Building/Brushes/MouseVisibleVisitor.h"
#include "Ildermoor/Building/PlayerBuildingState.h"
#include "Ildermoor/Session/Hud/ChatWindow.h"
#include "Ildermoor/Session/Hud/Hud.h"
#include "Ildermoor/Session/Player/ClientPlayer.h"
#include "Ildermoor/Session/Player/GameCamera.h"
#include "Ildermoor/Session/Session.h"
#include "Ildermoor/States/ClientSessionState.h"

#include <SDL2/SDL_video.h>

namespace
{

const ClientSessionState* currentSessionState(const Client& client)
{
    // The cast gives null for another kind of state and also for no state at all, so callers need
    // one null test.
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

bool ClientGameInputHost::isChatTyping() const
{
    const Session* session = client.getSession();
    return session != nullptr && session->getHud()->getChatWindow()->isOpen();
}

int ClientGameInputHost::getPlayerStateKind() const
{
    const Session* session = client.getSession();
    // Without a session there is no player to ask, so noPlayerState stands in for the kind.
    return session == nullptr ? noPlayerState : session->getPlayer()->getStateKind();
}

bool ClientGameInputHost::isCameraTurnedByMouse() const
{
    const Session* session = client.getSession();
    return session != nullptr && session->getPlayer()->getCamera()->isMouseOrbit();
}

bool ClientGameInputHost::brushShowsMouse() const
{
    const Session* session = client.getSession();
    // Null covers both no session and a player in another state; either way the mouse stays shown.
    const auto* building =
        session == nullptr ? nullptr : dynamic_cast<PlayerBuildingState*>(&session->getPlayer()->getState());
    if (building == nullptr)
        return true;
    MouseVisibleVisitor visitor;
    // Needs an active brush. The visitor's answer is read from its visible field after the visit.
    building->getActiveBrush()->accept(visitor);
    return visitor.visible;
}
