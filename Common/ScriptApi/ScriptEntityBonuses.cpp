/*
 * Forwards the stat bonus methods of the Lua type Entity to the entity's StatsBonuses component. A
 * call checks the handle, fetches the component, reads its arguments and then either calls the
 * component or, without one, returns nil, or nothing for removeBonus. The eight adders share two
 * templates that differ in whether the script supplies the key.
 */
#include "ScriptEntityBonuses.h"

#include "Components/Entity.h"
#include "Components/StatsBonuses.h"
#include "ScriptApi/ScriptEntityAccess.h"
#include "Scripting/NumberArguments.h"

#include <lua.hpp>

using namespace Scripting;

namespace entityBonuses
{

using cp::StatsBonuses;
using Adder = int (StatsBonuses::*)(int stat, float value);
using KeyedAdder = int (StatsBonuses::*)(int stat, int key, float value);

// Null means that the entity exists but has no bonuses; a handle whose entity is gone already
// fails in checkEntity.
StatsBonuses* bonusesOf(lua_State* state)
{
    return checkEntity(state, 1).tryGet<StatsBonuses>();
}

int pushKeyOrNil(lua_State* state, const StatsBonuses* bonuses, int key)
{
    if (bonuses == nullptr)
        lua_pushnil(state);
    else
        lua_pushinteger(state, lua_Integer(key));
    return 1;
}

// The member function is a template argument, so a single body serves four adders and still has
// the plain signature Lua needs.
template <Adder add> int addUnkeyed(lua_State* state)
{
    StatsBonuses* bonuses = bonusesOf(state);
    // With both arguments wrong, the value at position 3 is reported before the stat. The reads
    // also happen without a component, so bad arguments don't go unnoticed.
    const float value = getFloat(state, 3);
    const int stat = getInt(state, 2);
    // The 0 is a filler for the missing component; pushKeyOrNil tests the same pointer and pushes
    // nil instead.
    return pushKeyOrNil(state, bonuses, bonuses != nullptr ? (bonuses->*add)(stat, value) : 0);
}

template <KeyedAdder add> int addKeyed(lua_State* state)
{
    StatsBonuses* bonuses = bonusesOf(state);
    const float value = getFloat(state, 4);
    const int key = getInt(state, 3);
    const int stat = getInt(state, 2);
    return pushKeyOrNil(state, bonuses, bonuses != nullptr ? (bonuses->*add)(stat, key, value) : 0);
}

int getBoostedValue(lua_State* state)
{
    const StatsBonuses* bonuses = bonusesOf(state);
    const float value = getFloat(state, 3);
    const int stat = getInt(state, 2);
    // Without bonuses the script gets nil, not the value it passed in.
    if (bonuses == nullptr)
        lua_pushnil(state);
    else
        lua_pushnumber(state, lua_Number(bonuses->getBoostedValue(stat, value)));
    return 1;
}

int addBaseMultiplier(lua_State* state)
{
    return addUnkeyed<&StatsBonuses::addBaseMultiplier>(state);
}

int addMultiplier(lua_State* state)
{
    return addUnkeyed<&StatsBonuses::addMultiplier>(state);
}

int addMultiplyableBias(lua_State* state)
{
    return addUnkeyed<&StatsBonuses::addMultiplyableBias>(state);
}

int addAbsoluteBias(lua_State* state)
{
    return addUnkeyed<&StatsBonuses::addAbsoluteBias>(state);
}

int addKeyedBaseMultiplier(lua_State* state)
{
    return addKeyed<&StatsBonuses::addKeyedBaseMultiplier>(state);
}

int addKeyedMultiplier(lua_State* state)
{
    return addKeyed<&StatsBonuses::addKeyedMultiplier>(state);
}

int addKeyedMultiplyableBias(lua_State* state)
{
    return addKeyed<&StatsBonuses::addKeyedMultiplyableBias>(state);
}

int addKeyedAbsoluteBias(lua_State* state)
{
    return addKeyed<&StatsBonuses::addKeyedAbsoluteBias>(state);
}

int removeBonus(lua_State* state)
{
    StatsBonuses* bonuses = bonusesOf(state);
    const int key = getInt(state, 2);
    if (bonuses != nullptr)
        bonuses->removeBonus(key);
    return 0;
}

} // namespace entityBonuses
