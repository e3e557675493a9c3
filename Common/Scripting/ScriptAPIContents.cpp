/*
 * Collects bound types and function lists per API layer and pours them into a script. Registrars
 * reach a layer through of and fill its two maps; install later walks them, types first, then the
 * caller's own functions, then the registered lists. The script's valid flag links these steps:
 * once it is false, the rest is skipped and false travels up to the caller.
 */
#include "ScriptAPIContents.h"

#include "NativeFunction.h"
#include "Script.h"
#include "ScriptTypeInfo.h"

#include <stdexcept>

ScriptAPIContents& ScriptAPIContents::of(ScriptAPILayer layer)
{
    // Function-local statics, because registrars in other files run in no fixed order: the first
    // call builds all three layers, whichever one it asks for.
    static ScriptAPIContents defaultLayer;
    static ScriptAPIContents commonLayer;
    static ScriptAPIContents clientLayer;
    switch (layer)
    {
    case ScriptAPILayer::Default:
        return defaultLayer;
    case ScriptAPILayer::Common:
        return commonLayer;
    case ScriptAPILayer::Client:
        break;
    }
    return clientLayer;
}

void ScriptAPIContents::addType(int rank, TypeAccessor type)
{
    // emplace on a multimap places an equal key behind those already there, which keeps equal
    // ranks in registration order.
    types.emplace(rank, type);
}

void ScriptAPIContents::addFunctionList(int rank, const std::vector<luaL_Reg>& functions)
{
    functionLists.emplace(rank, &functions);
}

bool ScriptAPIContents::installTypes(Script& script) const
{
    for (const auto& [rank, type] : types)
    {
        const ScriptTypeInfo* info = type();
        if (info == nullptr)
            throw std::invalid_argument("Type is not registered");
        info->registerTo(script.luaState);
        if (!script.valid)
            return false;
    }
    return script.valid;
}

bool ScriptAPIContents::install(Script& script, const std::vector<luaL_Reg>& ownFunctions) const
{
    if (!installTypes(script))
        return false;
    Scripting::setGlobalFunctions(script.luaState, ownFunctions);
    // setGlobalFunctions gives no result here, so the flag is read again before the lists start.
    return script.valid && installFunctionLists(script);
}

bool ScriptAPIContents::installFunctionLists(Script& script) const
{
    for (const auto& [rank, functions] : functionLists)
    {
        Scripting::setGlobalFunctions(script.luaState, *functions);
        if (!script.valid)
            return false;
    }
    return script.valid;
}

std::vector<ScriptAPIContents::ListedType> ScriptAPIContents::listTypes() const
{
    std::vector<ListedType> listed;
    for (const auto& [rank, type] : types)
        listed.push_back({rank, type()});
    return listed;
}

std::vector<ScriptAPIContents::ListedFunctions> ScriptAPIContents::listFunctionLists() const
{
    std::vector<ListedFunctions> listed;
    for (const auto& [rank, functions] : functionLists)
        listed.push_back({rank, functions});
    return listed;
}
