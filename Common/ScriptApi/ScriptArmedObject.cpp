/*
 * Lua functions that read and change the weapon component of the object at stack position 1,
 * whatever derived class that object has. Each function first checks position 1, obtains the
 * component through one of two helpers, one for reading and one for changing, and then works on it
 * directly. Property access takes a different path: the index and newindex hooks pass the
 * component and the key to the functions of ScriptArmedObjectProperties. Static registrars at the
 * end attach everything to one type description, which has to be defined before them.
 */
#include "ScriptArmedObject.h"

#include "Components/Weapons.h"
#include "Game/Weapon.h"
#include "ScriptApi/ScriptArmedObjectProperties.h"
#include "ScriptApi/ScriptWeapon.h"
#include "Scripting/ArgumentChecks.h"
#include "Scripting/PropertyDispatch.h"
#include "Scripting/ScriptGetterRegistrar.h"
#include "Scripting/ScriptMethodRegistrar.h"
#include "Scripting/ScriptSetterRegistrar.h"

#include <lua.hpp>
#include <utility>

using namespace Scripting;

namespace
{

// No constructor and no "__gc": only objects of derived types, with their own
// "__gc", ever carry the methods below.
ScriptTypeInfo armedObjectInfo("IArmedObject", "Vantrel.ScriptArmedObject", sizeof(ScriptArmedObject), {"", nullptr},
                               {"", nullptr});

cp::Weapons& armedObjectWeaponsToChange(lua_State* state)
{
    return checkUserObject<ScriptArmedObject>(state, 1)->getWeapons();
}

// checkUserObject yields a non-const object, so without std::as_const the call would pick the
// changing overload of getWeapons even for a mere read.
const cp::Weapons& armedObjectWeaponsToRead(lua_State* state)
{
    return std::as_const(*checkUserObject<ScriptArmedObject>(state, 1)).getWeapons();
}

int armedGetDescriptions(lua_State* state)
{
    const std::vector<std::string>& descriptions = armedObjectWeaponsToRead(state).descriptions;
    // Lua guarantees a C function only 20 free stack slots (LUA_MINSTACK), and a list may hold
    // more texts than that.
    reserveResults(state, descriptions.size());
    for (const std::string& description : descriptions)
        lua_pushlstring(state, description.data(), description.size());
    return int(descriptions.size());
}

int armedAddDescription(lua_State* state)
{
    cp::Weapons& weapons = armedObjectWeaponsToChange(state);
    // The text is read before push_back runs, so a wrong argument fails with the list unchanged.
    weapons.descriptions.push_back(getString(state, 2));
    return 0;
}

int armedClearDescriptions(lua_State* state)
{
    armedObjectWeaponsToChange(state).descriptions.clear();
    return 0;
}

int armedGetWeapons(lua_State* state)
{
    const std::vector<Weapon>& weapons = armedObjectWeaponsToRead(state).getWeapons();
    reserveResults(state, weapons.size());
    for (const Weapon& weapon : weapons)
        push(state, weapon);
    return int(weapons.size());
}

int armedAddWeapon(lua_State* state)
{
    cp::Weapons& weapons = armedObjectWeaponsToChange(state);
    // The cast gives null for a value that holds no Weapon, and the call then ends without an
    // error or a change.
    if (const Weapon* weapon = userObjectCast<Weapon>(getValue(state, 2)))
        weapons.addWeapon(*weapon);
    return 0;
}

int armedClearWeapons(lua_State* state)
{
    armedObjectWeaponsToChange(state).clearWeapons();
    return 0;
}

// The object arrives non-const from the hook; as_const keeps a property read on the const
// overload, as in armedObjectWeaponsToRead.
bool readArmedObject(lua_State* state, ScriptArmedObject& object, uint32_t key)
{
    return readArmedObjectProperty(state, std::as_const(object).getWeapons(), key);
}

bool writeArmedObject(lua_State* state, ScriptArmedObject& object, uint32_t key)
{
    return writeArmedObjectProperty(state, object.getWeapons(), key);
}

// Named because each is registered twice below: as the metatable entry and as the hook for derived
// types.
const auto armedObjectIndex = indexProperty<ScriptArmedObject, readArmedObject>;
const auto armedObjectNewIndex = newIndexProperty<ScriptArmedObject, writeArmedObject>;

// Static objects of one source file are initialised from top to bottom, so armedObjectInfo exists
// before the registrars use it and the end marker is registered last. A new method belongs above
// that marker.
ScriptMethodRegistrar armedGetDescriptionsMethod(armedObjectInfo, {"getDescriptions", armedGetDescriptions});
ScriptMethodRegistrar armedAddDescriptionMethod(armedObjectInfo, {"addDescription", armedAddDescription});
ScriptMethodRegistrar armedClearDescriptionsMethod(armedObjectInfo, {"clearDescriptions", armedClearDescriptions});
ScriptMethodRegistrar armedGetWeaponsMethod(armedObjectInfo, {"getWeapons", armedGetWeapons});
ScriptMethodRegistrar armedAddWeaponMethod(armedObjectInfo, {"addWeapon", armedAddWeapon});
ScriptMethodRegistrar armedClearWeaponsMethod(armedObjectInfo, {"clearWeapons", armedClearWeapons});
ScriptGetterRegistrar armedObjectGetter(armedObjectInfo, {"__index", armedObjectIndex}, armedObjectIndex);
ScriptSetterRegistrar armedObjectSetter(armedObjectInfo, {"__newindex", armedObjectNewIndex}, armedObjectNewIndex);
ScriptMethodRegistrar armedObjectEnd(armedObjectInfo, scriptMethodsEnd);

} // namespace

template <> ScriptTypeInfo* scriptTypeInfo<ScriptArmedObject>()
{
    return &armedObjectInfo;
}
