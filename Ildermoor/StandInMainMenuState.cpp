/*
 * Draws one fixed loading text each frame and stays current for good, since the next state it
 * names is its own id, the main menu's.
 */
#include "StandInMainMenuState.h"

#include "Client.h"
#include "ClientStateId.h"

StandInMainMenuState::StandInMainMenuState(Client* client) : ClientState(client)
{
}

void StandInMainMenuState::update(float)
{
}

void StandInMainMenuState::render()
{
    client->drawLoadingText("Loading ...");
}

void StandInMainMenuState::onResolutionChanged()
{
}

int StandInMainMenuState::nextState()
{
    return stateId();
}

int StandInMainMenuState::stateId()
{
    return int(ClientStateId::MainMenu);
}
