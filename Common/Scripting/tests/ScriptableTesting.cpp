/*
 * Gives test scripts native functions that leave notes and add or remove scripts of their owner,
 * even while an update is running. Such a function receives only a Lua state, so ownerOf goes from
 * the state to its Script through ScriptIndex and on to the owner through terminationNotifier.
 */
#include "ScriptableTesting.h"

#include "Scripting/ArgumentChecks.h"
#include "Scripting/ScriptIndex.h"

namespace
{

Scriptable& ownerOf(lua_State* state)
{
    Script* script = ScriptIndex::getScript(state);
    // Null when the state has no script, or its notifier is unset or no Scriptable; each case ends
    // as a script error.
    auto* owner = script != nullptr ? dynamic_cast<Scriptable*>(script->terminationNotifier) : nullptr;
    if (owner == nullptr)
        Scripting::throwError(state, "script has no owner");
    return *owner;
}

int note(lua_State* state)
{
    scriptNotes().push_back(Scripting::getString(state, 1));
    return 0;
}

int removeOwnScript(lua_State* state)
{
    ownerOf(state).removeScript(Scripting::toInt(Scripting::getValue(state, 1)));
    return 0;
}

int addOwnScript(lua_State* state)
{
    ownerOf(state).addScript(Scripting::getString(state, 1), Scripting::toInt(Scripting::getValue(state, 2)));
    return 0;
}

} // namespace

std::vector<std::string>& scriptNotes()
{
    // Created on the first call, so it is ready whichever source asks first.
    static std::vector<std::string> notes;
    return notes;
}

void ScriptableTestAPI::registerTo(Script& script)
{
    TestScriptAPI::registerTo(script);
    script.registerFunction("note", note);
    script.registerFunction("removeOwnScript", removeOwnScript);
    script.registerFunction("addOwnScript", addOwnScript);
}
