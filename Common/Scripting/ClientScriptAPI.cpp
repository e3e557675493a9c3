#include "ClientScriptAPI.h"

#include "ClientScriptFunctions.h"
#include "NativeFunction.h"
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
    if (ScriptAPIContents::of(ScriptAPILayer::Client).installTypes(script))
        Scripting::setGlobalFunctions(script.luaState, Scripting::clientFunctions());
}
