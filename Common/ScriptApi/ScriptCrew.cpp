/*
 * Binds cp::Crew to Lua as a free-standing value. The methods that change one profession share
 * changeCrew, which checks the object, reads both numbers and applies the change only for a valid
 * profession. Properties arrive as hashes of their names and are handled by one read and one write
 * function. Negative counts are passed on as large unsigned numbers, except in changeEmployment,
 * where the sign gives the direction.
 */
#include "ScriptCrew.h"

#include "Scripting/ArgumentChecks.h"
#include "Scripting/ConstructorGuard.h"
#include "Scripting/NativePush.h"
#include "Scripting/NumberArguments.h"
#include "Scripting/PropertyDispatch.h"
#include "Scripting/ScriptAPIContents.h"
#include "Scripting/ScriptGetterRegistrar.h"
#include "Scripting/ScriptMethodRegistrar.h"
#include "Scripting/ScriptSetterRegistrar.h"
#include "Scripting/UserObjectMaker.h"

#include <algorithm>
#include <climits>
#include <lua.hpp>

using namespace Scripting;

// The script gets its own copy, so what it does to the object does not reach the crew passed in.
int Scripting::push(lua_State* state, const cp::Crew& crew)
{
    return pushNew<ScriptCrew>(state, crew);
}

namespace
{

ScriptTypeInfo crewInfo("Crew", "Vantrel.ScriptCrew", sizeof(ScriptCrew), {"", guardedConstructor<ScriptCrew>},
                        {"", collectUserObject<ScriptCrew>});
UserObjectMaker<ScriptCrew> crewMaker;

// A count and a profession at positions 2 and 3, the profession read first.
struct CrewChange
{
    int count;
    int profession;
};

// The profession needs its own statement: a braced list is evaluated from left to right, so
// reading both inside it would take position 2 first and change which missing argument is
// reported.
CrewChange crewChangeArguments(lua_State* state)
{
    const int profession = getInt(state, 3);
    return {getInt(state, 2), profession};
}

// Applies the change read from positions 2 and 3 when it names a valid
// profession; any other number changes nothing.
template <typename Apply> int changeCrew(lua_State* state, Apply apply)
{
    ScriptCrew& crew = *checkUserObject<ScriptCrew>(state, 1);
    const CrewChange change = crewChangeArguments(state);
    // Both arguments have been read by now, so a bad count is noticed even when the profession is
    // invalid.
    if (cp::Crew::isValidProfession(change.profession))
        apply(crew, change);
    return 0;
}

int crewChangeEmployment(lua_State* state)
{
    return changeCrew(state,
                      [](ScriptCrew& crew, CrewChange change)
                      {
                          // The crew negates a negative count; the lowest int has no
                          // negation, and its neighbour moves as many from any real crew.
                          crew.changeEmployment(std::max(change.count, -INT_MAX), change.profession);
                      });
}

// A count of -1 becomes 4294967295, so the maximum size is what limits the addition.
int crewAddMembers(lua_State* state)
{
    return changeCrew(state, [](ScriptCrew& crew, CrewChange change)
                      { crew.addMembers(uint32_t(change.count), change.profession); });
}

// By the same conversion -1 asks for 4294967295 members, more than the profession holds, so all of
// them go.
int crewRemoveMembers(lua_State* state)
{
    return changeCrew(state, [](ScriptCrew& crew, CrewChange change)
                      { crew.removeMembers(uint32_t(change.count), change.profession); });
}

int crewKillMembers(lua_State* state)
{
    ScriptCrew& crew = *checkUserObject<ScriptCrew>(state, 1);
    crew.killMembers(uint32_t(getInt(state, 2)));
    return 0;
}

int crewClear(lua_State* state)
{
    checkUserObject<ScriptCrew>(state, 1)->clear();
    return 0;
}

int crewGetMembers(lua_State* state)
{
    const ScriptCrew& crew = *checkUserObject<ScriptCrew>(state, 1);
    const int profession = getInt(state, 2);
    // The test keeps an invalid number from reaching crew.getMembers.
    lua_pushinteger(state, cp::Crew::isValidProfession(profession) ? lua_Integer(crew.getMembers(profession)) : 0);
    return 1;
}

// False tells the caller that the key is not a property of this type. Two case names with equal
// hashes would not compile, so a clash between listed properties shows at build time.
bool readCrewProperty(lua_State* state, ScriptCrew& crew, uint32_t key)
{
    switch (key)
    {
    case stringHashOf("size"):
        lua_pushinteger(state, lua_Integer(crew.getSize()));
        return true;
    case stringHashOf("maxSize"):
        lua_pushinteger(state, lua_Integer(crew.getMaxSize()));
        return true;
    default:
        return false;
    }
}

bool writeCrewProperty(lua_State* state, ScriptCrew& crew, uint32_t key)
{
    // Only maxSize can be written; size is refused here like an unknown key.
    if (key != stringHashOf("maxSize"))
        return false;
    // Lua calls "__newindex" with the object, the key and the new value, hence position 3.
    crew.setMaxSize(getUInt(state, 3));
    return true;
}

const auto crewIndex = indexProperty<ScriptCrew, readCrewProperty>;
const auto crewNewIndex = newIndexProperty<ScriptCrew, writeCrewProperty>;

ScriptMethodRegistrar crewChangeEmploymentMethod(crewInfo, {"changeEmployment", crewChangeEmployment});
ScriptMethodRegistrar crewAddMembersMethod(crewInfo, {"addMembers", crewAddMembers});
ScriptMethodRegistrar crewRemoveMembersMethod(crewInfo, {"removeMembers", crewRemoveMembers});
ScriptMethodRegistrar crewKillMembersMethod(crewInfo, {"killMembers", crewKillMembers});
ScriptMethodRegistrar crewClearMethod(crewInfo, {"clear", crewClear});
ScriptMethodRegistrar crewGetMembersMethod(crewInfo, {"getMembers", crewGetMembers});
ScriptGetterRegistrar crewGetter(crewInfo, {"__index", crewIndex}, crewIndex);
ScriptSetterRegistrar crewSetter(crewInfo, {"__newindex", crewNewIndex}, crewNewIndex);
// Stays below the other crew registrars, which run in the order written.
ScriptMethodRegistrar crewEnd(crewInfo, scriptMethodsEnd);

ScriptAPITypeRegistrar<ScriptCrew> crewInScripts(ScriptAPILayer::Common, 13);

} // namespace

template <> ScriptTypeInfo* scriptTypeInfo<ScriptCrew>()
{
    return &crewInfo;
}
