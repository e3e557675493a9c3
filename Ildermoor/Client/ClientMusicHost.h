// The client's answers to the music selection (IMusicHost): the number of
// its current state, the running session's scene once it is ready and its
// local player, and the user's silence length.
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
    Scene* getReadyScene() const override;
    const IFaction* getPlayerFaction() const override;
    double getSilenceDuration() const override;

private:
    const Client& client;
};
