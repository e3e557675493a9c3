/*
 * Binds small test classes to Lua and supplies test functions that scripts can call. Static
 * objects fill a descriptor per type while the program starts, and registerTestTypes later applies
 * these descriptors to a Lua state. A script's method call or property access then arrives in one
 * of the native functions, which finds the object at stack position 1 and returns the number of
 * results it pushed. Objects here are built from top to bottom, so a descriptor stands above the
 * registrars that refer to it.
 */
#include "TestTypes.h"

#include "Scripting/ArgumentChecks.h"
#include "Scripting/NativeFunction.h"
#include "Scripting/Script.h"
#include "Scripting/ScriptAPIContents.h"
#include "Scripting/ScriptConstructorRegistrar.h"
#include "Scripting/ScriptGetterRegistrar.h"
#include "Scripting/ScriptMethodRegistrar.h"
#include "Scripting/UserObjectMaker.h"
#include "Scripting/UserObjectStorage.h"

#include <lua.hpp>

using namespace Scripting;

namespace
{

// An entry with a null name ends a luaL_Reg list, so it is registered after a type's other
// methods.
const luaL_Reg endMark = {nullptr, nullptr};

// Probe

ScriptTypeInfo probeInfo("Probe", "Vantrel.ScriptProbe", sizeof(Probe), {"", constructUserObject<Probe>},
                         {"", collectUserObject<Probe>});
UserObjectMaker<Probe> probeMaker;

int newProbe(lua_State* state)
{
    // Probe(3) calls the type table, which Lua passes as argument 1, so the value is argument 2.
    const int value = toInt(getValue(state, 2));
    // The placement decides the statistics: an object made by a script raises luaAllocations, a
    // copy pushed from C++ does not.
    pushUserObject(state, std::make_unique<Probe>(value), probeInfo, PlacedBy::luaConstructor);
    return 1;
}

int probeGetValue(lua_State* state)
{
    lua_pushinteger(state, checkUserObject<Probe>(state, 1)->value);
    return 1;
}

int probeSetValue(lua_State* state)
{
    checkUserObject<Probe>(state, 1)->value = toInt(getValue(state, 2));
    return 0;
}

ScriptConstructorRegistrar probeConstructor(probeInfo, {"", newProbe});
ScriptMethodRegistrar probeGetter(probeInfo, {"getValue", probeGetValue});
ScriptMethodRegistrar probeSetter(probeInfo, {"setValue", probeSetValue});
ScriptMethodRegistrar probeEnd(probeInfo, endMark);

// FragileProbe

ScriptTypeInfo fragileInfo("FragileProbe", "Vantrel.ScriptFragileProbe", sizeof(FragileProbe),
                           {"", constructUserObject<FragileProbe>}, {"", collectUserObject<FragileProbe>});
UserObjectMaker<FragileProbe> fragileMaker;
ScriptMethodRegistrar fragileEnd(fragileInfo, endMark);

// Line

ScriptTypeInfo lineInfo("Line", "Vantrel.Line", sizeof(Line), {"", constructUserObject<Line>},
                        {"", collectUserObject<Line>});
UserObjectMaker<Line> lineMaker;
ScriptMethodRegistrar lineEnd(lineInfo, endMark);

// Unmakeable

ScriptTypeInfo unmakeableInfo("Unmakeable", "Vantrel.ScriptUnmakeable", sizeof(Unmakeable),
                              {"", constructUserObject<Unmakeable>}, {"", collectUserObject<Unmakeable>});
UserObjectMaker<Unmakeable> unmakeableMaker;
ScriptMethodRegistrar unmakeableEnd(unmakeableInfo, endMark);

// IArmed and Turret: a base type's properties reached through its getter hook.

// Looks the key up among the methods in the object's metatable; pushes it when found.
bool pushMethod(lua_State* state)
{
    // Expects the object at 1 and the key at 2. The lookup below is raw, so a missing method
    // cannot set off another __index call.
    lua_getmetatable(state, 1);
    lua_pushvalue(state, 2);
    lua_rawget(state, -2);
    if (!lua_isnil(state, -1))
        return true;
    // Takes off the nil and the metatable, so that the property code meets the stack as it was.
    lua_pop(state, 2);
    return false;
}

// Takes the address of armedInfo, which is constructed further down, so nothing may be read
// through the base pointer during this construction.
ScriptTypeInfo turretInfo("Turret", "Vantrel.ScriptTurret", sizeof(TurretProbe), scriptTypeInfo<ArmedProbe>(),
                          {"", constructUserObject<TurretProbe>}, {"", collectUserObject<TurretProbe>});
UserObjectMaker<TurretProbe> turretMaker;

int armedFire(lua_State* state)
{
    lua_pushinteger(state, checkUserObject<ArmedProbe>(state, 1)->range);
    return 1;
}

// Holds no method lookup, because a derived type reaches it through base->getter after its own
// lookup has failed; armedIndex adds the lookup for IArmed itself.
int armedProperty(lua_State* state)
{
    ArmedProbe* armed = checkUserObject<ArmedProbe>(state, 1);
    const std::string key = getString(state, 2);
    if (key == "range")
    {
        lua_pushinteger(state, armed->range);
        return 1;
    }
    throwError(state, "property not found or not readable: IArmed." + key);
}

int armedIndex(lua_State* state)
{
    return pushMethod(state) ? 1 : armedProperty(state);
}

int turretTurn(lua_State* state)
{
    checkUserObject<TurretProbe>(state, 1)->size += 1;
    return 0;
}

// Tries methods, then its own property, then the base. On a new turret, turn is found in the
// metatable, size gives 3, range falls through to armedProperty and gives 7, and an unknown key
// ends in the error there, which names IArmed.
int turretIndex(lua_State* state)
{
    if (pushMethod(state))
        return 1;
    TurretProbe* turret = checkUserObject<TurretProbe>(state, 1);
    if (getString(state, 2) == "size")
    {
        lua_pushinteger(state, turret->size);
        return 1;
    }
    return turretInfo.base->getter(state);
}

ScriptMethodRegistrar turretTurnMethod(turretInfo, {"turn", turretTurn});
ScriptGetterRegistrar turretGetter(turretInfo, {"__index", turretIndex}, turretIndex);
ScriptMethodRegistrar turretEnd(turretInfo, endMark);

// Defined after its derived type on purpose: a base may be built later.
ScriptTypeInfo armedInfo("IArmed", "Vantrel.ScriptArmed", sizeof(ArmedProbe), {"", nullptr},
                         {"", collectUserObject<ArmedProbe>});
ScriptMethodRegistrar armedFireMethod(armedInfo, {"fire", armedFire});
ScriptGetterRegistrar armedGetter(armedInfo, {"__index", armedIndex}, armedProperty);
ScriptMethodRegistrar armedEnd(armedInfo, endMark);

// ProbeKind

ScriptTypeInfo probeKindInfo("ProbeKind", "Vantrel.ScriptProbeKind", 1);

// An unknown name raises an error instead of giving nil, so a misspelt enum value does not pass
// unnoticed.
int probeKindIndex(lua_State* state)
{
    const std::string key = getString(state, 2);
    if (key == "Small" || key == "Large")
    {
        lua_pushinteger(state, key == "Small" ? 1 : 2);
        return 1;
    }
    throwError(state, "Enum value doesn't exist: ProbeKind." + key);
}

ScriptMethodRegistrar probeKindIndexMethod(probeKindInfo, {"__index", probeKindIndex});
ScriptMethodRegistrar probeKindEnd(probeKindInfo, endMark);

// What the script APIs install of the test types.
ScriptAPITypeRegistrar<Probe> probeInScripts(ScriptAPILayer::Default, 1);
ScriptAPITypeRegistrar<FragileProbe> fragileInScripts(ScriptAPILayer::Default, 2);
ScriptAPITypeRegistrar<TurretProbe> turretInGameScripts(ScriptAPILayer::Common, 1);
ScriptAPITypeRegistrar<Line> lineInClientScripts(ScriptAPILayer::Client, 1);

// Test functions

int fail(lua_State* state)
{
    throwError(state, getString(state, 1));
}

int failPlain(lua_State* state)
{
    throw std::runtime_error(getString(state, 1));
}

int makeProbe(lua_State* state)
{
    // The local object dies on return, which works because pushValue places a copy in Lua.
    Probe probe(toInt(getValue(state, 1)));
    pushValue(state, ScriptValue(static_cast<UserObject*>(&probe)));
    return 1;
}

} // namespace

