// Cost of a bound value type seen from a script: Lua loops of 10^6 steps on
// one Color object, against the same loops on a userdata whose metatable,
// "__index" and method are written directly with the Lua C API.
//
// colorRead:  x = c.red on a Color: the native-failure wrapper, the object
//             check, the key, the metatable lookup, the key's hash, the
//             property switch, lua_pushnumber.
// rawRead:    x = c.red on the plain userdata: an "__index" of luaL_checkudata,
//             lua_rawget in the metatable, a strcmp of the key and
//             lua_pushnumber, without any wrapper.
// colorToInt: x = c:toInt() on a Color: the method found through "__index",
//             then called through its wrapper with the object check.
// rawToInt:   x = c:toInt() on the plain userdata: the method found by the
//             same "__index", then luaL_checkudata and lua_pushinteger.
// Each iteration runs one loop of 10^6 steps; the loops are compiled once.
// After the rows the program prints each Color row's time over its raw row's
// (medians when run with --benchmark_repetitions).

#include "ScriptApi/ScriptColor.h"
#include "Scripting/NativeFunction.h"
#include "Scripting/ScriptTypeInfo.h"

#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstring>
#include <lua.hpp>
#include <map>
#include <string>

namespace
{

constexpr int loopSteps = 1000000;
const char* const readLoop = "local c, x = color for i = 1, 1000000 do x = c.red end return x";
const char* const methodLoop = "local c, x = color for i = 1, 1000000 do x = c:toInt() end return x";
const char* const rawMetatable = "Bench.RawColor";

Color* rawColor(lua_State* state)
{
    return *static_cast<Color**>(luaL_checkudata(state, 1, rawMetatable));
}

int rawIndex(lua_State* state)
{
    const Color* color = rawColor(state);
    lua_getmetatable(state, 1);
    lua_pushvalue(state, 2);
    lua_rawget(state, -2);
    if (!lua_isnil(state, -1))
        return 1;
    lua_pop(state, 2);
    const char* key = luaL_checklstring(state, 2, nullptr);
    if (std::strcmp(key, "red") == 0)
    {
        lua_pushnumber(state, lua_Number(float(color->r) / 255.0f));
        return 1;
    }
    return luaL_error(state, "property not found or not readable: Color.%s", key);
}

int rawToInt(lua_State* state)
{
    lua_pushinteger(state, lua_Integer(int32_t(rawColor(state)->toInt())));
    return 1;
}

int rawCollect(lua_State* state)
{
    delete *static_cast<Color**>(luaL_checkudata(state, 1, rawMetatable));
    return 0;
}

// A state with the global `color`, a plain userdata holding one Color*.
lua_State* rawState()
{
    lua_State* state = luaL_newstate();
    luaL_openlibs(state);
    const luaL_Reg functions[] = {{"__index", rawIndex}, {"__gc", rawCollect}, {"toInt", rawToInt}, {}};
    luaL_newmetatable(state, rawMetatable);
    luaL_setfuncs(state, functions, 0);
    lua_pop(state, 1);
    *static_cast<Color**>(lua_newuserdata(state, sizeof(Color*))) = new Color(0xFF804020u);
    luaL_setmetatable(state, rawMetatable);
    lua_setglobal(state, "color");
    return state;
}

// A state as scripts have it, with the global `color`, a Color object.
lua_State* colorState()
{
    lua_State* state = luaL_newstate();
    Scripting::openStandardLibraries(state);
    scriptTypeInfo<ScriptColor>()->registerTo(state);
    Scripting::setGlobalFunctions(state, colorScriptFunctions());
    luaL_dostring(state, "color = ColorInt(0xFF804020)");
    return state;
}

void runLoop(benchmark::State& state, lua_State* lua, const char* loop)
{
    if (luaL_loadstring(lua, loop) != LUA_OK)
        state.SkipWithError(lua_tostring(lua, -1));
    double last = 0;
    for (auto _ : state)
    {
        lua_pushvalue(lua, -1);
        if (Scripting::protectedCall(lua, 0, 1, 0) != LUA_OK)
        {
            state.SkipWithError(lua_tostring(lua, -1));
            break;
        }
        last += lua_tonumberx(lua, -1, nullptr);
        lua_pop(lua, 1);
    }
    benchmark::DoNotOptimize(last);
    state.SetItemsProcessed(state.iterations() * loopSteps);
    lua_close(lua);
}

void colorRead(benchmark::State& state)
{
    runLoop(state, colorState(), readLoop);
}
BENCHMARK(colorRead)->Unit(benchmark::kMillisecond);

void rawRead(benchmark::State& state)
{
    runLoop(state, rawState(), readLoop);
}
BENCHMARK(rawRead)->Unit(benchmark::kMillisecond);

void colorToInt(benchmark::State& state)
{
    runLoop(state, colorState(), methodLoop);
}
BENCHMARK(colorToInt)->Unit(benchmark::kMillisecond);

void rawToIntLoop(benchmark::State& state)
{
    runLoop(state, rawState(), methodLoop);
}
BENCHMARK(rawToIntLoop)->Name("rawToInt")->Unit(benchmark::kMillisecond);

// The console output, then "subject / baseline = r" per pair of rows.
class RatioReporter : public benchmark::ConsoleReporter
{
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs)
        {
            if (run.run_type == Run::RT_Iteration || run.aggregate_name == "median")
                times[run.run_name.function_name][run.aggregate_name] = run.GetAdjustedRealTime();
        }
        ConsoleReporter::ReportRuns(runs);
    }

    void Finalize() override
    {
        ConsoleReporter::Finalize();
        printRatio("colorRead", "rawRead");
        printRatio("colorToInt", "rawToInt");
    }

private:
    // The median when there were repetitions, else the one run.
    double timeOf(const std::string& name) const
    {
        const auto found = times.find(name);
        if (found == times.end())
            return 0.0;
        const auto median = found->second.find("median");
        return median != found->second.end() ? median->second : found->second.begin()->second;
    }

    void printRatio(const std::string& subject, const std::string& baseline) const
    {
        const double subjectTime = timeOf(subject);
        const double baselineTime = timeOf(baseline);
        if (subjectTime > 0.0 && baselineTime > 0.0)
            std::printf("%s / %s = %.2f\n", subject.c_str(), baseline.c_str(), subjectTime / baselineTime);
    }

    std::map<std::string, std::map<std::string, double>> times;
};

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
