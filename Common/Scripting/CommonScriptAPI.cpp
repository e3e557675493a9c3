/*
 * Installs the default environment first and the Common layer on top, leaving the layer out for an
 * invalid script.
 */
#include "CommonScriptAPI.h"

#include "Script.h"
#include "ScriptAPIContents.h"

CommonScriptAPI& CommonScriptAPI::shared()
{
    static CommonScriptAPI api;
    return api;
}

void CommonScriptAPI::registerTo(Script& script)
{
    DefaultScriptAPI::registerTo(script);
    if (!script.valid)
        return;
    ScriptAPIContents::of(ScriptAPILayer::Common).install(script);
}
