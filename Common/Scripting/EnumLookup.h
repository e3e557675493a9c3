// The "__index" of an enum table (EnumName.Key): the key's hash against the
// hashes of the enum's keys, made at compile time from their names.
//
//     constexpr Scripting::EnumKey rarityTypeKeys[] = {{"Petty", -1}, {"Common", 0}, ...};
//     int rarityTypeIndex(lua_State* state)
//     {
//         return Scripting::lookUpEnumKey(state, rarityTypeInfo.name, rarityTypeKeys);
//     }
//
// The key is read at position 2 with luaL_checklstring (a number key is
// looked up as its text). A known key pushes its integer value; the empty key
// and every unknown key raise "Enum value doesn't exist: <enum>.<key>" through
// throwError. Runs on the thread that runs the state.
#pragma once

#include "Utilities/StringHash.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

struct lua_State;

namespace Scripting
{

struct EnumKey
{
    constexpr EnumKey(std::string_view name, int64_t value) : hash(stringHashOf(name)), value(value) {}

    uint32_t hash;
    int64_t value;
};

int lookUpEnumKey(lua_State* state, const std::string& enumName, std::span<const EnumKey> keys);

} // namespace Scripting