// Only takes an address, so the static objects above can call such a function before the
// descriptor is constructed.
template <> ScriptTypeInfo* scriptTypeInfo<Probe>()
{
    return &probeInfo;
}

template <> ScriptTypeInfo* scriptTypeInfo<FragileProbe>()
{
    return &fragileInfo;
}

template <> ScriptTypeInfo* scriptTypeInfo<Line>()
{
    return &lineInfo;
}

template <> ScriptTypeInfo* scriptTypeInfo<Unmakeable>()
{
    return &unmakeableInfo;
}

template <> ScriptTypeInfo* scriptTypeInfo<ArmedProbe>()
{
    return &armedInfo;
}

template <> ScriptTypeInfo* scriptTypeInfo<TurretProbe>()
{
    return &turretInfo;
}

void registerTestTypes(lua_State* state)
{
    // armedInfo is absent from the list: scripts meet IArmed only as the base of Turret.
    for (ScriptTypeInfo* info : {&probeInfo, &fragileInfo, &lineInfo, &unmakeableInfo, &turretInfo, &probeKindInfo})
        info->registerTo(state);
}

void registerTestFunctions(lua_State* state)
{
    const luaL_Reg functions[] = {{"fail", fail}, {"failPlain", failPlain}, {"makeProbe", makeProbe}};
    for (const luaL_Reg& function : functions)
    {
        pushNativeFunction(state, function.func);
        lua_setglobal(state, function.name);
    }
}

void TestScriptAPI::registerTo(Script& script)
{
    registerTestTypes(script.luaState);
    registerTestFunctions(script.luaState);
}

void FailingScriptAPI::registerTo(Script& script)
{
    // Stored before the throw so that it can be examined after the failure; the types are already
    // installed by then.
    state = script.luaState;
    registerTestTypes(state);
    throw std::runtime_error("api failed");
}
