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
    // Asking the live scripts for their "secure" values, as saving does, is
    // no change of this component's own state.
    const_cast<ClientScripts*>(this)->copyScriptsTo(*copy);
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
