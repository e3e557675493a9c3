// Cost of bound value types seen from a script: Lua loops of 10^6 steps on
// one Color object, against the same loops on a userdata whose metatable,
// "__index" and method are written directly with the Lua C API; and loops on
// vec3 objects against the same loops on plain Lua numbers.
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
// vectorAdd:  v = v + w on two vec3 objects: the wrapper, the object check,
//             the right operand read as a script value and cast, the sum and
//             a new vec3 object pushed (later collected) in every step.
// plainAdd:   the same sum on three local numbers per vector,
//             x, y, z = x + a, y + b, z + c, as a script without vectors does.
// vectorRead: x = v.x on a vec3: as colorRead, with the vector's property.
// plainRead:  x = vx on a local number.
// randomFloat: x = r:getFloat() on a Random: the method found through
//             "__index", the wrapper, the object check, the two absent
//             arguments read as script values, one engine draw.
// mathRandom: x = math.random() from Lua's own library, the same loop.
// entityDurability: x = e.durability on an Entity handle of a ship among
//             1,000 entities of a FakeScene, in a game script of that scene:
//             as colorRead, plus the scene's lookup of the entity by index
//             (for the validity check and again for the property) and the
//             component lookup; compared with colorRead.
// Each iteration runs one loop of 10^6 steps; the loops are compiled once.
//
// The quad tree rows search 10,000 seeded random points in (-1, -1)..(1, 1),
// held by a QuadTree of depth limit 6 (leaves 1/32 wide) and by a plain
// vector, from 1,024 seeded query points taken in turn, one per iteration:
// quadTreeNearest: ScriptQuadTree::nearest without a limit.
// scanNearest:     the smallest squared distance over the vector.
// quadTreeGet:     ScriptQuadTree::get with the radius 1/32, about one leaf.
// scanGet:         Sphere::contains of every point of the vector, collecting
//                  those inside.
// After the rows the program prints each Color, vector or Random row's time over
// its baseline row's, and each scan's time over the quad tree's (medians when run
// with --benchmark_repetitions).
//
// The plan rows build a plan of 10,000 unit Hull blocks in a row along x, all
// children of the first, and read every block back by index, one plan per
// iteration:
// luaPlanBuild:    a Lua loop of BlockPlan:addBlock (eight arguments read,
//                  the block added) and then one of BlockPlan:getBlock (a
//                  snapshot pushed as a new BlockPlanBlock, its index read).
// nativePlanBuild: the same 10,000 BlockPlan::addBlock and getBlock calls
//                  made natively.
// The program prints luaPlanBuild's time over nativePlanBuild's.

#include "Components/EntityDescriptor.h"
#include "Components/EntityType.h"
#include "Components/Position.h"
#include "Components/ShipDescriptor.h"
#include "Plans/BlockPlan.h"
#include "Plans/Sphere.h"
#include "Scene/FakeScene.h"
#include "ScriptApi/ScriptBlockPlan.h"
#include "ScriptApi/ScriptBlockPlanItem.h"
#include "ScriptApi/ScriptColor.h"
#include "ScriptApi/ScriptMaterial.h"
#include "ScriptApi/ScriptMatrix.h"
#include "ScriptApi/ScriptQuadTree.h"
#include "ScriptApi/ScriptRandom.h"
#include "ScriptApi/ScriptVector.h"
#include "Scripting/CommonScriptAPI.h"
#include "Scripting/GameScript.h"
#include "Scripting/NativeFunction.h"
#include "Scripting/ScriptTypeInfo.h"
#include "Utilities/Random.h"
#include "Utilities/Seed.h"

#include "RatioReporter.h"

#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstring>
#include <limits>
#include <lua.hpp>
#include <map>
#include <string>
#include <vector>

