// A ScriptValue or a whole Lua table, recursively: kind 0 a ScriptValue,
// kind 1 a ScriptTable, the ordered map that holds the contents of one Lua
// table (nested tables as nested maps, tables used as keys included).
//
// Value semantics: copying copies the whole tree. User objects inside are
// not owned (see ScriptValue). Used by one thread at a time.
#pragma once

#include "ScriptValue.h"

#include <cstddef>
#include <map>
#include <type_traits>
#include <utility>
#include <variant>

class ScriptTableValue;

// Holds at most one entry per equivalence class of keys under the key order
// below. Mixed number and string keys can make that order throw or break: a
// number key compared with the key "x" throws std::invalid_argument "stof".
using ScriptTable = std::map<ScriptTableValue, ScriptTableValue>;

class ScriptTableValue
{
public:
    // Nil.
    ScriptTableValue() = default;

    // A plain value, from anything a ScriptValue is made of.
    template <typename Value>
    requires(!std::is_same_v<std::remove_cvref_t<Value>, ScriptTableValue> &&
             !std::is_same_v<std::remove_cvref_t<Value>, ScriptTable> && std::is_constructible_v<ScriptValue, Value&&>)
        ScriptTableValue(Value&& value)
        : content(std::in_place_index<0>, std::forward<Value>(value))
    {
    }

    ScriptTableValue(ScriptTable table) : content(std::in_place_index<1>, std::move(table)) {}

    // 0 for a plain value, 1 for a table.
    std::size_t index() const { return content.index(); }
    bool isTable() const { return content.index() == 1; }

    // The alternative; std::bad_variant_access when the value holds the other one.
    const ScriptValue& plain() const { return std::get<0>(content); }
    ScriptValue& plain() { return std::get<0>(content); }
    const ScriptTable& table() const { return std::get<1>(content); }
    ScriptTable& table() { return std::get<1>(content); }

private:
    // Held rather than inherited: a std::variant base would bring in the
    // standard comparisons, which cannot be resolved for a recursive type.
    std::variant<ScriptValue, ScriptTable> content;
};

// The key order of tables: by kind first (every plain value before every
// table), two plain values by the ScriptValue order, two tables
// lexicographically over their entries in map order, an entry being less when
// its key is less, or when neither key is less and its value is less.
bool operator<(const ScriptTableValue& left, const ScriptTableValue& right);

namespace Scripting
{

// A plain value as the ScriptValue form does; a table as a new Lua table
// holding each entry (user objects copied). Throws std::invalid_argument for
// a nil or NaN key, which no Lua table holds, and std::runtime_error when the
// tree is nested deeper than the Lua stack can take.
void pushValue(lua_State* state, const ScriptTableValue& value);

} // namespace Scripting
