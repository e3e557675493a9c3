// The client's second update of a script, shared by everything on the client
// that runs scripts (entity scripts, the local player's, the sector's): after
// the common "update", a script that is valid, not terminated and defines
// "updateClient" gets that call with the time step (seconds, as a number);
// results are dropped, and a call that fails is the script's error
// ("could not execute function 'updateClient' in '<path>': ...").
//
// Threads: the thread of the script's owner.
#pragma once

class Script;

namespace client_scripts
{

// The script defines "updateClient".
bool definesClientUpdate(Script& script);
void runClientUpdate(Script& script, float timeStep);

} // namespace client_scripts
