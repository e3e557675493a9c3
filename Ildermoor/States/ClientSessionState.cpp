/*
 * Wraps one Session as a client state. The registrar at the end ties a maker function to the state
 * id; the maker works out whether a station is to be built and constructs the state, whose
 * constructor creates the session. From then on each call is passed to that session, which
 * therefore exists for the state's whole life.
 */
#include "ClientSessionState.h"

#include "Ildermoor/Client/Client.h"
#include "Ildermoor/Client/ClientStateId.h"
#include "Ildermoor/Client/ClientStateMakers.h"
#include "Ildermoor/Session/Session.h"
#include "Ildermoor/Settings/UserSettings.h"
#include "Ildermoor/States/ClientMainMenuState.h"
#include "Ildermoor/UI/Input/GameInput.h"
#include "Ildermoor/UI/Input/InputEvent.h"
#include "Ildermoor/UI/Input/KeyboardInputEvent.h"
#include "Ildermoor/UI/Input/MouseInputEvent.h"

namespace
{

bool isReleaseEvent(const InputEvent& event)
{
    if (const auto* key = dynamic_cast<const KeyboardInputEvent*>(&event))
        return key->state == 0;
    // A mouse event that is not a button event never counts as a release, even if its state is 0.
    if (const auto* mouse = dynamic_cast<const MouseInputEvent*>(&event))
        return mouse->isButtonEvent() && mouse->state == 0;
    return false;
}

// The main menu's choice when it asked for the session; otherwise the one
// the client was given when it started the session at once.
bool sessionBuildsStation(const Client& client, const ClientState* current)
{
    // The cast also gives null when there is no current state, so that case takes the client's
    // choice below.
    if (const auto* mainMenu = dynamic_cast<const ClientMainMenuState*>(current))
        return mainMenu->getBuildStation();
    return client.isStationChosen();
}

} // namespace

ClientSessionState::ClientSessionState(Client* client, bool buildStation) : ClientState(client)
{
    client->showLoadingText("Starting Editor ...");
    session = std::make_unique<Session>(*client, buildStation, client->getSettings()->playerName);
}

// Defined here because the header only forward-declares Session, and unique_ptr needs the complete
// type to delete it.
ClientSessionState::~ClientSessionState() = default;

bool ClientSessionState::receive(InputEvent& event)
{
    const bool handled = session->receive(event);
    if (!handled || isReleaseEvent(event))
        GameInput::instance().receive(event);
    return handled;
}

void ClientSessionState::update(float timeStep)
{
    session->update(timeStep, false);
}

void ClientSessionState::render()
{
    session->render();
}

void ClientSessionState::onResolutionChanged()
{
    session->notifyResolutionChanged();
}

int ClientSessionState::nextState()
{
    // Returning its own id means this state never asks for another one.
    return stateId();
}

int ClientSessionState::stateId()
{
    return int(ClientStateId::Session);
}

const ClientStateRegistrar
clientSessionMaker(int(ClientStateId::Session), [](Client& client, ClientState* current)
                   { return std::make_unique<ClientSessionState>(&client, sessionBuildsStation(client, current)); });
