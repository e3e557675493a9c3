/*
 * Lets Lua scripts manage the scripts attached to an entity and the named values kept with them.
 * The methods take the entity from position 1, copy the arguments from the stack into C++ values
 * and hand them to the entity's cp::Scripts. What they return is the number of values they pushed,
 * which Lua takes as the results. Except in removeScript, arguments are read before the test for a
 * missing component, so a wrong argument fails either way.
 */
#include "ScriptEntityScripts.h"

#include "Components/Entity.h"
#include "Components/Scripts.h"
#include "ScriptApi/ScriptEntityAccess.h"
#include "Scripting/ArgumentChecks.h"
#include "Scripting/ScriptErrors.h"

#include <climits>
#include <lua.hpp>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

namespace entityScripts
{

// What invokeFunction answers first.
enum InvokeStatus : int
{
    // Scripts compare these numbers, so they must keep their values.
    Called = 0,
    NoScripts = 1,
    NoSuchScript = 3,
    NoSuchFunction = 4,
};

cp::Scripts* scriptsOf(lua_State* state)
{
    return Scripting::checkEntity(state, 1).tryGet<cp::Scripts>();
}

// The values from the position to the top of the stack.
std::vector<ScriptValue> valuesFrom(lua_State* state, int first)
{
    std::vector<ScriptValue> values;
    // With no extra arguments the first position lies above the top, and the list stays empty.
    for (int position = first; position <= lua_gettop(state); ++position)
        values.push_back(Scripting::getValue(state, position));
    return values;
}

// Room for the values and one more, which a push may use for a moment.
void reserveStack(lua_State* state, size_t count)
{
    // Lua promises a C function few free slots, so a long result list needs this check. The first
    // test keeps int(count) + 1 from overflowing: the largest count let through, INT_MAX - 1,
    // gives INT_MAX.
    if (count >= size_t(INT_MAX) || !lua_checkstack(state, int(count) + 1))
        Scripting::throwError(state, "too many results to return: " + std::to_string(count));
}

int pushNil(lua_State* state)
{
    lua_pushnil(state);
    return 1;
}

int pushIndex(lua_State* state, int index)
{
    lua_pushinteger(state, lua_Integer(index));
    return 1;
}

int resolveScriptPath(lua_State* state)
{
    const cp::Scripts* scripts = scriptsOf(state);
    const std::string path = Scripting::getString(state, 2);
    if (scripts == nullptr)
        return pushNil(state);
    const std::string resolved = scripts->resolveScriptPath(path);
    lua_pushlstring(state, resolved.data(), resolved.size());
    return 1;
}

int invokeFunction(lua_State* state)
{
    cp::Scripts* scripts = scriptsOf(state);
    const std::string scriptName = Scripting::getString(state, 2);
    const std::string functionName = Scripting::getString(state, 3);
    const std::vector<ScriptValue> arguments = valuesFrom(state, 4);
    if (scripts == nullptr)
        return pushIndex(state, NoScripts);
    Script* script = scripts->findScript(scriptName);
    if (script == nullptr)
        return pushIndex(state, NoSuchScript);
    std::vector<ScriptValue> results;
    if (!script->tryCall(functionName, results, arguments))
        return pushIndex(state, NoSuchFunction);
    // One more than the results, for the status: 3 results ask for 4 values, and the function
    // returns 4. The status must be pushed first, because scripts read it as the first result.
    reserveStack(state, results.size() + 1);
    pushIndex(state, Called);
    for (const ScriptValue& result : results)
        Scripting::pushValue(state, result);
    return int(results.size()) + 1;
}

int addScript(lua_State* state)
{
    cp::Scripts* scripts = scriptsOf(state);
    const std::string path = Scripting::getString(state, 2);
    const std::vector<ScriptValue> values = valuesFrom(state, 3);
    if (scripts == nullptr)
        return pushNil(state);
    return pushIndex(state, scripts->addScript(path, values));
}

int addScriptOnce(lua_State* state)
{
    cp::Scripts* scripts = scriptsOf(state);
    const std::string path = Scripting::getString(state, 2);
    const std::vector<ScriptValue> values = valuesFrom(state, 3);
    if (scripts == nullptr)
        return pushNil(state);
    // A script that is found keeps running as it is; the extra values are dropped, though they
    // were read and checked.
    if (const Script* attached = scripts->findScript(path))
        return pushIndex(state, scripts->getScriptIndex(attached));
    return pushIndex(state, scripts->addScript(path, values));
}

int removeScript(lua_State* state)
{
    cp::Scripts* scripts = scriptsOf(state);
    if (scripts == nullptr)
        return 0;
    // Read after the component test, so on an entity without Scripts even a wrong argument has no
    // effect.
    const ScriptValue value = Scripting::getValue(state, 2);
    if (const auto* path = std::get_if<std::string>(&value))
        scripts->removeScriptByPath(*path);
    else if (std::holds_alternative<double>(value) || std::holds_alternative<int>(value))
        scripts->removeScript(Scripting::toInt(value));
    else
        throw std::invalid_argument("expected an int or a string for removeScript()");
    return 0;
}

int getScripts(lua_State* state)
{
    const cp::Scripts* scripts = scriptsOf(state);
    lua_newtable(state);
    if (scripts == nullptr)
        return 1;
    for (const auto& [index, path] : scripts->getScriptPaths())
    {
        lua_pushlstring(state, path.data(), path.size());
        // Stores the path under the script's own index and pops it, which brings the table back to
        // the top. Gaps in the indexes stay, so walk the table with pairs.
        lua_rawseti(state, -2, index);
    }
    return 1;
}

int getValue(lua_State* state)
{
    const cp::Scripts* scripts = scriptsOf(state);
    const std::string name = Scripting::getString(state, 2);
    if (scripts == nullptr)
        return pushNil(state);
    // The qualifier is needed throughout: a plain getValue here would name this method, not the
    // stack reader.
    Scripting::pushValue(state, scripts->getValue(name));
    return 1;
}

int setValue(lua_State* state)
{
    cp::Scripts* scripts = scriptsOf(state);
    const std::string name = Scripting::getString(state, 2);
    const ScriptValue value = Scripting::getValue(state, 3);
    if (scripts != nullptr)
        scripts->setValue(name, value);
    return 0;
}

} // namespace entityScripts
