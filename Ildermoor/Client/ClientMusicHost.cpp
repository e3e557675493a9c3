#include "ClientMusicHost.h"

#include "Client.h"
#include "ClientState.h"
#include "Ildermoor/Settings/UserSettings.h"

int ClientMusicHost::getStateId() const
{
    return client.getState()->stateId();
}

double ClientMusicHost::getSilenceDuration() const
{
    return client.getSettings()->silenceDuration;
}
