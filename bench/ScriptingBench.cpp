// Cost of one call from native code into a Lua function that takes two
// numbers and returns one, through the script's call machinery against the
// same call made with the raw Lua C API on a bare state.
//
// Raw: lua_getglobal, two lua_pushnumber, lua_pcallk without a message
// handler, lua_tonumberx, lua_pop. Through the script: the typed call (valid
// check, the lock, the message handler, the pushes, the protected call, the
// result conversion), once with an int result, once with the list of all
// results in a new vector per call (call<std::vector<ScriptValue>>) and once
// into a list the caller keeps (callInto). Each prints its time as a
// multiple of the raw call's.

#include "RatioReporter.h"

#include "Scripting/Script.h"
#include "Scripting/ScriptAPI.h"

#include <benchmark/benchmark.h>
#include <lua.hpp>

namespace
{

const char* const addFunction = "function add(a, b) return a + b end";

class EmptyScriptAPI : public ScriptAPI
{
public:
    void registerTo(Script&) override {}
};

void rawLuaCall(benchmark::State& state)
{
    lua_State* lua = luaL_newstate();
    luaL_openlibs(lua);
    luaL_dostring(lua, addFunction);
    double sum = 0;
    for (auto _ : state)
    {
        lua_getglobal(lua, "add");
        lua_pushnumber(lua, 3);
        lua_pushnumber(lua, 4);
        if (lua_pcallk(lua, 2, 1, 0, 0, nullptr) == LUA_OK)
            sum += lua_tonumberx(lua, -1, nullptr);
        lua_pop(lua, 1);
    }
    benchmark::DoNotOptimize(sum);
    lua_close(lua);
}
BENCHMARK(rawLuaCall);

void scriptCallWithIntResult(benchmark::State& state)
{
    EmptyScriptAPI api;
    Script script;
    script.initFromString(addFunction, api);
    int sum = 0;
    for (auto _ : state)
        sum += script.call<int>("add", 3.0, 4.0);
    benchmark::DoNotOptimize(sum);
}
BENCHMARK(scriptCallWithIntResult);

void scriptCallWithResultList(benchmark::State& state)
{
    EmptyScriptAPI api;
    Script script;
    script.initFromString(addFunction, api);
    std::size_t count = 0;
    for (auto _ : state)
        count += script.call<std::vector<ScriptValue>>("add", 3.0, 4.0).size();
    benchmark::DoNotOptimize(count);
}
BENCHMARK(scriptCallWithResultList);

void scriptCallIntoResultList(benchmark::State& state)
{
    EmptyScriptAPI api;
    Script script;
    script.initFromString(addFunction, api);
    std::vector<ScriptValue> results;
    std::size_t count = 0;
    for (auto _ : state)
    {
        script.callInto(results, "add", 3.0, 4.0);
        count += results.size();
    }
    benchmark::DoNotOptimize(count);
}
BENCHMARK(scriptCallIntoResultList);

} // namespace

int main(int argc, char** argv)
{
    RatioReporter reporter;
    reporter.compare("scriptCallWithIntResult", "rawLuaCall");
    reporter.compare("scriptCallWithResultList", "rawLuaCall");
    reporter.compare("scriptCallIntoResultList", "rawLuaCall");
    return runWithRatios(argc, argv, reporter);
}
