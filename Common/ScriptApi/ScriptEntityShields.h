// The shield and callback methods of the Lua type Entity: they change and
// test the entity's cp::Shield and register functions of the calling script
// with the entity's cp::ScriptCallback sender. Each checks the handle at
// position 1 and reads its arguments from the last position down. The
// registrars stand in ScriptEntity.cpp, which keeps the order of all the
// type's methods.
//   damageShield(amount, type)     ("double", "int") the shield's damage, whose
//                                  receivers get the type; no value
//   healShield(amount), changeShield(amount)
//                                  ("double") the durability changes by the
//                                  amount, clamped; a fall sends no damage
//                                  event but restarts the recharge delay
//   isInsideShield(point)          (vec3, in the entity's frame) 1 or 0
//   registerCallback(callback, function)
//                                  ("string", "string") 0 when registered; 1
//                                  without a ScriptCallback component or when
//                                  the calling script runs in another scene
//   unregisterCallback(callback, function)
//                                  ("string", "string") 0; 1 without the component
// Without a Shield the shield methods change nothing and isInsideShield
// gives nil.
#pragma once

struct lua_State;

namespace entityShields
{

int damageShield(lua_State* state);
int healShield(lua_State* state);
int changeShield(lua_State* state);
int isInsideShield(lua_State* state);
int registerCallback(lua_State* state);
int unregisterCallback(lua_State* state);

} // namespace entityShields
