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
    const ScriptAPIContents& contents = ScriptAPIContents::of(ScriptAPILayer::Common);
    if (contents.installTypes(script))
        contents.installFunctionLists(script);
}
