/*
 * Gives scripts access to an entity's crew and cargo. Each function called from Lua first resolves
 * the handle at position 1 to a component pointer, which is null when the entity lacks that
 * component. It then reads the remaining arguments and only after that acts or pushes results, so
 * a bad argument is reported even for an entity without the component. The functions that change
 * crew or move a given good share one template, which joins an argument reader with the operation
 * to run. Nothing is kept here between calls; the state lives in the components.
 */
#include "ScriptEntityCrew.h"

#include "Components/CargoBay.h"
#include "Components/Crew.h"
#include "Components/Entity.h"
#include "ScriptApi/ScriptEntityAccess.h"
#include "ScriptApi/ScriptTradingGood.h"
#include "Scripting/ArgumentChecks.h"
#include "Scripting/NumberArguments.h"
#include "Scripting/TruthValue.h"

#include <algorithm>
#include <climits>
#include <iterator>
#include <lua.hpp>
#include <set>
#include <string>

namespace entityCrew
{

using namespace Scripting;

// Null means an entity without a crew, which both callers answer with nil.
cp::Crew* crewOf(lua_State* state)
{
    return checkEntity(state, 1).tryGet<cp::Crew>();
}

cp::CargoBay* cargoBayOf(lua_State* state)
{
    return checkEntity(state, 1).tryGet<cp::CargoBay>();
}

// A count and a profession at positions 2 and 3, the profession read first.
struct CrewChange
{
    int count;
    int profession;
};

CrewChange crewChangeOf(lua_State* state)
{
    // A braced list is evaluated from left to right, so reading both values inside it would take
    // position 2 first. The separate statement keeps the order from the last position down.
    const int profession = getInt(state, 3);
    return {getInt(state, 2), profession};
}

// A good and an amount at positions 2 and 3, the amount read first.
struct CargoChange
{
    TradingGood good;
    int amount;
};

// The good is copied out of the script's object, so the change no longer depends on that object.
CargoChange cargoChangeOf(lua_State* state)
{
    const int amount = getInt(state, 3);
    return {*checkUserObject<ScriptTradingGood>(state, 2), amount};
}

// Applies the change that readChange takes from the stack to the entity's
// component, if it has one; the arguments are read in any case.
template <typename Component, typename Change, typename Apply>
int applyChange(lua_State* state, Change (*readChange)(lua_State*), Apply apply)
{
    // The handle is checked before the other arguments are read, so a bad handle is the first
    // error reported.
    Component* component = checkEntity(state, 1).tryGet<Component>();
    const Change change = readChange(state);
    if (component != nullptr)
        apply(*component, change);
    return 0;
}

int canAddCrew(lua_State* state)
{
    const cp::Crew* crew = crewOf(state);
    const bool fromUnemployed = getBool(state, 4);
    const CrewChange change = crewChangeOf(state);
    // Two nils keep the number of results the same as in the normal case, and differ from a
    // refusal, which gives 0 and a text.
    if (crew == nullptr)
    {
        lua_pushnil(state);
        lua_pushnil(state);
        return 2;
    }
    // The check writes its explanation into this string, so it must run before the string is
    // pushed. Lua copies the bytes, so the local may end with the function.
    std::string reason;
    pushTruth(state, crew->checkAssignment(change.count, change.profession, fromUnemployed, reason));
    lua_pushlstring(state, reason.data(), reason.size());
    return 2;
}

// With a 32-bit int, a count of -2147483648 is raised to -2147483647, which can be negated; other
// counts pass unchanged.
int changeCrew(lua_State* state)
{
    // The crew negates a negative count; the lowest int has no negation.
    return applyChange<cp::Crew>(state, crewChangeOf,
                                 [](cp::Crew& crew, CrewChange change)
                                 { crew.changeEmployment(std::max(change.count, -INT_MAX), change.profession); });
}

// A negative count would turn into a huge unsigned one and fill the crew.
int addCrew(lua_State* state)
{
    return applyChange<cp::Crew>(state, crewChangeOf,
                                 [](cp::Crew& crew, CrewChange change)
                                 {
                                     if (change.count > 0)
                                         crew.addMembers(uint32_t(change.count), change.profession);
                                 });
}

int removeCrew(lua_State* state)
{
    return applyChange<cp::Crew>(state, crewChangeOf,
                                 [](cp::Crew& crew, CrewChange change)
                                 {
                                     // The test must come before the conversion: -3 as uint32_t
                                     // would be 4294967293 members to remove.
                                     if (change.count > 0)
                                         crew.removeMembers(uint32_t(change.count), change.profession);
                                 });
}

int getCrewMembers(lua_State* state)
{
    const cp::Crew* crew = crewOf(state);
    const int profession = getInt(state, 2);
    // Nil tells a script that there is no crew at all, while 0 means a crew with nobody in that
    // profession.
    if (crew == nullptr)
        lua_pushnil(state);
    else
        lua_pushinteger(state, lua_Integer(crew->getMembers(profession)));
    return 1;
}

int addCargo(lua_State* state)
{
    return applyChange<cp::CargoBay>(state, cargoChangeOf,
                                     [](cp::CargoBay& bay, const CargoChange& change)
                                     { bay.addCargo(change.good, change.amount); });
}

int removeCargo(lua_State* state)
{
    return applyChange<cp::CargoBay>(state, cargoChangeOf,
                                     [](cp::CargoBay& bay, const CargoChange& change)
                                     { bay.removeCargo(change.good, change.amount); });
}

int destroyCargo(lua_State* state)
{
    cp::CargoBay* bay = cargoBayOf(state);
    const float volume = getFloat(state, 2);
    if (bay != nullptr)
        bay->destroyCargo(volume);
    return 0;
}

int getCargo(lua_State* state)
{
    const cp::CargoBay* bay = cargoBayOf(state);
    const unsigned position = getUInt(state, 2);
    // Positions count from 0, so with three entries 0 to 2 are valid and 3 gives no value. The
    // test also keeps the iterator step below from running past the end.
    if (bay == nullptr || position >= bay->getGoods().size())
        return 0;
    const cp::CargoBay::Cargo& cargo = std::next(bay->getGoods().begin(), std::ptrdiff_t(position))->second;
    push(state, cargo.good);
    lua_pushinteger(state, lua_Integer(cargo.amount));
    return 2;
}

int getCargos(lua_State* state)
{
    const cp::CargoBay* bay = cargoBayOf(state);
    // The table is pushed before the test for a bay, so a script can loop over the result in any
    // case: without a bay it is empty, not nil.
    lua_newtable(state);
    if (bay == nullptr)
        return 1;
    // The keys are new objects, so the table itself would keep two goods of
    // one name apart; the first one stands for its name.
    std::set<std::string> listed;
    for (const auto& [name, cargo] : bay->getGoods())
    {
        // The name inside the good decides, not the container's key. If two entries hold goods
        // named "Ore" with 5 and 7 units, the table gets one key with the value 5.
        if (!listed.insert(cargo.good.name).second)
            continue;
        push(state, cargo.good);
        lua_pushinteger(state, lua_Integer(cargo.amount));
        // Key and value lie above the table, which is therefore at -3. The call pops both, so the
        // stack does not grow with the number of goods.
        lua_settable(state, -3);
    }
    return 1;
}

int getCargoAmount(lua_State* state)
{
    const cp::CargoBay* bay = cargoBayOf(state);
    const std::string name = getString(state, 2);
    if (bay == nullptr)
        lua_pushnil(state);
    else
        lua_pushinteger(state, lua_Integer(bay->getCargoAmount(name)));
    return 1;
}

} // namespace entityCrew
