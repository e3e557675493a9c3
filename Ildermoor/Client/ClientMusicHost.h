// The client's answers to the music selection (IMusicHost): the number of
// its current state and the user's silence length. The game session has no
// scene and no local player yet, so nothing is ever hostile.
//
// The client is not owned; it deletes this host after the music selection.
// Threads: the main thread only.
#pragma once

#include "Ildermoor/Sound/IMusicHost.h"

class Client;

class ClientMusicHost final : public IMusicHost
{
public:
    explicit ClientMusicHost(const Client& client) : client(client) {}

    int getStateId() const override;
    Scene* getReadyScene() const override { return nullptr; }
    const IFaction* getPlayerFaction() const override { return nullptr; }
    double getSilenceDuration() const override;

private:
    const Client& client;
};
