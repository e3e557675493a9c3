/*
 * Gives Lua scripts named access to an entity's components: a hashed key picks a property, whose
 * value is pushed on the Lua stack or taken from it. The two functions at the end resolve the
 * handle to its entity and offer the key to one group of properties after another until a group
 * answers true. A group's switch finds the component, and the pushEntityValue overloads turn its
 * C++ result into a Lua value. True means that the key is known, even if nil was pushed or nothing
 * was written; false means that the group left the stack alone, so the next one may try.
 */
#include "ScriptEntityProperties.h"

#include "Components/CargoBay.h"
#include "Components/ControlUnit.h"
#include "Components/Crew.h"
#include "Components/Durability.h"
#include "Components/Entity.h"
#include "Components/EntityPosition.h"
#include "Components/EntityType.h"
#include "Components/Hangar.h"
#include "Components/HyperspaceEngine.h"
#include "Components/Name.h"
#include "Components/Owner.h"
#include "Components/Plan.h"
#include "Components/Position.h"
#include "Components/Shield.h"
#include "Components/Title.h"
#include "Components/Turrets.h"
#include "Components/Weapons.h"
#include "Plans/BlockStatistics.h"
#include "ScriptApi/ScriptCrew.h"
#include "ScriptApi/ScriptEntity.h"
#include "ScriptApi/ScriptMatrix.h"
#include "ScriptApi/ScriptVector.h"
#include "Scripting/ArgumentChecks.h"
#include "Scripting/NativePush.h"
#include "Scripting/NumberArguments.h"
#include "Scripting/ScriptValue.h"
#include "Scripting/TruthValue.h"
#include "Utilities/StringHash.h"

#include <lua.hpp>
#include <string>

using namespace Scripting;

