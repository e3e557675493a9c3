// The numbers of the client's top-level states, as ClientState::nextState and
// ClientState::stateId give them.
#pragma once

#include <cstdint>

enum class ClientStateId : int32_t
{
    Session = 1,
    MainMenu = 2,
    ShipViewer = 3,
    Credits = 4,
};
