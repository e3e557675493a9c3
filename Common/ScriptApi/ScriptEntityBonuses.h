// The stat bonus methods of the Lua type Entity, on the entity's
// cp::StatsBonuses component. Each checks the handle at position 1 and reads
// its arguments from the last position down, so that the error names the
// highest missing one. Without the component every value is nil and nothing
// changes. The registrars stand in ScriptEntity.cpp, which keeps the order
// of all the type's methods.
//   getBoostedValue(stat, value)   ("int", "float") a number
//   addBaseMultiplier, addMultiplier, addMultiplyableBias, addAbsoluteBias
//                                  (stat "int", value "float") the new key
//   addKeyedBaseMultiplier, addKeyedMultiplier, addKeyedMultiplyableBias,
//   addKeyedAbsoluteBias           (stat "int", key "int", value "float") the key
//   removeBonus(key)               ("int") no value
#pragma once

struct lua_State;

namespace entityBonuses
{

int getBoostedValue(lua_State* state);
int addBaseMultiplier(lua_State* state);
int addMultiplier(lua_State* state);
int addMultiplyableBias(lua_State* state);
int addAbsoluteBias(lua_State* state);
int addKeyedBaseMultiplier(lua_State* state);
int addKeyedMultiplier(lua_State* state);
int addKeyedMultiplyableBias(lua_State* state);
int addKeyedAbsoluteBias(lua_State* state);
int removeBonus(lua_State* state);

} // namespace entityBonuses
