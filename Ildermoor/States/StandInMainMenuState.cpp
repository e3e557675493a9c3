/*
 * Does no work in update and names its own id as the next state, so it never asks to be replaced.
 */
#include "StandInMainMenuState.h"

#include "Ildermoor/Client/Client.h"
#include "Ildermoor/Client/ClientStateId.h"
#include "Ildermoor/Client/ClientStateMakers.h"

#include <memory>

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

// Built during static initialisation, it ties the MainMenu id to this maker, which ignores its
// second argument.
const ClientStateRegistrar standInMainMenuMaker(int(ClientStateId::MainMenu), [](Client& client, ClientState*) {
    return std::make_unique<StandInMainMenuState>(&client);
});
