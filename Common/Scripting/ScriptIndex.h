// The process-wide map from each live Lua state to the Script that owns it,
// so that a native function called from Lua, which only receives its
// lua_State*, can find its script.
//
// Thread-safe: every operation holds the index's own lock for one map
// operation and never calls out while holding it.
#pragma once

#include <map>
#include <mutex>

struct lua_State;
class Script;

class ScriptIndex
{
public:
    // Created on first use, destroyed at exit. Code that keeps scripts in
    // thread-local storage calls this before registering that storage's
    // destruction, so that the index outlives those scripts.
    static ScriptIndex& instance();

    // The script of the state; a coroutine's state finds the script of its
    // main thread. Null when the state belongs to no live script.
    static Script* getScript(lua_State* state);

    // Maps the state to the script; an existing entry for the state is replaced.
    void add(Script* script, lua_State* state);
    void remove(lua_State* state);
    Script* find(lua_State* state);

private:
    ScriptIndex() = default;

    std::mutex m;
    std::map<lua_State*, Script*> scripts;
};
