#include "DefaultScriptAPI.h"

#include "CommonScriptFunctions.h"
#include "DefaultScriptFunctions.h"
#include "NativeFunction.h"
#include "Script.h"
#include "ScriptAPIContents.h"

void DefaultScriptAPI::registerTo(Script& script)
{
    for (const Registrar& registrar : registrars)
        registrar(script);
    Scripting::registerCommonFunctions(script);
    if (!script.valid)
        return;
    const ScriptAPIContents& contents = ScriptAPIContents::of(ScriptAPILayer::Default);
    if (!contents.installTypes(script))
        return;
    Scripting::setGlobalFunctions(script.luaState, Scripting::defaultFunctions());
    if (!script.valid)
        return;
    contents.installFunctionLists(script);
}
