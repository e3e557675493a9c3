// How the client builds its top-level states by number (ClientStateId: 1
// session, 2 main menu, 3 ship viewer, 4 credits). Each state's unit installs
// the maker of its number with a ClientStateRegistrar; a maker receives the
// client and the state about to be replaced (which the session reads its
// start option from) and returns the new state.
//
// Errors: installing for a number outside 1 to 4 throws
// std::invalid_argument; making a state of a number without a maker throws
// std::runtime_error "State <number> unknown". Threads: the main thread only
// (registrars run before main).
#pragma once

#include <functional>
#include <memory>
#include <utility>

class Client;
class ClientState;

class ClientStateMakers
{
public:
    using Maker = std::function<std::unique_ptr<ClientState>(Client& client, ClientState* current)>;

    // Makes the maker (an empty one for none) the one of the number; returns
    // the one it replaces.
    static Maker install(int stateId, Maker maker);
    static std::unique_ptr<ClientState> make(int stateId, Client& client, ClientState* current);
};

// Installs a maker when the program starts.
class ClientStateRegistrar
{
public:
    ClientStateRegistrar(int stateId, ClientStateMakers::Maker maker)
    {
        ClientStateMakers::install(stateId, std::move(maker));
    }
};