namespace entityProperties
{

// The overloads choose the Lua form by the exact C++ type. A type without one, such as a 64-bit
// size, fits the template below better than a conversion would and ends in push, so such results
// are cast to int first. The overloads must stand above pushOf and pushAnswer, whose calls with
// built-in types find just what is declared before them.
void pushEntityValue(lua_State* state, double value)
{
    lua_pushnumber(state, lua_Number(value));
}

void pushEntityValue(lua_State* state, float value)
{
    // Widening keeps the float's own rounding: with Lua's usual double numbers, 0.1f arrives as
    // about 0.1000000015 and does not equal the script's 0.1.
    lua_pushnumber(state, lua_Number(value));
}

void pushEntityValue(lua_State* state, int value)
{
    lua_pushinteger(state, lua_Integer(value));
}

// Unsigned values have their own overload, or they would go to the template. Where lua_Integer has
// 64 bits, 4000000000 stays positive.
void pushEntityValue(lua_State* state, uint32_t value)
{
    lua_pushinteger(state, lua_Integer(value));
}

// Without this overload a bool would match the template exactly, not the int overload, and would
// reach push.
void pushEntityValue(lua_State* state, bool value)
{
    pushTruth(state, value);
}

void pushEntityValue(lua_State* state, const std::string& value)
{
    // The length is passed along, so a text with zero bytes inside arrives whole.
    lua_pushlstring(state, value.data(), value.size());
}

// Vectors, matrices and crews: a new object of their bound type.
template <typename Value> void pushEntityValue(lua_State* state, const Value& value)
{
    push(state, value);
}

// What get answers for the entity's component, or nil without one.
template <typename Component, typename Get> bool pushOf(lua_State* state, const Entity& entity, Get get)
{
    // The result of get lives until the push has ended, so get may return a value or a reference
    // into the component.
    if (const Component* component = entity.tryGet<Component>())
        pushEntityValue(state, get(*component));
    else
        lua_pushnil(state);
    // An entity without a Shield thus answers nil for "shieldDurability", and the search ends here
    // instead of going on to the other groups.
    return true;
}

// For values that need no test for a missing component. The fixed true lets a case push and report
// the key as known in one return.
template <typename Value> bool pushAnswer(lua_State* state, const Value& value)
{
    pushEntityValue(state, value);
    return true;
}

// Whether the entity's type is the value.
bool pushTypeIs(lua_State* state, const Entity& entity, int type)
{
    // The type is required, so this uses get, not tryGet, and has no nil answer. For "isStation"
    // the value is 3: an entity of type 3 gives 1, one of type 1 gives 0.
    pushTruth(state, entity.get<cp::EntityType>().is(type));
    return true;
}

bool readIdentity(lua_State* state, const ScriptEntity& handle, const Entity& entity, uint32_t key)
{
    // The labels are hashes computed at compile time, so two keys of one switch with equal hashes
    // would not compile. Between different groups the compiler does not check this; there the
    // group asked first would answer.
    switch (key)
    {
    case stringHashOf("index"):
        // Comes from the handle, not from a component, which is why this group alone takes the
        // handle as well.
        lua_pushinteger(state, lua_Integer(handle.index));
        return true;
    case stringHashOf("type"):
        lua_pushinteger(state, lua_Integer(entity.get<cp::EntityType>().getEntityType()));
        return true;
    case stringHashOf("isShip"):
        return pushTypeIs(state, entity, 1);
    case stringHashOf("isDrone"):
        return pushTypeIs(state, entity, 2);
    case stringHashOf("isStation"):
        return pushTypeIs(state, entity, 3);
    case stringHashOf("isTurret"):
        return pushTypeIs(state, entity, 4);
    case stringHashOf("isAsteroid"):
        return pushTypeIs(state, entity, 5);
    case stringHashOf("isWreckage"):
        return pushTypeIs(state, entity, 6);
    case stringHashOf("isAnomaly"):
        return pushTypeIs(state, entity, 7);
    case stringHashOf("isLoot"):
        return pushTypeIs(state, entity, 8);
    case stringHashOf("isWormHole"):
        return pushTypeIs(state, entity, 9);
    case stringHashOf("isFighter"):
        return pushTypeIs(state, entity, 10);
    case stringHashOf("isUnknown"):
        return pushTypeIs(state, entity, 100);
    case stringHashOf("isOther"):
        return pushTypeIs(state, entity, 200);
    case stringHashOf("isControllable"):
        // Asks the component itself instead of comparing with one type number as the cases above
        // do.
        pushTruth(state, entity.get<cp::EntityType>().isControllable());
        return true;
    default:
        return false;
    }
}

// Each of these components is optional, so a missing one gives nil rather than an empty text or a
// faction of 0.
bool readNaming(lua_State* state, const Entity& entity, uint32_t key)
{
    switch (key)
    {
    case stringHashOf("name"):
        return pushOf<cp::Name>(state, entity, [](const cp::Name& name) { return name.getName(); });
    case stringHashOf("title"):
        return pushOf<cp::Title>(state, entity, [](const cp::Title& title) { return title.getTitle(); });
    case stringHashOf("factionIndex"):
        return pushOf<cp::Owner>(state, entity, [](const cp::Owner& owner) { return owner.getFactionIndex(); });
    default:
        return false;
    }
}

// The required Position's current state.
const EntityPosition& placementOf(const Entity& entity)
{
    return entity.get<cp::Position>().getCurrent();
}

// Position is required, so a key of this group either pushes a value or fails; none gives nil.
// Each case fetches the placement itself, so an entity without a Position still passes through
// here unharmed when the key belongs to another group.
bool readPlacement(lua_State* state, const Entity& entity, uint32_t key)
{
    switch (key)
    {
    case stringHashOf("translation"):
        return pushAnswer(state, placementOf(entity).getTranslation());
    case stringHashOf("translationf"):
        // Narrows the double coordinates to float, which holds whole numbers exactly up to
        // 16777216: a coordinate of 16777217 becomes 16777216. Scripts that need the exact place
        // use "translation".
        return pushAnswer(state, glm::vec3(placementOf(entity).getTranslation()));
    case stringHashOf("position"):
        return pushAnswer(state, placementOf(entity).getTransform());
    case stringHashOf("orientation"):
        return pushAnswer(state, placementOf(entity).toMatrix());
    case stringHashOf("look"):
        return pushAnswer(state, placementOf(entity).getLook());
    case stringHashOf("up"):
        return pushAnswer(state, placementOf(entity).getUp());
    case stringHashOf("right"):
        return pushAnswer(state, placementOf(entity).getRight());
    default:
        return false;
    }
}

// Mixes two components: mass and volume come from the Plan's statistics, the rest from Durability.
// An entity with just one of them gives nil for the keys of the other.
bool readHull(lua_State* state, const Entity& entity, uint32_t key)
{
    using cp::Durability;
    switch (key)
    {
    case stringHashOf("mass"):
        return pushOf<cp::Plan>(state, entity, [](const cp::Plan& plan) { return plan.getStatistics().mass; });
    case stringHashOf("volume"):
        return pushOf<cp::Plan>(state, entity, [](const cp::Plan& plan) { return plan.getStatistics().volume; });
    case stringHashOf("durability"):
        return pushOf<Durability>(state, entity, [](const Durability& hull) { return hull.getDurability(); });
    case stringHashOf("maxDurability"):
        return pushOf<Durability>(state, entity, [](const Durability& hull) { return hull.getMaxDurability(); });
    case stringHashOf("invincible"):
        return pushOf<Durability>(state, entity, [](const Durability& hull) { return hull.isInvincible(); });
    default:
        return false;
    }
}

bool readSystems(lua_State* state, const Entity& entity, uint32_t key)
{
    using cp::Shield;
    switch (key)
    {
    case stringHashOf("shieldDurability"):
        return pushOf<Shield>(state, entity, [](const Shield& shield) { return shield.getDurability(); });
    case stringHashOf("shieldMaxDurability"):
        return pushOf<Shield>(state, entity, [](const Shield& shield) { return shield.getMaxDurability(); });
    case stringHashOf("isShieldActive"):
        return pushOf<Shield>(state, entity, [](const Shield& shield) { return shield.isActive(); });
    case stringHashOf("hyperspaceCooldown"):
        // Reads the member directly, while the write in writeDefences goes through setCooldown,
        // which limits the value.
        return pushOf<cp::HyperspaceEngine>(state, entity,
                                            [](const cp::HyperspaceEngine& engine) { return engine.cooldown; });
    case stringHashOf("isArmed"):
        return pushOf<cp::Weapons>(state, entity, [](const cp::Weapons& weapons) { return weapons.isArmed(); });
    case stringHashOf("isUnarmed"):
        return pushOf<cp::Weapons>(state, entity, [](const cp::Weapons& weapons) { return weapons.isUnarmed(); });
    case stringHashOf("numTurrets"):
        // The cast brings the container's size to the int overload; the plain size type could
        // select the template.
        return pushOf<cp::Turrets>(state, entity,
                                   [](const cp::Turrets& turrets) { return int(turrets.getTurrets().size()); });
    default:
        return false;
    }
}

// Nil without a control unit, without a selection, or when the selected
// index names no entity of the scene.
bool pushSelectedObject(lua_State* state, const Entity& entity)
{
    const auto* control = entity.tryGet<cp::ControlUnit>();
    // The test for -1, the mark for no selection, comes before the lookup, so getSelectedObject
    // runs just for a real index. An index whose entity is gone gives a null pointer and ends as
    // nil too.
    const Entity* selected =
        control != nullptr && control->selectedObject != -1 ? control->getSelectedObject() : nullptr;
    if (selected == nullptr)
        lua_pushnil(state);
    else
        pushNew<ScriptEntity>(state, *selected);
    // The script gets a new handle to the selected entity. Assigning to that handle's index
    // re-targets the handle but leaves the control unit's selection as it was.
    return true;
}

// Go by the keys here, not by the member names: "desiredVelocity" reads controlValue, and
// "aimedPosition" reads the member desiredVelocity. The writes in writeControl use the same keys.
bool readControl(lua_State* state, const Entity& entity, uint32_t key)
{
    using cp::ControlUnit;
    switch (key)
    {
    case stringHashOf("desiredVelocity"):
        return pushOf<ControlUnit>(state, entity, [](const ControlUnit& control) { return control.controlValue; });
    case stringHashOf("aimedPosition"):
        return pushOf<ControlUnit>(state, entity, [](const ControlUnit& control) { return control.desiredVelocity; });
    case stringHashOf("controlActions"):
        return pushOf<ControlUnit>(state, entity, [](const ControlUnit& control) { return control.actions; });
    case stringHashOf("hasMovementActions"):
        return pushOf<ControlUnit>(state, entity,
                                   [](const ControlUnit& control) { return control.hasMovementActions(); });
    case stringHashOf("selectedObject"):
        return pushSelectedObject(state, entity);
    default:
        return false;
    }
}

bool readCrew(lua_State* state, const Entity& entity, uint32_t key)
{
    using cp::Crew;
    switch (key)
    {
    case stringHashOf("crew"):
        // The written return type matters: without it the lambda would return a Crew by value and
        // copy it once before push makes the script's object.
        return pushOf<Crew>(state, entity, [](const Crew& crew) -> const Crew& { return crew; });
    case stringHashOf("crewSize"):
        return pushOf<Crew>(state, entity, [](const Crew& crew) { return crew.getSize(); });
    case stringHashOf("maxCrewSize"):
        return pushOf<Crew>(state, entity, [](const Crew& crew) { return crew.getMaxSize(); });
    case stringHashOf("requiredCrew"):
        return pushOf<Crew>(state, entity, [](const Crew& crew) { return crew.getRequiredCrew(); });
    default:
        return false;
    }
}

// Cargo keys need a CargoBay and hangar keys a Hangar. The two are looked up separately, so a ship
// with one of them answers nil for the other's keys.
bool readStorage(lua_State* state, const Entity& entity, uint32_t key)
{
    using cp::CargoBay;
    using cp::Hangar;
    switch (key)
    {
    case stringHashOf("maxCargoSpace"):
        return pushOf<CargoBay>(state, entity, [](const CargoBay& bay) { return bay.getSpace(); });
    case stringHashOf("occupiedCargoSpace"):
        return pushOf<CargoBay>(state, entity, [](const CargoBay& bay) { return bay.getUsedSpace(); });
    case stringHashOf("freeCargoSpace"):
        return pushOf<CargoBay>(state, entity, [](const CargoBay& bay) { return bay.getFreeSpace(); });
    case stringHashOf("numCargos"):
        return pushOf<CargoBay>(state, entity, [](const CargoBay& bay) { return int(bay.getGoods().size()); });
    case stringHashOf("hangarSpace"):
        return pushOf<Hangar>(state, entity, [](const Hangar& hangar) { return hangar.getHangarSpace(); });
    case stringHashOf("occupiedHangarSpace"):
        return pushOf<Hangar>(state, entity, [](const Hangar& hangar) { return hangar.getOccupiedSpace(); });
    case stringHashOf("freeHangarSpace"):
        // Computed here from the two values that "hangarSpace" and "occupiedHangarSpace" give. As
        // the occupied space is 0, a hangar space of 40 gives 40 - 0 = 40.
        return pushOf<Hangar>(state, entity,
                              [](const Hangar& hangar) { return hangar.getHangarSpace() - hangar.getOccupiedSpace(); });
    case stringHashOf("minFighters"):
        // A space of 20 gives 20 x 0.125 = 2.5 and so 2 fighters.
        return pushOf<Hangar>(state, entity, [](const Hangar& hangar) { return hangar.getMinFighters(); });
    case stringHashOf("maxFighters"):
        return pushOf<Hangar>(state, entity, [](const Hangar& hangar) { return hangar.getSpace(); });
    default:
        return false;
    }
}

// Applies the change when the entity has the component; the value at
// position 3 is read only then.
template <typename Component, typename Change> bool changeOf(Entity& entity, Change change)
{
    // The change reads the Lua value itself, so the type check happens inside it. Assigning a
    // table to "durability" therefore fails on an entity with Durability and passes silently on
    // one without. Reading the value before this test would make both fail.
    if (Component* component = entity.tryGet<Component>())
        change(*component);
    // The key is known even if nothing changed, so the caller must not treat a missing component
    // as an unknown property.
    return true;
}

bool writeIdentity(lua_State* state, ScriptEntity& handle, Entity& entity, uint32_t key)
{
    switch (key)
    {
    case stringHashOf("index"):
        // Changes the handle alone; the entity resolved for this call stays untouched. Later
        // accesses through the handle go to the new index, which may name no entity.
        handle.index = getInt(state, 3);
        return true;
    case stringHashOf("type"):
        // The component is fetched before the value is read, so an entity without an EntityType
        // fails for that reason first, whatever the value is.
        entity.get<cp::EntityType>().setEntityType(getInt(state, 3));
        return true;
    case stringHashOf("name"):
        return changeOf<cp::Name>(entity, [state](cp::Name& name) { name.setName(getString(state, 3)); });
    case stringHashOf("title"):
        return changeOf<cp::Title>(entity, [state](cp::Title& title) { title.setTitle(getString(state, 3)); });
    case stringHashOf("factionIndex"):
        return changeOf<cp::Owner>(entity, [state](cp::Owner& owner) { owner.setFactionIndex(getInt(state, 3)); });
    default:
        return false;
    }
}

// Takes just three of the keys that readPlacement knows. "translationf", "look", "up" and "right"
// fall to the default and stay read-only.
bool writePlacement(lua_State* state, Entity& entity, uint32_t key)
{
    switch (key)
    {
    case stringHashOf("translation"):
        // The script's vector is converted to the glm type that jumpTo is given; the script keeps
        // its own object.
        entity.get<cp::Position>().jumpTo(glm::dvec3(*checkUserObject<dvec3>(state, 3)));
        return true;
    case stringHashOf("position"):
        // Replaces rotation and translation together through setTransform, unlike the two
        // neighbouring cases, which jump and change one part each.
        entity.get<cp::Position>().setTransform(*checkUserObject<ScriptMatrix>(state, 3));
        return true;
    case stringHashOf("orientation"):
        entity.get<cp::Position>().jumpRotation(*checkUserObject<ScriptMatrix>(state, 3));
        return true;
    default:
        return false;
    }
}

// The shield's maximum can be written but the hull's cannot: "maxDurability" has no case here, so
// writing it answers false.
bool writeDefences(lua_State* state, Entity& entity, uint32_t key)
{
    using cp::Durability;
    using cp::Shield;
    switch (key)
    {
    case stringHashOf("durability"):
        return changeOf<Durability>(entity, [state](Durability& hull) { hull.setDurability(getDouble(state, 3)); });
    case stringHashOf("invincible"):
        return changeOf<Durability>(entity, [state](Durability& hull) { hull.setInvincible(getBool(state, 3)); });
    case stringHashOf("shieldDurability"):
        return changeOf<Shield>(entity, [state](Shield& shield) { shield.setDurability(getDouble(state, 3)); });
    case stringHashOf("shieldMaxDurability"):
        return changeOf<Shield>(entity, [state](Shield& shield) { shield.setMaxDurability(getDouble(state, 3)); });
    case stringHashOf("hyperspaceCooldown"):
        return changeOf<cp::HyperspaceEngine>(entity, [state](cp::HyperspaceEngine& engine)
                                              { engine.setCooldown(getFloat(state, 3)); });
    default:
        return false;
    }
}

// An Entity selects its index; nil, numbers, texts and other objects clear
// the selection.
int selectionOf(const ScriptValue& value)
{
    // The index is taken as it is, without looking the entity up. A handle with index 17 gives 17,
    // while the number 17 or the text "17" is no ScriptEntity and gives -1. If 17 names no entity,
    // reading "selectedObject" later gives nil.
    const auto* selected = userObjectCast<ScriptEntity>(value);
    return selected != nullptr ? selected->index : -1;
}

bool writeControl(lua_State* state, Entity& entity, uint32_t key)
{
    using cp::ControlUnit;
    switch (key)
    {
    case stringHashOf("desiredVelocity"):
        return changeOf<ControlUnit>(entity,
                                     [state](ControlUnit& control) { control.setControlValue(getFloat(state, 3)); });
    case stringHashOf("aimedPosition"):
        return changeOf<ControlUnit>(entity, [state](ControlUnit& control)
                                     { control.setAimedPosition(*checkUserObject<vec3>(state, 3)); });
    case stringHashOf("controlActions"):
        return changeOf<ControlUnit>(entity, [state](ControlUnit& control) { control.setActions(getInt(state, 3)); });
    case stringHashOf("selectedObject"):
        // Uses getValue, not a checking getter, because nil and other kinds of values are allowed
        // and mean that the selection is cleared.
        return changeOf<ControlUnit>(entity, [state](ControlUnit& control)
                                     { control.setSelectedObject(selectionOf(getValue(state, 3))); });
    case stringHashOf("crew"):
        // Assigns from a const reference to the Crew part of the script's object, so that object
        // is copied from, not emptied, and can be assigned to further entities.
        return changeOf<cp::Crew>(entity, [state](cp::Crew& crew)
                                  { crew = static_cast<const cp::Crew&>(*checkUserObject<ScriptCrew>(state, 3)); });
    default:
        return false;
    }
}

} // namespace entityProperties

