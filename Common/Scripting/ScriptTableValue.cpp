/*
 * Orders recursive table values and pushes them onto a Lua stack. The order is what lets a
 * ScriptTable serve as a map key. Pushing recurses between pushValue and pushTable, one level of
 * nesting at a time, and either leaves one new value on the stack when it succeeds.
 */
#include "ScriptTableValue.h"

#include <algorithm>
#include <cmath>
#include <lua.hpp>
#include <stdexcept>

namespace
{

bool entryLess(const ScriptTable::value_type& left, const ScriptTable::value_type& right)
{
    if (left.first < right.first)
        return true;
    // Equal keys leave the choice to the values: for entries 1=2 and 1=3 neither key is less, so
    // comparing 2 with 3 decides.
    return !(right.first < left.first) && left.second < right.second;
}

// Lua refuses these as table keys with an error that no native caller could catch.
bool isNilOrNaN(const ScriptTableValue& key)
{
    if (key.isTable())
        return false;
    const auto* number = std::get_if<double>(&key.plain());
    return Scripting::isNil(key.plain()) || (number != nullptr && std::isnan(*number));
}

void pushTable(lua_State* state, const ScriptTable& table)
{
    // The table, a key and a value.
    if (lua_checkstack(state, 3) == 0)
        throw std::runtime_error("script table nested too deeply to be pushed");
    lua_createtable(state, 0, 0);
    for (const auto& [key, value] : table)
    {
        // Checked before the key is pushed; the throw leaves the unfinished table on the stack,
        // along with those of the outer levels.
        if (isNilOrNaN(key))
            throw std::invalid_argument("a Lua table cannot take a nil or NaN key");
        Scripting::pushValue(state, key);
        Scripting::pushValue(state, value);
        // Takes the key and value off, so the table is on top again for the next entry. A nil
        // value leaves no entry in the Lua table.
        lua_settable(state, -3);
    }
}

} // namespace

bool operator<(const ScriptTableValue& left, const ScriptTableValue& right)
{
    if (left.index() != right.index())
        return left.index() < right.index();
    if (!left.isTable())
        return left.plain() < right.plain();
    // A table that is a prefix of the other is less, so an empty one comes before any filled one.
    return std::lexicographical_compare(left.table().begin(), left.table().end(), right.table().begin(),
                                        right.table().end(), entryLess);
}

namespace Scripting
{

void pushValue(lua_State* state, const ScriptTableValue& value)
{
    if (value.isTable())
        pushTable(state, value.table());
    else
        pushValue(state, value.plain());
}

} // namespace Scripting
