// The crew and cargo methods of the Lua type Entity, on the entity's
// cp::Crew and cp::CargoBay components. Each checks the handle at position 1
// and reads its arguments from the last position down. Professions are the
// crew profession numbers 0 to 12; goods are TradingGood objects, copied in
// and out. The registrars stand in ScriptEntity.cpp, which keeps the order of
// all the type's methods.
//   canAddCrew(count, profession, fromUnemployed)
//                                  ("int", "int", "bool") 1 and "" when the
//                                  change is allowed, else 0 and the reason;
//                                  nil and nil without a Crew
//   changeCrew(count, profession)  ("int", "int") employs count unemployed
//                                  crewmen in the profession (a negative count
//                                  dismisses them back to unemployed)
//   addCrew(count, profession), removeCrew(count, profession)
//                                  ("int", "int") no value; a count of 0 or
//                                  below changes nothing
//   getCrewMembers(profession)     ("int") the number, nil without a Crew
//   addCargo(good, amount)         (TradingGood, "int") as much as fits
//   removeCargo(good, amount)      (TradingGood, "int") units of the good's name
//   destroyCargo(volume)           ("float") random units, at least the volume
//   getCargo(position)             ("unsigned int") a TradingGood and its
//                                  amount, counted from 0 in name order; no
//                                  value beyond the last entry
//   getCargos()                    a table: new TradingGood -> amount, one key
//                                  per good name (the first entry's good)
//   getCargoAmount(name)           ("string") the units of the good of that
//                                  name, nil without a CargoBay
// Without the component the other methods give no value and change nothing.
#pragma once

struct lua_State;

namespace entityCrew
{

int canAddCrew(lua_State* state);
int changeCrew(lua_State* state);
int addCrew(lua_State* state);
int removeCrew(lua_State* state);
int getCrewMembers(lua_State* state);
int addCargo(lua_State* state);
int removeCargo(lua_State* state);
int destroyCargo(lua_State* state);
int getCargo(lua_State* state);
int getCargos(lua_State* state);
int getCargoAmount(lua_State* state);

} // namespace entityCrew
