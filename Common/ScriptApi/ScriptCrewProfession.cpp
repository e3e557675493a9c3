/*
 * Binds crew professions to Lua in two forms: CrewProfession objects, each holding one number, and
 * the CrewProfessionType table of named numbers. An object stores no texts or prices; each
 * property read passes its number to the static tables of cp::Crew. Constructor and property
 * writes both go through setProfession, which takes valid numbers only, so the reads need no range
 * check. The two differ in how they refuse a number: construction throws, a write leaves the old
 * one.
 */
#include "ScriptCrewProfession.h"

#include "ScriptApi/ScriptColor.h"
#include "Scripting/ArgumentChecks.h"
#include "Scripting/ConstructorGuard.h"
#include "Scripting/EnumLookup.h"
#include "Scripting/NativePush.h"
#include "Scripting/NumberArguments.h"
#include "Scripting/PropertyDispatch.h"
#include "Scripting/ScriptAPIContents.h"
#include "Scripting/ScriptConstructorRegistrar.h"
#include "Scripting/ScriptGetterRegistrar.h"
#include "Scripting/ScriptMethodRegistrar.h"
#include "Scripting/ScriptSetterRegistrar.h"
#include "Scripting/UserObjectMaker.h"

#include <lua.hpp>
#include <stdexcept>
#include <string>

using namespace Scripting;

// Sharing setProfession keeps one rule for what is valid. CrewProfession(13) is refused there and
// ends in this exception.
ScriptCrewProfession::ScriptCrewProfession(int profession)
{
    if (!setProfession(profession))
        throw std::invalid_argument("CrewProfession with index does not exist: " + std::to_string(profession));
}

// A refused number leaves the current one untouched, so an object that was valid stays valid.
bool ScriptCrewProfession::setProfession(int wanted)
{
    if (!cp::Crew::isValidProfession(wanted))
        return false;
    profession = wanted;
    return true;
}

// The enum value is converted to int and checked like any other number, so one outside the valid
// range makes the constructor throw.
int Scripting::push(lua_State* state, cp::CrewProfessionType profession)
{
    return pushNew<ScriptCrewProfession>(state, profession);
}

namespace
{

// CrewProfession

ScriptTypeInfo professionInfo("CrewProfession", "Vantrel.ScriptCrewProfession", sizeof(ScriptCrewProfession),
                              {"", guardedConstructor<ScriptCrewProfession>},
                              {"", collectUserObject<ScriptCrewProfession>});
UserObjectMaker<ScriptCrewProfession> professionMaker;

int newCrewProfession(lua_State* state)
{
    // CrewProfession() arrives with just the type table at position 1 and gives profession 0;
    // CrewProfession(5) has 5 at position 2.
    const int profession = lua_gettop(state) < 2 ? 0 : getInt(state, 2);
    // The object is made before pushUserObject is entered, so a refused number throws with nothing
    // pushed.
    pushUserObject(state, std::make_unique<ScriptCrewProfession>(profession), professionInfo, PlacedBy::luaConstructor);
    return 1;
}

bool readProfessionProperty(lua_State* state, ScriptCrewProfession& object, uint32_t key)
{
    const int profession = object.getProfession();
    switch (key)
    {
    case stringHashOf("value"):
        lua_pushinteger(state, lua_Integer(profession));
        return true;
    case stringHashOf("name"):
        // lua_pushstring copies the text at once, so the pointer has to last only for this call,
        // here and in the cases below.
        lua_pushstring(state, cp::Crew::professionName(profession).c_str());
        return true;
    case stringHashOf("pluralName"):
        lua_pushstring(state, cp::Crew::professionPluralName(profession).c_str());
        return true;
    case stringHashOf("description"):
        lua_pushstring(state, cp::Crew::professionDescription(profession).c_str());
        return true;
    case stringHashOf("icon"):
        lua_pushstring(state, cp::Crew::professionIcon(profession).c_str());
        return true;
    case stringHashOf("color"):
        // This makes a fresh object, so changing the colour a script has read does not alter the
        // profession's colour.
        push(state, cp::Crew::professionColor(profession));
        return true;
    case stringHashOf("price"):
        lua_pushinteger(state, lua_Integer(cp::Crew::professionWage(profession)));
        return true;
    case stringHashOf("assignable"):
        // The result is a number, not a boolean. Lua treats 0 as true, so scripts have to compare
        // it with 1 instead of testing it directly.
        lua_pushinteger(state, cp::Crew::isAssignable(profession) ? 1 : 0);
        return true;
    default:
        return false;
    }
}

bool writeProfessionProperty(lua_State* state, ScriptCrewProfession& object, uint32_t key)
{
    if (key != stringHashOf("value"))
        return false;
    // The answer of setProfession is dropped on purpose of the write rule: after p.value = 20 an
    // object holding 5 still holds 5, and the key counts as handled.
    object.setProfession(getInt(state, 3));
    return true;
}

const auto professionIndex = indexProperty<ScriptCrewProfession, readProfessionProperty>;
const auto professionNewIndex = newIndexProperty<ScriptCrewProfession, writeProfessionProperty>;

ScriptConstructorRegistrar professionConstructor(professionInfo,
                                                 {"", guardedConstructor<ScriptCrewProfession, newCrewProfession>});
ScriptGetterRegistrar professionGetter(professionInfo, {"__index", professionIndex}, professionIndex);
ScriptSetterRegistrar professionSetter(professionInfo, {"__newindex", professionNewIndex}, professionNewIndex);
ScriptMethodRegistrar professionEnd(professionInfo, scriptMethodsEnd);

// CrewProfessionType

ScriptTypeInfo professionTypeInfo("CrewProfessionType", "Vantrel.ScriptCrewProfessionType", 1);

// Profession 0 answers to two keys: the enum tables name it None, and the
// profession's own name is Crewman.
constexpr EnumKey professionTypeKeys[] = {{"None", 0},     {"Crewman", 0},  {"Engine", 1},     {"Gunner", 2},
                                          {"Miner", 3},    {"Mechanic", 4}, {"Pilot", 5},      {"Security", 6},
                                          {"Boarder", 7},  {"Sergeant", 8}, {"Lieutenant", 9}, {"Commander", 10},
                                          {"General", 11}, {"Captain", 12}, {"Number", 13}};

// The lookup goes from name to number, so None and Crewman can share 0 without a conflict. Number
// gives 13, which no CrewProfession object accepts; it serves as the bound of a loop over 0 to 12.
int professionTypeIndex(lua_State* state)
{
    return lookUpEnumKey(state, professionTypeInfo.name, professionTypeKeys);
}

ScriptMethodRegistrar professionTypeIndexMethod(professionTypeInfo, {"__index", professionTypeIndex});
ScriptMethodRegistrar professionTypeEnd(professionTypeInfo, scriptMethodsEnd);

ScriptAPITypeRegistrar<ScriptCrewProfession> professionInScripts(ScriptAPILayer::Common, 14);
ScriptAPITypeRegistrar<ScriptCrewProfessionType> professionTypeInScripts(ScriptAPILayer::Common, 15);

} // namespace

// Declared in the header for use by other files, so it stands outside the unnamed namespace that
// holds professionInfo.
template <> ScriptTypeInfo* scriptTypeInfo<ScriptCrewProfession>()
{
    return &professionInfo;
}

template <> ScriptTypeInfo* scriptTypeInfo<ScriptCrewProfessionType>()
{
    return &professionTypeInfo;
}
