/*
 * Binds two kinds of turret item to Lua and adds two global functions that produce templates. Both
 * types share one set of templated property hooks and one crew getter, so a property added there
 * appears on both. Namespace-scope objects do the setup: for each type a descriptor comes first,
 * then the registrars that fill it, and the layer registrars at the end offer the finished types
 * to scripts. Results reach Lua as new user objects, so later changes to them leave the native
 * source as it was.
 */
#include "ScriptTurretTemplate.h"

#include "Components/Entity.h"
#include "Game/TurretGenerator.h"
#include "ScriptApi/ScriptCrew.h"
#include "ScriptApi/ScriptEntityAccess.h"
#include "ScriptApi/ScriptMaterial.h"
#include "ScriptApi/ScriptRarity.h"
#include "Scripting/ArgumentChecks.h"
#include "Scripting/ConstructorGuard.h"
#include "Scripting/NativePush.h"
#include "Scripting/NumberArguments.h"
#include "Scripting/PropertyDispatch.h"
#include "Scripting/ScriptAPIContents.h"
#include "Scripting/ScriptConstructorRegistrar.h"
#include "Scripting/ScriptGetterRegistrar.h"
#include "Scripting/ScriptMethodRegistrar.h"
#include "Scripting/ScriptSetterRegistrar.h"
#include "Scripting/UserObjectMaker.h"
#include "Utilities/Format.h"
#include "Utilities/Random.h"
#include "Utilities/Seed.h"

#include <cstdint>
#include <lua.hpp>
#include <memory>

// The overload is chosen by the static type: an InventoryTurret passed through a TurretTemplate
// reference lands here and becomes a Lua TurretTemplate, without what the turret class adds.
int Scripting::push(lua_State* state, const TurretTemplate& blueprint)
{
    return pushNew<ScriptTurretTemplate>(state, blueprint);
}

int Scripting::push(lua_State* state, const InventoryTurret& turret)
{
    return pushNew<ScriptInventoryTurret>(state, turret);
}