namespace
{

constexpr int loopSteps = 1000000;
const char* const readLoop = "local c, x = color for i = 1, 1000000 do x = c.red end return x";
const char* const methodLoop = "local c, x = color for i = 1, 1000000 do x = c:toInt() end return x";
const char* const rawMetatable = "Bench.RawColor";
const char* const vectorAddLoop =
    "local v, w = vec3(0, 0, 0), vec3(1, 2, 3) for i = 1, 1000000 do v = v + w end return v.x";
const char* const plainAddLoop = "local x, y, z, a, b, c = 0, 0, 0, 1, 2, 3 "
                                 "for i = 1, 1000000 do x, y, z = x + a, y + b, z + c end return x";
const char* const vectorReadLoop = "local v, x = vec3(1, 2, 3) for i = 1, 1000000 do x = v.x end return x";
const char* const plainReadLoop = "local vx, vy, vz, x = 1, 2, 3 for i = 1, 1000000 do x = vx end return x";
const char* const randomFloatLoop = "local r, x = Random() for i = 1, 1000000 do x = r:getFloat() end return x";
const char* const durabilityLoop = "local e, x = entity for i = 1, 1000000 do x = e.durability end return x";
const char* const mathRandomLoop = "local x for i = 1, 1000000 do x = math.random() end return x";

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

// A state as scripts have it with the type vec3.
lua_State* vectorState()
{
    lua_State* state = luaL_newstate();
    Scripting::openStandardLibraries(state);
    scriptTypeInfo<vec3>()->registerTo(state);
    return state;
}

// A state as scripts have it with the type Random.
lua_State* randomState()
{
    lua_State* state = luaL_newstate();
    Scripting::openStandardLibraries(state);
    scriptTypeInfo<ScriptRandom>()->registerTo(state);
    return state;
}

// Runs the loop in the state, which stays open.
void runLoopIn(benchmark::State& state, lua_State* lua, const char* loop)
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
    lua_pop(lua, 1);
}

void runLoop(benchmark::State& state, lua_State* lua, const char* loop)
{
    runLoopIn(state, lua, loop);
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

void vectorAdd(benchmark::State& state)
{
    runLoop(state, vectorState(), vectorAddLoop);
}
BENCHMARK(vectorAdd)->Unit(benchmark::kMillisecond);

void plainAdd(benchmark::State& state)
{
    runLoop(state, vectorState(), plainAddLoop);
}
BENCHMARK(plainAdd)->Unit(benchmark::kMillisecond);

void vectorRead(benchmark::State& state)
{
    runLoop(state, vectorState(), vectorReadLoop);
}
BENCHMARK(vectorRead)->Unit(benchmark::kMillisecond);

void plainRead(benchmark::State& state)
{
    runLoop(state, vectorState(), plainReadLoop);
}
BENCHMARK(plainRead)->Unit(benchmark::kMillisecond);

void randomFloat(benchmark::State& state)
{
    runLoop(state, randomState(), randomFloatLoop);
}
BENCHMARK(randomFloat)->Unit(benchmark::kMillisecond);

void mathRandom(benchmark::State& state)
{
    runLoop(state, randomState(), mathRandomLoop);
}
BENCHMARK(mathRandom)->Unit(benchmark::kMillisecond);

// A fake scene of 999 entities with a type and a position and one ship under
// index 500, and a game script of that scene with the global `entity`, the
// ship's handle.
struct EntityBenchScene
{
    EntityBenchScene()
    {
        for (int index = 0; index < 1000; ++index)
        {
            if (index == shipIndex)
            {
                ShipDescriptor ship;
                ship.index = index;
                scene.createEntity(ship);
                continue;
            }
            EntityDescriptor plain;
            plain.index = index;
            plain.addComponent(cp::EntityType(5, nullptr));
            plain.addComponent(cp::Position());
            scene.createEntity(plain);
        }
        script.scene = &scene;
        script.initFromString("entity = Entity(500)", CommonScriptAPI::shared());
    }

    static constexpr int shipIndex = 500;
    FakeScene scene;
    GameScript script;
};

void entityDurability(benchmark::State& state)
{
    EntityBenchScene world;
    runLoopIn(state, world.script.luaState, durabilityLoop);
}
BENCHMARK(entityDurability)->Unit(benchmark::kMillisecond);

// Quad tree against a linear scan

constexpr int treePoints = 10000;
constexpr int treeDepth = 6;
constexpr float leafWidth = 2.0f / 64.0f;
constexpr size_t queryCount = 1024;

std::vector<glm::vec2> seededPoints(uint64_t seed, size_t count)
{
    Random random{Seed(seed)};
    std::vector<glm::vec2> points;
    for (size_t i = 0; i < count; ++i)
    {
        const float x = random.getFloat(-1.0f, 1.0f);
        points.emplace_back(x, random.getFloat(-1.0f, 1.0f));
    }
    return points;
}

const std::vector<glm::vec2>& benchPoints()
{
    static const std::vector<glm::vec2> points = seededPoints(10000, treePoints);
    return points;
}

const std::vector<glm::vec2>& queryPoints()
{
    static const std::vector<glm::vec2> points = seededPoints(1024, queryCount);
    return points;
}

const ScriptQuadTree& benchTree()
{
    static const ScriptQuadTree tree = []
    {
        ScriptQuadTree made(glm::vec2(-1.0f), glm::vec2(1.0f), treeDepth);
        for (const glm::vec2& point : benchPoints())
            made.insert(point, 0);
        return made;
    }();
    return tree;
}

template <typename Search> void runQueries(benchmark::State& state, Search search)
{
    size_t next = 0;
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(search(queryPoints()[next]));
        next = (next + 1) % queryCount;
    }
    state.SetItemsProcessed(state.iterations());
}

