/*
 * Installs the base environment that the richer APIs extend, from the owner's registrars to the
 * Default layer.
 */
#include "DefaultScriptAPI.h"

#include "CommonScriptFunctions.h"
#include "DefaultScriptFunctions.h"
#include "Script.h"
#include "ScriptAPIContents.h"

void DefaultScriptAPI::registerTo(Script& script)
{
    for (const Registrar& registrar : registrars)
        registrar(script);
    // Needs no validity check before it, since registerFunction does nothing for an invalid
    // script.
    Scripting::registerCommonFunctions(script);
    if (!script.valid)
        return;
    ScriptAPIContents::of(ScriptAPILayer::Default).install(script, Scripting::defaultFunctions());
}
