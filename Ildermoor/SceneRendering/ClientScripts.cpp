#include "ClientScripts.h"

#include "ClientScriptUpdate.h"

#include "Scripting/ClientScriptAPI.h"
#include "Scripting/Script.h"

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
    return client_scripts::definesClientUpdate(*script) || Scripts::hasUpdateFunction(script);
}

void ClientScripts::updateScript(Script* script, float timeStep)
{
    Scripts::updateScript(script, timeStep);
    client_scripts::runClientUpdate(*script, timeStep);
}

void ClientScripts::secureScripts()
{
}

} // namespace cp
