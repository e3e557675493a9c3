/*
 * Provides the base functions of every script in two halves: Lua wrappers that convert arguments
 * and push results, and native functions that do the work and can be called from C++ directly.
 * ScriptValue is the form in which values pass between the two. Globals set by one script are
 * visible to the others, because they live in the one Globals instance.
 */
#include "DefaultScriptFunctions.h"

#include "ArgumentChecks.h"
#include "Globals.h"
#include "Script.h"
#include "ScriptIndex.h"
#include "ScriptTypeRegistry.h"
#include "UserObject.h"
#include "Utilities/NumberDisplay.h"

namespace Scripting
{

namespace
{

int luaCopy(lua_State* state)
{
    const std::unique_ptr<UserObject> duplicate = copy(getValue(state, 1));
    // pushValue places a copy of its own into Lua; the duplicate only keeps
    // the result apart from the argument.
    pushValue(state, ScriptValue(duplicate.get()));
    return 1;
}

int luaValid(lua_State* state)
{
    lua_pushinteger(state, valid(getValue(state, 1)) ? 1 : 0);
    return 1;
}

int luaTerminate(lua_State* state)
{
    terminate(ScriptIndex::getScript(state));
    return 0;
}

int luaGetReadableValue(lua_State* state)
{
    checkArgumentCount(state, 1, "double");
    const auto [prefix, value] = getReadableValue(lua_tonumberx(state, 1, nullptr));
    lua_checkstack(state, 2);
    // The order of the pushes is the order of the results: a script receives the number first and
    // the prefix second, the reverse of the native pair.
    lua_pushnumber(state, value);
    lua_pushlstring(state, prefix.data(), prefix.size());
    return 2;
}

int luaGetGlobal(lua_State* state)
{
    pushValue(state, getGlobal(getString(state, 1)));
    return 1;
}

int luaSetGlobal(lua_State* state)
{
    const ScriptValue value = getValue(state, 2);
    setGlobal(getString(state, 1), value);
    return 0;
}

} // namespace

const std::vector<luaL_Reg>& defaultFunctions()
{
    static const std::vector<luaL_Reg> functions = {
        {"copy", luaCopy},           {"valid", luaValid},
        {"terminate", luaTerminate}, {"getReadableValue", luaGetReadableValue},
        {"getGlobal", luaGetGlobal}, {"setGlobal", luaSetGlobal},
    };
    return functions;
}

std::unique_ptr<UserObject> copy(const ScriptValue& value)
{
    const auto* object = std::get_if<UserObject*>(&value);
    // copy(5) holds no user object and copy(nil) a null one; both end here, and luaCopy pushes the
    // null result as nil.
    if (object == nullptr || *object == nullptr)
        return nullptr;
    return copyUserObject(**object);
}

bool valid(const ScriptValue& value)
{
    // nil arrives as a null object pointer and so answers false. Numbers and texts hold another
    // alternative and answer true, 0 and the empty text included.
    if (const auto* object = std::get_if<UserObject*>(&value))
        return *object != nullptr && (*object)->valid();
    return true;
}

void terminate(Script* script)
{
    if (script != nullptr)
        script->setTerminated(true);
}

std::pair<std::string, double> getReadableValue(double value)
{
    std::string prefix;
    // Has to run before the pair is built, because it fills prefix; inside the braces, evaluated
    // left to right, prefix would be copied while still empty.
    const double scaled = toSIPrefix(value, prefix);
    return {prefix, scaled};
}

ScriptValue getGlobal(const std::string& name)
{
    return Globals::instance().get(name);
}

void setGlobal(const std::string& name, const ScriptValue& value)
{
    Globals::instance().set(name, value);
}

} // namespace Scripting
