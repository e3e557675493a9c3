/*
 * Reads the client anew on every call, so the music selection follows state and session changes
 * without being told.
 */
#include "ClientMusicHost.h"

#include "Client.h"
#include "ClientState.h"
#include "Ildermoor/Session/ClientScene.h"
#include "Ildermoor/Session/Player/ClientPlayer.h"
#include "Ildermoor/Session/Session.h"
#include "Ildermoor/Settings/UserSettings.h"

int ClientMusicHost::getStateId() const
{
    // Needs a current state, which start-up builds before the music selection.
    return client.getState()->stateId();
}

Scene* ClientMusicHost::getReadyScene() const
{
    const Session* session = client.getSession();
    // A session that is still loading gives null, just like none.
    return session != nullptr && session->isSceneReady() ? session->getScene() : nullptr;
}

const IFaction* ClientMusicHost::getPlayerFaction() const
{
    const Session* session = client.getSession();
    return session != nullptr ? session->getPlayer() : nullptr;
}

double ClientMusicHost::getSilenceDuration() const
{
    return client.getSettings()->silenceDuration;
}
