/*
 * Keeps one maker per state number in a table that install fills and make calls.
 */
#include "ClientStateMakers.h"

#include "ClientState.h"

#include <array>
#include <stdexcept>
#include <string>
#include <utility>

namespace
{

constexpr int firstClientStateId = 1;
constexpr int lastClientStateId = 4;

bool isClientStateId(int stateId)
{
    return stateId >= firstClientStateId && stateId <= lastClientStateId;
}

std::array<ClientStateMakers::Maker, lastClientStateId + 1>& clientStateMakers()
{
    // Built on first use, so install works even during static initialization. Numbers index it
    // directly: five slots for 1 to 4, with slot 0 unused.
    static std::array<ClientStateMakers::Maker, lastClientStateId + 1> makers;
    return makers;
}

} // namespace

ClientStateMakers::Maker ClientStateMakers::install(int stateId, Maker maker)
{
    if (!isClientStateId(stateId))
        throw std::invalid_argument("No client state has the number " + std::to_string(stateId));
    // Hands back the replaced maker, empty if there was none, so a caller can restore it.
    return std::exchange(clientStateMakers()[stateId], std::move(maker));
}

std::unique_ptr<ClientState> ClientStateMakers::make(int stateId, Client& client, ClientState* current)
{
    // The range test comes first because it guards the index.
    if (!isClientStateId(stateId) || !clientStateMakers()[stateId])
        throw std::runtime_error("State " + std::to_string(stateId) + " unknown");
    return clientStateMakers()[stateId](client, current);
}
