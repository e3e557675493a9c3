// Crews in scripts: the Lua type Crew, whose objects each own a crew that
// belongs to no entity, with the member rules of cp::Crew.
//
// Lua name "Crew", metatable "Vantrel.ScriptCrew"; game scripts have it.
//   Crew(), Crew:new()               an empty crew of maximum size 0; any
//                                    arguments are ignored
//   c:changeEmployment(count, profession)  ("int", "int") moves up to count
//                                    crewmen into the profession, a negative
//                                    count moves members back to crewmen
//   c:addMembers(count, profession)  ("int", "int") adds up to the maximum
//                                    size; a negative count fills the crew
//   c:removeMembers(count, profession)     ("int", "int") a negative count
//                                    removes all of the profession
//   c:killMembers(count)             ("int") members of professions drawn at
//                                    random; a negative count kills everyone
//   c:clear()                        no members
//   c:getMembers(profession)         ("int") the members of the profession
// Counts are taken as unsigned 32-bit numbers. A profession outside 0..12
// changes nothing, and getMembers answers 0 for it. Two-argument methods read
// position 3 before position 2.
//   c.size (read)                    the number of members
//   c.maxSize (read, write "unsigned int")   lowering it below the size kills
//                                    members until the size fits
//
// Threads: a plain value; the bindings run on the thread of their script.
#pragma once

#include "Components/Crew.h"
#include "Scripting/UserObject.h"

class ScriptTypeInfo;
struct lua_State;

class ScriptCrew : public cp::Crew, public UserObject
{
public:
    ScriptCrew() = default;
    // The members and the maximum size of the crew; not its entity or receivers.
    explicit ScriptCrew(const cp::Crew& crew) { cp::Crew::operator=(crew); }
};

template <typename T> ScriptTypeInfo* scriptTypeInfo();
template <> ScriptTypeInfo* scriptTypeInfo<ScriptCrew>();

namespace Scripting
{

// A new Crew object holding a copy of the crew's members; returns 1.
int push(lua_State* state, const cp::Crew& crew);

} // namespace Scripting
