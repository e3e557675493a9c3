/*
 * Lets scripts inspect and change the turrets of a craft and the settings of a single turret. Each
 * entry point takes the entity handle from stack position 1, works on that entity or on one
 * component of it, and returns the number of values it left for Lua. The craft side goes through
 * turretListOf, the turret side through turretPartOf; getTurretPositions needs neither component
 * and searches on the entity itself. Small templates hold the shared nil handling, so their
 * callers supply just a query or a field access as a lambda. No state is kept between calls.
 */
#include "ScriptEntityTurrets.h"

#include "Components/Entity.h"
#include "Components/Turret.h"
#include "Components/TurretPositions.h"
#include "Components/Turrets.h"
#include "ScriptApi/ScriptEntity.h"
#include "ScriptApi/ScriptEntityAccess.h"
#include "ScriptApi/ScriptMatrix.h"
#include "ScriptApi/ScriptTurretTemplate.h"
#include "Scripting/ArgumentChecks.h"
#include "Scripting/NativePush.h"
#include "Scripting/NumberArguments.h"
#include "Scripting/TruthValue.h"

#include <algorithm>
#include <cstddef>
#include <lua.hpp>
#include <vector>

namespace entityTurrets
{

using namespace Scripting;

// Null when the entity has no turret list, so callers test it before use. The component belongs to
// the entity; use the pointer within the current call and do not store it.
cp::Turrets* turretListOf(lua_State* state)
{
    return checkEntity(state, 1).tryGet<cp::Turrets>();
}

cp::Turret* turretPartOf(lua_State* state)
{
    return checkEntity(state, 1).tryGet<cp::Turret>();
}

// The craft's answer as an integer, nil without a turret list.
template <typename Answer> int pushTurretListCount(lua_State* state, Answer answer)
{
    const cp::Turrets* turrets = turretListOf(state);
    if (turrets == nullptr)
        lua_pushnil(state);
    else
        lua_pushinteger(state, lua_Integer(answer(*turrets)));
    return 1;
}

// Pushes what push gives for the entity's turret part, nil without one.
template <typename Push> int pushTurretPart(lua_State* state, Push push)
{
    const cp::Turret* turret = turretPartOf(state);
    if (turret == nullptr)
        lua_pushnil(state);
    else
        push(*turret);
    return 1;
}

// Reads the value at position 2 in any case and stores it in the turret
// part, if there is one.
template <typename Value, typename Store>
int setTurretPart(lua_State* state, Value (*read)(lua_State*, int), Store store)
{
    cp::Turret* turret = turretPartOf(state);
    // Value follows from the reading function, so getFloat makes it float. Reading before the null
    // test means a bad argument fails the same way whether or not the entity is a turret.
    const Value value = read(state, 2);
    if (turret != nullptr)
        store(*turret, value);
    return 0;
}

// A new Entity handle on the turret's entity; a turret outside any scene
// fails, since a handle needs a scene to look its entity up in.
void pushTurretEntity(lua_State* state, const cp::Turret& turret)
{
    pushNew<ScriptEntity>(state, *turret.getEntity());
}

int getTurretPositions(lua_State* state)
{
    const Entity& craft = checkEntity(state, 1);
    const float size = checkUserObject<ScriptTurretTemplate>(state, 2)->size;
    // The search offers a free face again and again until it has count
    // places, so a count the stack could never return would only run out of
    // memory: refuse it before searching. A negative count asks for none.
    const unsigned count = unsigned(std::max(0, getInt(state, 3)));
    // Two slots per place, for a matrix and a block index. With count 3 and two places found, six
    // slots are reserved and four values returned: matrix, index, matrix, index.
    reserveResults(state, 2 * std::size_t(count));
    const std::vector<gut::TurretPosition> places = gut::getTurretPositions(craft, size, count);
    for (const gut::TurretPosition& place : places)
    {
        push(state, place.matrix);
        lua_pushinteger(state, lua_Integer(place.blockIndex));
    }
    return int(2 * places.size());
}

int addTurret(lua_State* state)
{
    cp::Turrets* turrets = turretListOf(state);
    // All arguments are checked even when the craft has no turret list, so a wrong call fails
    // instead of quietly giving nil. The reference stays good during the call because the template
    // object remains on the Lua stack.
    const ScriptTurretTemplate& blueprint = *checkUserObject<ScriptTurretTemplate>(state, 2);
    const Matrix placement = *checkUserObject<ScriptMatrix>(state, 3);
    const int blockIndex = getInt(state, 4);
    // Null stands for both a missing list and a turret that was not built; either way the script
    // gets nil. On success it gets the entity's index, not a handle.
    const Entity* turret = turrets != nullptr ? turrets->addTurret(blueprint, placement, blockIndex) : nullptr;
    if (turret == nullptr)
        lua_pushnil(state);
    else
        lua_pushinteger(state, lua_Integer(turret->getIndex()));
    return 1;
}

int getTurret(lua_State* state)
{
    const cp::Turrets* turrets = turretListOf(state);
    // Unsigned, so that a negative position lies beyond every list.
    const unsigned position = getUInt(state, 2);
    // Positions count from 0: with three turrets, 0 to 2 are valid and 3 gives nil. A script's -1
    // arrives as 4294967295 and fails the same test.
    if (turrets == nullptr || position >= turrets->getTurrets().size())
    {
        lua_pushnil(state);
        return 1;
    }
    const cp::Turret* turret = turrets->getTurrets()[position];
    // pushTurretEntity dereferences the entity, so both the list entry and its entity are tested
    // first.
    if (turret == nullptr || turret->getEntity() == nullptr)
        lua_pushnil(state);
    else
        pushTurretEntity(state, *turret);
    return 1;
}

int getTurrets(lua_State* state)
{
    const cp::Turrets* turrets = turretListOf(state);
    if (turrets == nullptr)
        return 0;
    const std::vector<cp::Turret*>& list = turrets->getTurrets();
    // One stack slot per turret is reserved before the first push, since Lua guarantees a native
    // function only a small number of free slots.
    reserveResults(state, list.size());
    for (const cp::Turret* turret : list)
        pushTurretEntity(state, *turret);
    return int(list.size());
}

int getNumArmedTurrets(lua_State* state)
{
    return pushTurretListCount(state, [](const cp::Turrets& turrets) { return turrets.getNumArmedTurrets(); });
}

int getNumUnarmedTurrets(lua_State* state)
{
    return pushTurretListCount(state, [](const cp::Turrets& turrets) { return turrets.getNumUnarmedTurrets(); });
}

int isTurretAllowed(lua_State* state)
{
    const cp::Turrets* turrets = turretListOf(state);
    const ScriptTurretTemplate& candidate = *checkUserObject<ScriptTurretTemplate>(state, 2);
    // The template has been checked by now, so nil here means just that the entity has no turret
    // list, which a script can tell apart from the answer 0.
    if (turrets == nullptr)
    {
        lua_pushnil(state);
        return 1;
    }
    return pushTruth(state, turrets->isTurretAllowed(candidate));
}

int getFreeArbitraryTurrets(lua_State* state)
{
    return pushTurretListCount(state, [](const cp::Turrets& turrets) { return turrets.getFreeArbitraryTurrets(); });
}

int getFreeArmedTurrets(lua_State* state)
{
    return pushTurretListCount(state, [](const cp::Turrets& turrets) { return turrets.getFreeArmedTurrets(); });
}

int getFreeUnarmedTurrets(lua_State* state)
{
    return pushTurretListCount(state, [](const cp::Turrets& turrets) { return turrets.getFreeUnarmedTurrets(); });
}

// The three getAllowed functions report the slot totals of the list, while the getFree functions
// above ask it for what is still free.
int getAllowedArbitraryTurrets(lua_State* state)
{
    return pushTurretListCount(state, [](const cp::Turrets& turrets) { return turrets.getArbitrarySlots(); });
}

int getAllowedUnarmedTurrets(lua_State* state)
{
    return pushTurretListCount(state, [](const cp::Turrets& turrets) { return turrets.getUnarmedSlots(); });
}

int getAllowedArmedTurrets(lua_State* state)
{
    return pushTurretListCount(state, [](const cp::Turrets& turrets) { return turrets.getArmedSlots(); });
}

// The block index that scripts see is the field part; setAttachedBlockIndex writes the same field.
int getAttachedBlockIndex(lua_State* state)
{
    return pushTurretPart(state, [state](const cp::Turret& turret) { lua_pushinteger(state, turret.part); });
}

int getTurretSize(lua_State* state)
{
    return pushTurretPart(state, [state](const cp::Turret& turret) { lua_pushnumber(state, turret.size); });
}

int getTurretTurningSpeed(lua_State* state)
{
    return pushTurretPart(state, [state](const cp::Turret& turret) { lua_pushnumber(state, turret.turningSpeed); });
}

// The answer is the number 1 or 0. Lua treats 0 as true, so a script has to compare the result
// instead of testing it directly.
int isManned(lua_State* state)
{
    return pushTurretPart(state, [state](const cp::Turret& turret) { pushTruth(state, turret.manned); });
}

// The value passes through a float, so a script that sets 0.1 reads back about 0.100000001.
int setTurretSize(lua_State* state)
{
    return setTurretPart(state, getFloat, [](cp::Turret& turret, float size) { turret.size = size; });
}

int setTurretTurningSpeed(lua_State* state)
{
    return setTurretPart(state, getFloat, [](cp::Turret& turret, float speed) { turret.turningSpeed = speed; });
}

int setAttachedBlockIndex(lua_State* state)
{
    return setTurretPart(state, getInt, [](cp::Turret& turret, int blockIndex) { turret.part = blockIndex; });
}

int setManned(lua_State* state)
{
    return setTurretPart(state, getBool, [](cp::Turret& turret, bool manned) { turret.manned = manned; });
}

} // namespace entityTurrets
