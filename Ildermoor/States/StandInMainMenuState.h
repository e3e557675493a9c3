// What runs in the main menu's place (state 2) until the main menu exists:
// it stays current and shows the plain loading text "Loading ..." every frame.
//
// Threads: the main thread only.
#pragma once

#include "Ildermoor/Client/ClientState.h"

class StandInMainMenuState final : public ClientState
{
public:
    explicit StandInMainMenuState(Client* client);

    void update(float timeStep) override;
    void render() override;
    void onResolutionChanged() override;
    int nextState() override;
    int stateId() override;
};
