// Crew professions in scripts: the Lua type CrewProfession, whose objects
// each hold one valid profession number and read its display data from the
// crew's profession tables, and the enum table CrewProfessionType.
//
// Lua name "CrewProfession", metatable "Vantrel.ScriptCrewProfession"; game
// scripts have it.
//   CrewProfession(), CrewProfession:new()   profession 0 (crewman)
//   CrewProfession(n)              ("int") profession n; a number outside 0..12
//                                  logs "error constructing CrewProfession:
//                                  CrewProfession with index does not exist: <n>"
//                                  and gives nil
//   p.value (read, write "int")    the number; a written number outside 0..12
//                                  is ignored
//   p.name, p.pluralName, p.description, p.icon (read)   texts
//   p.color (read)                 a new Color at each read
//   p.price (read)                 the wage of one member
//   p.assignable (read)            1 for the professions members can be
//                                  assigned to (1, 2, 3, 4, 6, 8, 9), else 0
//
// Enum table "CrewProfessionType", metatable "Vantrel.ScriptCrewProfessionType":
//   None 0 (also Crewman 0), Engine 1, Gunner 2, Miner 3, Mechanic 4, Pilot 5,
//   Security 6, Boarder 7, Sergeant 8, Lieutenant 9, Commander 10, General 11,
//   Captain 12, Number 13 (one past the last profession).
//
// Threads: a plain value; the bindings run on the thread of their script.
#pragma once

#include "Components/Crew.h"
#include "Scripting/UserObject.h"

class ScriptTypeInfo;
struct lua_State;

class ScriptCrewProfession : public UserObject
{
public:
    ScriptCrewProfession() = default;
    // Throws std::invalid_argument "CrewProfession with index does not
    // exist: <n>" for a number outside 0..12.
    explicit ScriptCrewProfession(int profession);
    explicit ScriptCrewProfession(cp::CrewProfessionType profession) : ScriptCrewProfession(int(profession)) {}

    int getProfession() const { return profession; }
    // Takes the number only when it is a valid profession, and answers whether it did.
    bool setProfession(int wanted);

private:
    int profession = 0;
};

// The enum table CrewProfessionType, which has no objects.
struct ScriptCrewProfessionType;

template <typename T> ScriptTypeInfo* scriptTypeInfo();
template <> ScriptTypeInfo* scriptTypeInfo<ScriptCrewProfession>();
template <> ScriptTypeInfo* scriptTypeInfo<ScriptCrewProfessionType>();

namespace Scripting
{

// A new CrewProfession object of the profession; returns 1.
int push(lua_State* state, cp::CrewProfessionType profession);

} // namespace Scripting
