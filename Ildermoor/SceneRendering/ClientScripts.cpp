#include "ClientScripts.h"

#include "Scripting/ClientScriptAPI.h"
#include "Scripting/Script.h"
#include "Scripting/TracedError.h"
#include "Utilities/Format.h"
#include "Utilities/Logger.h"

namespace cp
{

ClientScripts::ClientScripts(Entity* owner) : Scripts(owner)
{
}

BaseComponent* ClientScripts::clone() const
{
    auto* copy = new ClientScripts();
    copy->scriptPaths = scriptPaths;
    copy->values = values;
    return copy;
}

ScriptAPI& ClientScripts::getScriptAPI()
{
    return ClientScriptAPI::shared();
}

bool ClientScripts::hasUpdateFunction(Script* script)
{
    return script->hasFunction("updateClient") || Scripts::hasUpdateFunction(script);
}

void ClientScripts::updateScript(Script* script, float timeStep)
{
    Scripts::updateScript(script, timeStep);
    if (!script->valid || script->terminated || !script->hasFunction("updateClient"))
        return;
    try
    {
        script->call<std::vector<ScriptValue>>("updateClient", timeStep);
    }
    catch (const Scripting::traced_error& error)
    {
        // Results that cannot be converted are the script's error, as for "update".
        script->onError(ut::format("could not execute function 'updateClient' in '%s':\n%s", quotedPath(script->path),
                                   error.what()));
    }
}

void ClientScripts::secureScripts()
{
}

} // namespace cp
