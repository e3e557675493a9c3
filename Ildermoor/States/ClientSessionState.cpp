#include "ClientSessionState.h"

#include "ClientMainMenuState.h"
#include "SessionInputRouting.h"

#include "Ildermoor/Client/Client.h"
#include "Ildermoor/Client/ClientStateId.h"
#include "Ildermoor/Client/ClientStateMakers.h"
#include "Ildermoor/Menus/PauseMenu.h"
#include "Ildermoor/Session/Session.h"
#include "Ildermoor/Settings/UserSettings.h"
#include "Ildermoor/UI/Input/GameInput.h"

ClientSessionState::ClientSessionState(Client* client, bool buildStation, const std::string& playerName)
    : ClientState(client), playerName(playerName)
{
    client->showLoadingText("Starting Editor ...");
    pauseMenu = std::make_unique<PauseMenu>(this);
    pauseMenu->reset();
    session = std::make_unique<Session>(*client, buildStation, playerName);
}

ClientSessionState::~ClientSessionState()
{
    pauseMenu.reset();
    session.reset();
}

bool ClientSessionState::receive(InputEvent& event)
{
    return routeSessionInput(event, *pauseMenu, *session, GameInput::instance());
}

void ClientSessionState::update(float timeStep)
{
    session->update(timeStep, isPauseMenuShown());
    if (isPauseMenuShown())
        pauseMenu->update();
}

void ClientSessionState::render()
{
    session->render();
    if (isPauseMenuShown())
        pauseMenu->renderOverlay();
}

void ClientSessionState::onResolutionChanged()
{
    session->notifyResolutionChanged();
}

int ClientSessionState::nextState()
{
    return int(leaveRequested ? ClientStateId::MainMenu : ClientStateId::Session);
}

int ClientSessionState::stateId()
{
    return int(ClientStateId::Session);
}

bool ClientSessionState::isPauseMenuShown() const
{
    return !pauseMenu->hidden;
}

namespace
{

// The main menu's choice of ship or station, when the state being left is
// the main menu; a ship otherwise.
bool sessionBuildsStation(ClientState* current)
{
    const auto* mainMenu = dynamic_cast<const ClientMainMenuState*>(current);
    return mainMenu != nullptr && mainMenu->getBuildStation();
}

const ClientStateRegistrar clientSessionStateMaker(int(ClientStateId::Session),
                                                   [](Client& client, ClientState* current)
                                                   {
                                                       return std::make_unique<ClientSessionState>(
                                                           &client, sessionBuildsStation(current),
                                                           client.getSettings()->playerName);
                                                   });

} // namespace
