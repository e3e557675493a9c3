/*
 * Builds a client script's environment by running the common installation first and adding the
 * Client layer only if the script is still valid.
 */
#include "ClientScriptAPI.h"

#include "ClientScriptFunctions.h"
#include "Script.h"
#include "ScriptAPIContents.h"

ClientScriptAPI& ClientScriptAPI::shared()
{
    static ClientScriptAPI api;
    return api;
}

void ClientScriptAPI::registerTo(Script& script)
{
    CommonScriptAPI::registerTo(script);
    if (!script.valid)
        return;
    ScriptAPIContents::of(ScriptAPILayer::Client).install(script, Scripting::clientFunctions());
}
