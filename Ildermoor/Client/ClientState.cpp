/*
 * The default handlers ignore the event, so a derived state overrides just the kinds it handles.
 */
#include "ClientState.h"

ClientState::ClientState(Client* client) : client(client)
{
}

ClientState::~ClientState() = default;

bool ClientState::onKeyboard(KeyboardInputEvent&)
{
    return false;
}

bool ClientState::onMouse(MouseInputEvent&)
{
    return false;
}

bool ClientState::onText(TextInputEvent&)
{
    return false;
}
