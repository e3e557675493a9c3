/*
 * Goes from the session to its player and on to the player's state, giving null where a step
 * fails; a null session is accepted.
 */
#include "CurrentBuildingState.h"

#include "Ildermoor/Building/PlayerBuildingState.h"
#include "Ildermoor/Session/Player/ClientPlayer.h"
#include "Ildermoor/Session/Session.h"

PlayerBuildingState* currentBuildingState(const Session* session)
{
    ClientPlayer* player = session != nullptr ? session->getPlayer() : nullptr;
    if (player == nullptr || player->getStateKind() != PlayerState::building)
        return nullptr;
    return dynamic_cast<PlayerBuildingState*>(&player->getState());
}
