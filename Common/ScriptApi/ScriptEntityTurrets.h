// The turret methods of the Lua type Entity. Each checks the handle at
// position 1 and reads its arguments from position 2 on; templates are
// TurretTemplate objects. The registrars stand in ScriptEntity.cpp, which
// keeps the order of all the type's methods.
//
// On a craft (its cp::Turrets component; without one a method that answers
// gives nil, getTurrets no value, addTurret nil):
//   getTurretPositions(template, count)   (TurretTemplate, "int") up to count
//                                  free places for a turret of the template's
//                                  size, two values each: a new Matrix and the
//                                  block index; works on the plan alone and
//                                  fails "Component Plan not found" without
//   addTurret(template, placement, blockIndex)   (TurretTemplate, Matrix,
//                                  "int") builds the turret entity in the
//                                  craft's scene and gives its index; nil when
//                                  the craft is in no scene
//   getTurret(position)            ("unsigned int") the turret entity at that
//                                  place of the list, from 0, or nil; a
//                                  negative position reads as a huge one
//   getTurrets()                   one Entity per turret, in list order
//   getNumArmedTurrets(), getNumUnarmedTurrets()
//   isTurretAllowed(template)      1 or 0
//   getFreeArbitraryTurrets(), getFreeArmedTurrets(), getFreeUnarmedTurrets()
//   getAllowedArbitraryTurrets(), getAllowedUnarmedTurrets(),
//   getAllowedArmedTurrets()       the slot counts of the craft's bonuses
// On a turret (its cp::Turret component; without one the getters give nil
// and the setters do nothing):
//   getAttachedBlockIndex(), getTurretSize(), getTurretTurningSpeed(),
//   isManned() (1 or 0)
//   setTurretSize(size), setTurretTurningSpeed(speed)   ("float")
//   setAttachedBlockIndex(index)   ("int")
//   setManned(flag)                ("bool")
// The setters store the field and nothing else: no receiver hears of it and
// nothing derived from it is rebuilt.
#pragma once

struct lua_State;

namespace entityTurrets
{

int getTurretPositions(lua_State* state);
int addTurret(lua_State* state);
int getTurret(lua_State* state);
int getTurrets(lua_State* state);
int getNumArmedTurrets(lua_State* state);
int getNumUnarmedTurrets(lua_State* state);
int isTurretAllowed(lua_State* state);
int getFreeArbitraryTurrets(lua_State* state);
int getFreeArmedTurrets(lua_State* state);
int getFreeUnarmedTurrets(lua_State* state);
int getAllowedArbitraryTurrets(lua_State* state);
int getAllowedUnarmedTurrets(lua_State* state);
int getAllowedArmedTurrets(lua_State* state);
int getAttachedBlockIndex(lua_State* state);
int getTurretSize(lua_State* state);
int getTurretTurningSpeed(lua_State* state);
int isManned(lua_State* state);
int setTurretSize(lua_State* state);
int setTurretTurningSpeed(lua_State* state);
int setAttachedBlockIndex(lua_State* state);
int setManned(lua_State* state);

} // namespace entityTurrets
