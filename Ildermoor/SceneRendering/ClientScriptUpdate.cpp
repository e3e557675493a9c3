/*
 * Runs the optional "updateClient" hook of a script and turns a failing call into an error of that
 * script, so the caller does not see the traced_error.
 */
#include "ClientScriptUpdate.h"

#include "Scripting/Script.h"
#include "Scripting/TracedError.h"
#include "Utilities/Format.h"
#include "Utilities/Logger.h"

#include <vector>

namespace client_scripts
{

bool definesClientUpdate(Script& script)
{
    return script.hasFunction("updateClient");
}

void runClientUpdate(Script& script, float timeStep)
{
    // The flags come first, so a script ended by the "update" just before is not even searched for
    // the function.
    if (!script.valid || script.terminated || !definesClientUpdate(script))
        return;
    try
    {
        script.call<std::vector<ScriptValue>>("updateClient", timeStep);
    }
    catch (const Scripting::traced_error& error)
    {
        // Results that cannot be converted are the script's error, as for "update".
        script.onError(ut::format("could not execute function 'updateClient' in '%s':\n%s", quotedPath(script.path),
                                  error.what()));
    }
}

} // namespace client_scripts
