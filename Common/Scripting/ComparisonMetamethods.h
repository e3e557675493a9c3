// The comparison metamethods of bound types ("__eq", "__lt", "__le"): both
// operands are read as T at positions 1 and 2 (checkUserObject<T>) and the
// result of T's own comparison is pushed as a Lua boolean, the one place
// where a binding answers with a boolean rather than 1 or 0.
//
// Lua calls "__eq" only for two userdata, so an object compared with a number
// by == is false without a call; an ordering with another value reaches the
// metamethod and fails the check of that operand's position. A type without
// "__le" is still ordered by <=, which Lua runs as not (b < a) through "__lt".
#pragma once

#include "ArgumentChecks.h"

#include <functional>
#include <lua.hpp>

namespace Scripting
{

template <typename T, typename Comparison> int compareUserObjects(lua_State* state, Comparison comparison)
{
    const T& left = *checkUserObject<T>(state, 1);
    const T& right = *checkUserObject<T>(state, 2);
    lua_pushboolean(state, comparison(left, right) ? 1 : 0);
    return 1;
}

template <typename T> int equalUserObjects(lua_State* state)
{
    return compareUserObjects<T>(state, std::equal_to<>());
}

template <typename T> int lessUserObjects(lua_State* state)
{
    return compareUserObjects<T>(state, std::less<>());
}

template <typename T> int lessOrEqualUserObjects(lua_State* state)
{
    return compareUserObjects<T>(state, std::less_equal<>());
}

} // namespace Scripting
