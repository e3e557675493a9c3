/*
 * Exposes system upgrade templates to scripts as objects that hold a path, a rarity and a seed.
 * These three are stored values that scripts can also write, while the name, icon, energy, price
 * and item type are asked of the template when read and cannot be assigned. Objects come from the
 * Lua constructor or from the native push, and both routes store an independent
 * ScriptSystemUpgradeTemplate. The registrars at the end connect the functions to
 * systemUpgradeInfo, which must be initialised before them.
 */
#include "ScriptSystemUpgradeTemplate.h"

#include "ScriptApi/ScriptRarity.h"
#include "ScriptApi/ScriptSeed.h"
#include "Scripting/ArgumentChecks.h"
#include "Scripting/ConstructorGuard.h"
#include "Scripting/NativePush.h"
#include "Scripting/PropertyDispatch.h"
#include "Scripting/ScriptAPIContents.h"
#include "Scripting/ScriptConstructorRegistrar.h"
#include "Scripting/ScriptGetterRegistrar.h"
#include "Scripting/ScriptMethodRegistrar.h"
#include "Scripting/ScriptSetterRegistrar.h"
#include "Scripting/UserObjectMaker.h"

#include <lua.hpp>

// Since the object is a copy, what a script writes to it does not reach the caller's upgrade.
int Scripting::push(lua_State* state, const SystemUpgradeTemplate& upgrade)
{
    return pushNew<ScriptSystemUpgradeTemplate>(state, upgrade);
}

namespace
{

ScriptTypeInfo systemUpgradeInfo("SystemUpgradeTemplate", "Vantrel.ScriptSystemUpgradeTemplate",
                                 sizeof(ScriptSystemUpgradeTemplate),
                                 {"", Scripting::guardedConstructor<ScriptSystemUpgradeTemplate>},
                                 {"", Scripting::collectUserObject<ScriptSystemUpgradeTemplate>});
UserObjectMaker<ScriptSystemUpgradeTemplate> systemUpgradeMaker;

int newSystemUpgradeTemplate(lua_State* state)
{
    // Starts from the default template and is filled before it is pushed, so a failing argument
    // leaves no half-built object for the script.
    auto upgrade = std::make_unique<ScriptSystemUpgradeTemplate>();
    // Any argument at all makes the three of them required: with only a path the stack holds two
    // values, and the read of position 3 finds no rarity.
    if (lua_gettop(state) >= 2)
    {
        upgrade->script = Scripting::getString(state, 2);
        upgrade->rarity = *Scripting::getUserObject<ScriptRarity>(state, 3);
        upgrade->seed = *Scripting::getUserObject<ScriptSeed>(state, 4);
    }
    // Ownership moves into the call, so upgrade is empty afterwards and must not be used.
    Scripting::pushUserObject(state, std::move(upgrade), systemUpgradeInfo, Scripting::PlacedBy::luaConstructor);
    return 1;
}

bool readSystemUpgradeProperty(lua_State* state, ScriptSystemUpgradeTemplate& upgrade, uint32_t key)
{
    switch (key)
    {
    case stringHashOf("script"):
        // The length is passed explicitly, so a path with zero bytes inside arrives whole.
        lua_pushlstring(state, upgrade.script.data(), upgrade.script.size());
        return true;
    case stringHashOf("seed"):
        // The script gets a separate Seed: t.seed.value = 5 changes only that object, while t.seed
        // = Seed(5) changes the template.
        Scripting::push(state, upgrade.seed);
        return true;
    case stringHashOf("rarity"):
        Scripting::push(state, upgrade.rarity);
        return true;
    case stringHashOf("name"):
        // Lua copies the text within this statement, so it does not matter whether getName returns
        // a temporary.
        lua_pushstring(state, upgrade.getName().c_str());
        return true;
    case stringHashOf("icon"):
        lua_pushstring(state, upgrade.getIcon().c_str());
        return true;
    case stringHashOf("energy"):
        lua_pushnumber(state, lua_Number(upgrade.getEnergy()));
        return true;
    case stringHashOf("price"):
        lua_pushinteger(state, lua_Integer(upgrade.getPrice()));
        return true;
    case stringHashOf("itemType"):
        lua_pushinteger(state, lua_Integer(upgrade.getItemType()));
        return true;
    default:
        return false;
    }
}

// Accepts the three stored values. For name, icon, energy, price and itemType it returns false, as
// for an unknown key, and changes nothing.
bool writeSystemUpgradeProperty(lua_State* state, ScriptSystemUpgradeTemplate& upgrade, uint32_t key)
{
    switch (key)
    {
    case stringHashOf("script"):
        upgrade.script = Scripting::getString(state, 3);
        return true;
    case stringHashOf("seed"):
        // Copies the value: after t.seed = s, a later s.value = 9 leaves the template as it was.
        upgrade.seed = *Scripting::getUserObject<ScriptSeed>(state, 3);
        return true;
    case stringHashOf("rarity"):
        upgrade.rarity = *Scripting::getUserObject<ScriptRarity>(state, 3);
        return true;
    default:
        return false;
    }
}

const auto systemUpgradeIndex = Scripting::indexProperty<ScriptSystemUpgradeTemplate, readSystemUpgradeProperty>;
const auto systemUpgradeNewIndex = Scripting::newIndexProperty<ScriptSystemUpgradeTemplate, writeSystemUpgradeProperty>;

ScriptConstructorRegistrar systemUpgradeConstructor(
    systemUpgradeInfo, {"", Scripting::guardedConstructor<ScriptSystemUpgradeTemplate, newSystemUpgradeTemplate>});
ScriptGetterRegistrar systemUpgradeGetter(systemUpgradeInfo, {"__index", systemUpgradeIndex}, systemUpgradeIndex);
ScriptSetterRegistrar systemUpgradeSetter(systemUpgradeInfo, {"__newindex", systemUpgradeNewIndex},
                                          systemUpgradeNewIndex);
// Has to remain the last registrar for this type, because definition order in the file is also the
// order of registration.
ScriptMethodRegistrar systemUpgradeEnd(systemUpgradeInfo, scriptMethodsEnd);

ScriptAPITypeRegistrar<ScriptSystemUpgradeTemplate> systemUpgradeInScripts(ScriptAPILayer::Common, 18);

} // namespace

template <> ScriptTypeInfo* scriptTypeInfo<ScriptSystemUpgradeTemplate>()
{
    return &systemUpgradeInfo;
}
