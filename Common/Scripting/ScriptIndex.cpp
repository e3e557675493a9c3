/*
 * Finds the Script behind a lua_State through one locked map. getScript tries the given state
 * first and then, for a coroutine, the main thread of the same Lua universe, taking the lock anew
 * for each lookup.
 */
#include "ScriptIndex.h"

#include "Utilities/TrackedMutex.h"

#include <lua.hpp>

namespace
{

lua_State* mainThreadOf(lua_State* state)
{
    // Coroutines share the registry, so this slot gives the same main thread from any of them. The
    // pop restores the stack; the registry still holds the thread, so the pointer stays usable.
    lua_rawgeti(state, LUA_REGISTRYINDEX, LUA_RIDX_MAINTHREAD);
    lua_State* mainThread = lua_tothread(state, -1);
    lua_pop(state, 1);
    return mainThread;
}

} // namespace

ScriptIndex& ScriptIndex::instance()
{
    static ScriptIndex index;
    return index;
}

Script* ScriptIndex::getScript(lua_State* state)
{
    ScriptIndex& index = instance();
    if (Script* script = index.find(state))
        return script;
    // Only main threads are entered; a coroutine runs on a state of its own.
    lua_State* mainThread = mainThreadOf(state);
    // If the state is itself the main thread, the lookup above has already failed for it.
    if (mainThread == nullptr || mainThread == state)
        return nullptr;
    return index.find(mainThread);
}

void ScriptIndex::add(Script* script, lua_State* state)
{
    TrackedMutex lock(m, TRACKED_LOCK_SITE, "m");
    scripts[state] = script;
}

void ScriptIndex::remove(lua_State* state)
{
    TrackedMutex lock(m, TRACKED_LOCK_SITE, "m");
    scripts.erase(state);
}

Script* ScriptIndex::find(lua_State* state)
{
    TrackedMutex lock(m, TRACKED_LOCK_SITE, "m");
    auto entry = scripts.find(state);
    return entry == scripts.end() ? nullptr : entry->second;
}