namespace
{

// Both types share their own properties and getCrew; T is the bound class.
template <typename T> bool readTurretItemProperty(lua_State* state, T& item, uint32_t key)
{
    // The key arrives as a hash, so each case label is a hash computed at compile time. Two
    // property names with equal hashes would be duplicate labels and would not compile.
    switch (key)
    {
    case stringHashOf("itemType"):
        lua_pushinteger(state, lua_Integer(item.getItemType()));
        return true;
    case stringHashOf("size"):
        lua_pushnumber(state, lua_Number(item.size));
        return true;
    case stringHashOf("turningSpeed"):
        lua_pushnumber(state, lua_Number(item.turningSpeed));
        return true;
    default:
        // Nothing has been pushed at this point, so the caller can pass the key on to the base
        // type's hooks with the stack unchanged.
        return false;
    }
}

// The new value sits at position 3 because Lua calls "__newindex" with the object, the key and the
// value. "itemType" has no case here and is therefore reported as unknown on a write, which keeps
// it read-only at this level.
template <typename T> bool writeTurretItemProperty(lua_State* state, T& item, uint32_t key)
{
    switch (key)
    {
    case stringHashOf("size"):
        item.size = Scripting::getFloat(state, 3);
        return true;
    case stringHashOf("turningSpeed"):
        item.turningSpeed = Scripting::getFloat(state, 3);
        return true;
    default:
        return false;
    }
}

template <typename T> int pushTurretItemCrew(lua_State* state)
{
    const T& item = *Scripting::checkUserObject<T>(state, 1);
    return Scripting::push(state, item.getCrew());
}

// TurretTemplate

ScriptTypeInfo turretTemplateInfo("TurretTemplate", "Vantrel.ScriptTurretTemplate", sizeof(ScriptTurretTemplate),
                                  scriptTypeInfo<ScriptArmedObject>(),
                                  {"", Scripting::guardedConstructor<ScriptTurretTemplate>},
                                  {"", Scripting::collectUserObject<ScriptTurretTemplate>});
UserObjectMaker<ScriptTurretTemplate> turretTemplateMaker;

// One constant per hook, because the registrars below take the same function twice, in the
// "__index" or "__newindex" entry and as an argument of its own. Changing the hook here keeps both
// uses equal.
const auto turretTemplateIndex =
    Scripting::indexProperty<ScriptTurretTemplate, readTurretItemProperty<ScriptTurretTemplate>>;
const auto turretTemplateNewIndex =
    Scripting::newIndexProperty<ScriptTurretTemplate, writeTurretItemProperty<ScriptTurretTemplate>>;

// Objects at namespace scope are constructed from top to bottom within a source file, so the
// descriptor must stay above every registrar that refers to it.
ScriptMethodRegistrar turretTemplateGetCrew(turretTemplateInfo, {"getCrew", pushTurretItemCrew<ScriptTurretTemplate>});
ScriptGetterRegistrar turretTemplateGetter(turretTemplateInfo, {"__index", turretTemplateIndex}, turretTemplateIndex);
ScriptSetterRegistrar turretTemplateSetter(turretTemplateInfo, {"__newindex", turretTemplateNewIndex},
                                           turretTemplateNewIndex);
// Closes the method list of this type; the registrar of a new method belongs above it.
ScriptMethodRegistrar turretTemplateEnd(turretTemplateInfo, scriptMethodsEnd);

// InventoryTurret

ScriptTypeInfo inventoryTurretInfo("InventoryTurret", "Vantrel.ScriptInventoryTurret", sizeof(ScriptInventoryTurret),
                                   scriptTypeInfo<ScriptArmedObject>(),
                                   {"", Scripting::guardedConstructor<ScriptInventoryTurret>},
                                   {"", Scripting::collectUserObject<ScriptInventoryTurret>});
UserObjectMaker<ScriptInventoryTurret> inventoryTurretMaker;

// The template that position 2 holds, or null for the default turret: nothing
// or nil there, or a user object other than a live TurretTemplate.
const ScriptTurretTemplate* inventoryTurretBlueprint(lua_State* state)
{
    // Position 1 holds the class table, so the script's first argument is at 2. The count is
    // tested first because lua_isnil is false for a position that does not exist:
    // InventoryTurret() has a stack size of 1 and would otherwise go on to the type error below.
    if (lua_gettop(state) < 2 || lua_isnil(state, 2))
        return nullptr;
    // InventoryTurret(5) stops here with 'number' in the message. Light userdata has a type code
    // of its own and is refused as well.
    if (lua_type(state, 2) != LUA_TUSERDATA)
        Scripting::throwError(state, ut::format("invalid type '%s' at stack position %i, expected %s or nil",
                                                luaL_typename(state, 2), 2, turretTemplateInfo.name));
    UserObject** slot = Scripting::findUserObjectSlot(state, 2);
    if (slot == nullptr || *slot == nullptr)
        return nullptr;
    // ScriptInventoryTurret does not derive from ScriptTurretTemplate, so the cast gives null for
    // it and the caller builds the default turret. valid() is asked only after the null test.
    const auto* blueprint = dynamic_cast<const ScriptTurretTemplate*>(*slot);
    return blueprint != nullptr && blueprint->valid() ? blueprint : nullptr;
}

int newInventoryTurret(lua_State* state)
{
    // Runs before anything is allocated, so an argument of a wrong type raises its error while
    // there is no turret to release.
    const ScriptTurretTemplate* blueprint = inventoryTurretBlueprint(state);
    auto turret = blueprint != nullptr ? std::make_unique<ScriptInventoryTurret>(*blueprint)
                                       : std::make_unique<ScriptInventoryTurret>();
    Scripting::pushUserObject(state, std::move(turret), inventoryTurretInfo, Scripting::PlacedBy::luaConstructor);
    return 1;
}

int pushInventoryTurretTemplate(lua_State* state)
{
    // Binding to the TurretTemplate base selects the constructor that copies a template, so only
    // that part of the turret goes into the new object.
    const TurretTemplate& turret = *Scripting::checkUserObject<ScriptInventoryTurret>(state, 1);
    return Scripting::pushNew<ScriptTurretTemplate>(state, turret);
}

const auto inventoryTurretIndex =
    Scripting::indexProperty<ScriptInventoryTurret, readTurretItemProperty<ScriptInventoryTurret>>;
const auto inventoryTurretNewIndex =
    Scripting::newIndexProperty<ScriptInventoryTurret, writeTurretItemProperty<ScriptInventoryTurret>>;

// Replaces the plain constructor named in the descriptor with one that runs newInventoryTurret and
// so reads position 2. TurretTemplate has no such registrar and keeps its plain constructor.
ScriptConstructorRegistrar
    inventoryTurretConstructor(inventoryTurretInfo,
                               {"", Scripting::guardedConstructor<ScriptInventoryTurret, newInventoryTurret>});
ScriptMethodRegistrar inventoryTurretGetCrew(inventoryTurretInfo,
                                             {"getCrew", pushTurretItemCrew<ScriptInventoryTurret>});
ScriptMethodRegistrar inventoryTurretTemplate(inventoryTurretInfo, {"template", pushInventoryTurretTemplate});
ScriptGetterRegistrar inventoryTurretGetter(inventoryTurretInfo, {"__index", inventoryTurretIndex},
                                            inventoryTurretIndex);
ScriptSetterRegistrar inventoryTurretSetter(inventoryTurretInfo, {"__newindex", inventoryTurretNewIndex},
                                            inventoryTurretNewIndex);
ScriptMethodRegistrar inventoryTurretEnd(inventoryTurretInfo, scriptMethodsEnd);

// Global functions.

int createTemplateFromTurret(lua_State* state)
{
    const Entity& turret = Scripting::checkEntity(state, 1);
    // The template built from the entity is a temporary; push copies it into the user object
    // before it is destroyed.
    return Scripting::push(state, TurretTemplate(turret));
}

// Seed 0 asks for a template nobody can reproduce: the thread's generator,
// seeded from the clock, goes on. Any other seed widens with its sign, so -1
// and 4294967295 stay apart.
TurretTemplate generateTurretTemplateWithSeed(int seed, int weaponType, float dps, int techLevel,
                                              const Material& material, const Rarity& rarity)
{
    if (seed == 0)
        return TurretGenerator(threadRandom()).generate(weaponType, dps, techLevel, material, rarity);
    // A new Random for each call shares no state with earlier calls, which is what makes the
    // result repeatable. It is a named local so that it lives until generate has finished drawing
    // from it.
    Random seeded(Seed(static_cast<uint64_t>(static_cast<int64_t>(seed))));
    return TurretGenerator(seeded).generate(weaponType, dps, techLevel, material, rarity);
}

// Reads from the last position down, so a short call names the highest position missing.
int generateTurretTemplate(lua_State* state)
{
    // Each argument is read in its own statement, since C++ leaves the evaluation order of call
    // arguments open and the error for a short call would then vary.
    const Material material = *Scripting::checkUserObject<ScriptMaterial>(state, 6);
    const Rarity rarity = *Scripting::checkUserObject<ScriptRarity>(state, 5);
    const int techLevel = Scripting::getInt(state, 4);
    const float dps = Scripting::getFloat(state, 3);
    const int weaponType = Scripting::getInt(state, 2);
    const int seed = Scripting::getInt(state, 1);
    // Scripts pass rarity at 5 and material at 6, while the native function takes material first;
    // the two differ in type, so a mix-up does not compile.
    return Scripting::push(state, generateTurretTemplateWithSeed(seed, weaponType, dps, techLevel, material, rarity));
}

const std::vector<luaL_Reg> turretTemplateFunctions = {{"CreateTemplateFromTurret", createTemplateFromTurret},
                                                       {"GenerateTurretTemplate", generateTurretTemplate}};

ScriptAPITypeRegistrar<ScriptTurretTemplate> turretTemplateInScripts(ScriptAPILayer::Common, 16);
ScriptAPITypeRegistrar<ScriptInventoryTurret> inventoryTurretInScripts(ScriptAPILayer::Common, 17);
// The function table has to be declared above this registrar, as it is also filled during static
// initialization.
ScriptAPIFunctionsRegistrar turretTemplateFunctionsInScripts(ScriptAPILayer::Common, 2, turretTemplateFunctions);

} // namespace

// The descriptor's address is fixed from the start, but its contents exist only once the static
// objects of this source file have been constructed.
template <> ScriptTypeInfo* scriptTypeInfo<ScriptTurretTemplate>()
{
    return &turretTemplateInfo;
}

template <> ScriptTypeInfo* scriptTypeInfo<ScriptInventoryTurret>()
{
    return &inventoryTurretInfo;
}
