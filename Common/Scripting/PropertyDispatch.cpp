/*
 * Looks a key up in an object's metatable and passes a key the type does not know on to its base
 * type. Reads and writes mirror each other: the base type's getter or setter hook is tried when
 * there is one, and a key that finds no taker ends in refuseKey, which does not return. The object
 * and the key stay at positions 1 and 2, where the hook reads them again.
 */
#include "PropertyDispatch.h"

#include "ScriptErrors.h"

#include <exception>
#include <functional>
#include <lua.hpp>
#include <string>

namespace Scripting
{

namespace
{

const std::string notReadable = "property not found or not readable";
const std::string notWritable = "property not found or not writable";

[[noreturn]] void refuseKey(lua_State* state, const std::string& failure, const ScriptTypeInfo& info,
                            std::string_view key)
{
    throwError(state, failure + ": " + info.name + "." + std::string(key));
}

// Runs the base type's hook; its own refusal of the key is raised again
// naming the derived type, which is the one the script used.
int callBaseHook(lua_State* state, const std::function<int(lua_State*)>& hook, const std::string& failure,
                 const ScriptTypeInfo& info, std::string_view key)
{
    try
    {
        return hook(state);
    }
    catch (const std::exception& error)
    {
        // If C derives from B and B from A, A's refusal is raised again by B and then by C, so the
        // script reads "C.key".
        if (std::string_view(error.what()).find(failure) == std::string_view::npos)
            throw;
    }
    refuseKey(state, failure, info, key);
}

} // namespace

std::string_view readPropertyKey(lua_State* state)
{
    std::size_t length = 0;
    // A number key becomes a string in its own stack slot, so pushFromMetatable later looks up the
    // same text.
    const char* key = luaL_checklstring(state, 2, &length);
    return {key, length};
}

bool pushFromMetatable(lua_State* state)
{
    if (lua_getmetatable(state, 1) == 0)
        return false;
    lua_pushvalue(state, 2);
    lua_rawget(state, -2);
    if (lua_isnil(state, -1))
    {
        lua_pop(state, 2);
        return false;
    }
    lua_remove(state, -2);
    return true;
}

int readBaseProperty(lua_State* state, const ScriptTypeInfo& info, std::string_view key)
{
    if (info.base != nullptr && info.base->getter)
        return callBaseHook(state, info.base->getter, notReadable, info, key);
    refuseKey(state, notReadable, info, key);
}

int writeBaseProperty(lua_State* state, const ScriptTypeInfo& info, std::string_view key)
{
    if (info.base != nullptr && info.base->setter)
        return callBaseHook(state, info.base->setter, notWritable, info, key);
    refuseKey(state, notWritable, info, key);
}

} // namespace Scripting