void quadTreeNearest(benchmark::State& state)
{
    const ScriptQuadTree& tree = benchTree();
    runQueries(state, [&](const glm::vec2& query) { return tree.nearest(query); });
}
BENCHMARK(quadTreeNearest);

void scanNearest(benchmark::State& state)
{
    const std::vector<glm::vec2>& points = benchPoints();
    runQueries(state,
               [&](const glm::vec2& query)
               {
                   size_t best = 0;
                   float bestDistance = std::numeric_limits<float>::infinity();
                   for (size_t i = 0; i < points.size(); ++i)
                   {
                       const glm::vec2 d = points[i] - query;
                       const float distance = d.x * d.x + d.y * d.y;
                       if (distance <= bestDistance)
                       {
                           best = i;
                           bestDistance = distance;
                       }
                   }
                   return points[best];
               });
}
BENCHMARK(scanNearest);

void quadTreeGet(benchmark::State& state)
{
    const ScriptQuadTree& tree = benchTree();
    runQueries(state, [&](const glm::vec2& query) { return tree.get(query, leafWidth).size(); });
}
BENCHMARK(quadTreeGet);

void scanGet(benchmark::State& state)
{
    const std::vector<glm::vec2>& points = benchPoints();
    runQueries(state,
               [&](const glm::vec2& query)
               {
                   const Sphere circle(glm::vec3(query, 0.0f), leafWidth);
                   std::vector<glm::vec2> found;
                   for (const glm::vec2& point : points)
                   {
                       if (circle.contains(glm::vec3(point, 0.0f)))
                           found.push_back(point);
                   }
                   return found.size();
               });
}
BENCHMARK(scanGet);

// Plans built block by block.

constexpr int planBlocks = 10000;
const char* const planBuildLoop =
    "local p, size, color, material, orientation = BlockPlan(), vec3(1, 1, 1), Color(), Material(0), Matrix() "
    "for i = 0, 9999 do p:addBlock(vec3(i, 0, 0), size, i == 0 and -1 or 0, -1, color, material, orientation, 1) end "
    "local sum = 0 for i = 0, 9999 do sum = sum + p:getBlock(i).index end return sum";

// A state as scripts have it with the types the plan loop uses.
lua_State* planState()
{
    lua_State* state = luaL_newstate();
    Scripting::openStandardLibraries(state);
    scriptTypeInfo<vec3>()->registerTo(state);
    scriptTypeInfo<ScriptColor>()->registerTo(state);
    scriptTypeInfo<ScriptMaterial>()->registerTo(state);
    scriptTypeInfo<ScriptMatrix>()->registerTo(state);
    scriptTypeInfo<ScriptBlockPlanItem>()->registerTo(state);
    scriptTypeInfo<ScriptBlockPlan>()->registerTo(state);
    return state;
}

void luaPlanBuild(benchmark::State& state)
{
    runLoop(state, planState(), planBuildLoop);
    state.SetItemsProcessed(state.iterations() * planBlocks);
}
BENCHMARK(luaPlanBuild)->Unit(benchmark::kMillisecond);

void nativePlanBuild(benchmark::State& state)
{
    const Color color;
    const Material material(0);
    const Matrix orientation;
    double last = 0;
    for (auto _ : state)
    {
        BlockPlan plan;
        for (int i = 0; i < planBlocks; ++i)
            plan.addBlock(glm::vec3(float(i), 0, 0), glm::vec3(1), i == 0 ? -1 : 0, -1, color, material, orientation,
                          1);
        int64_t sum = 0;
        for (int i = 0; i < planBlocks; ++i)
            sum += plan.getBlock(i)->index;
        last += double(sum);
    }
    benchmark::DoNotOptimize(last);
    state.SetItemsProcessed(state.iterations() * planBlocks);
}
BENCHMARK(nativePlanBuild)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    RatioReporter reporter;
    reporter.compare("colorRead", "rawRead");
    reporter.compare("colorToInt", "rawToInt");
    reporter.compare("vectorAdd", "plainAdd");
    reporter.compare("vectorRead", "plainRead");
    reporter.compare("randomFloat", "mathRandom");
    reporter.compare("entityDurability", "colorRead");
    reporter.compare("scanNearest", "quadTreeNearest");
    reporter.compare("scanGet", "quadTreeGet");
    reporter.compare("luaPlanBuild", "nativePlanBuild");
    return runWithRatios(argc, argv, reporter);
}