// Leaves exactly one value on the stack when it answers true and none when it answers false, so
// the caller can tell an unknown key from a property that is nil.
bool Scripting::readEntityProperty(lua_State* state, ScriptEntity& handle, uint32_t key)
{
    using namespace entityProperties;
    // The handle must name an existing entity when this is called, as the pointer is dereferenced
    // at once.
    const Entity& entity = *handle.getEntity();
    // The || stops at the first group that knows the key, so no second value can be pushed. The
    // order matters just for speed as long as no two groups share a hash.
    return readIdentity(state, handle, entity, key) || readHull(state, entity, key) ||
           readPlacement(state, entity, key) || readNaming(state, entity, key) || readSystems(state, entity, key) ||
           readControl(state, entity, key) || readCrew(state, entity, key) || readStorage(state, entity, key);
}

// The new value must lie at position 3, where Lua puts it when it calls __newindex with object,
// key and value. A false answer covers unknown and read-only keys alike: "mass" passes all four
// groups and changes nothing.
bool Scripting::writeEntityProperty(lua_State* state, ScriptEntity& handle, uint32_t key)
{
    using namespace entityProperties;
    // Resolved once, before any group runs, so a write to "index" cannot redirect the rest of the
    // same call.
    Entity& entity = *handle.getEntity();
    return writeIdentity(state, handle, entity, key) || writeDefences(state, entity, key) ||
           writePlacement(state, entity, key) || writeControl(state, entity, key);
}
