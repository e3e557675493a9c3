// Properties of a bound type that are plain values of the native object: a
// data member (read and written) or a const getter (read only), listed in a
// constexpr table of {name, member} rows that a binding's property reader and
// writer search by the key's hash.
//
//     constexpr MemberProperty<Weapon, float> weaponFloats[] = {{"reach", &Weapon::reach}, ...};
//     if (readMemberProperty(state, weapon, weaponFloats, key)) return true;
//
// Values go to Lua as TruthValue.h and the bindings hand them over: float as a
// number, int32_t as an integer, bool as 1 or 0, a text as a string. Writes
// read position 3 by the argument rules ("float", "int", getBool, getString),
// so a refused text leaves the member as it was. The helpers keep no state and
// run on the thread of the script.
#pragma once

#include "Scripting/ArgumentChecks.h"
#include "Scripting/NumberArguments.h"
#include "Scripting/TruthValue.h"
#include "Utilities/StringHash.h"

#include <cstddef>
#include <cstdint>
#include <lua.hpp>
#include <string>
#include <string_view>
#include <utility>

namespace Scripting
{

template <typename Owner, typename Value> struct MemberProperty
{
    constexpr MemberProperty(std::string_view name, Value Owner::*member) : key(stringHashOf(name)), member(member) {}

    uint32_t key;
    Value Owner::*member;
};

template <typename Owner, typename Value> struct GetterProperty
{
    constexpr GetterProperty(std::string_view name, Value (Owner::*get)() const) : key(stringHashOf(name)), get(get) {}

    uint32_t key;
    Value (Owner::*get)() const;
};

inline void pushPropertyValue(lua_State* state, float value)
{
    lua_pushnumber(state, lua_Number(value));
}

inline void pushPropertyValue(lua_State* state, int32_t value)
{
    lua_pushinteger(state, lua_Integer(value));
}

inline void pushPropertyValue(lua_State* state, bool value)
{
    pushTruth(state, value);
}

inline void pushPropertyValue(lua_State* state, const std::string& value)
{
    lua_pushlstring(state, value.data(), value.size());
}

inline void readPropertyValue(lua_State* state, int position, float& value)
{
    value = getFloat(state, position);
}

inline void readPropertyValue(lua_State* state, int position, int32_t& value)
{
    value = getInt(state, position);
}

inline void readPropertyValue(lua_State* state, int position, bool& value)
{
    value = getBool(state, position);
}

inline void readPropertyValue(lua_State* state, int position, std::string& value)
{
    value = getString(state, position);
}

// The row whose name has the key's hash, or null.
template <typename Row, std::size_t count> const Row* findProperty(const Row (&rows)[count], uint32_t key)
{
    for (const Row& row : rows)
        if (row.key == key)
            return &row;
    return nullptr;
}

// Pushes what valueOf gives for the row that names the key, when one does.
template <typename Row, std::size_t count, typename ValueOf>
bool readRowProperty(lua_State* state, const Row (&rows)[count], uint32_t key, ValueOf valueOf)
{
    const Row* row = findProperty(rows, key);
    if (row == nullptr)
        return false;
    pushPropertyValue(state, valueOf(*row));
    return true;
}

// Pushes the member's value when a row names the key.
template <typename Owner, typename Value, std::size_t count>
bool readMemberProperty(lua_State* state, const Owner& owner, const MemberProperty<Owner, Value> (&rows)[count],
                        uint32_t key)
{
    return readRowProperty(state, rows, key,
                           [&owner](const MemberProperty<Owner, Value>& row) -> const Value&
                           { return owner.*(row.member); });
}

// Pushes the getter's answer when a row names the key.
template <typename Owner, typename Value, std::size_t count>
bool readGetterProperty(lua_State* state, const Owner& owner, const GetterProperty<Owner, Value> (&rows)[count],
                        uint32_t key)
{
    return readRowProperty(state, rows, key,
                           [&owner](const GetterProperty<Owner, Value>& row) { return (owner.*(row.get))(); });
}

// Reads position 3 into a copy and stores it only when the read succeeded.
template <typename Owner, typename Value, std::size_t count>
bool writeMemberProperty(lua_State* state, Owner& owner, const MemberProperty<Owner, Value> (&rows)[count],
                         uint32_t key)
{
    const auto* row = findProperty(rows, key);
    if (row == nullptr)
        return false;
    Value value{};
    readPropertyValue(state, 3, value);
    owner.*(row->member) = std::move(value);
    return true;
}

// Reads position 3 as a write would and drops the value: a property that the
// object does not have in its current form takes a write without change.
template <typename Owner, typename Value, std::size_t count>
bool ignoreMemberProperty(lua_State* state, const MemberProperty<Owner, Value> (&rows)[count], uint32_t key)
{
    if (findProperty(rows, key) == nullptr)
        return false;
    Value ignored{};
    readPropertyValue(state, 3, ignored);
    return true;
}

// Whether a row names the key.
template <typename Row, std::size_t count> bool namesProperty(const Row (&rows)[count], uint32_t key)
{
    return findProperty(rows, key) != nullptr;
}

} // namespace Scripting
