// How the typed calls into a script push their native arguments:
//   bool and other integers  a Lua integer (truth values as 1 and 0)
//   float, double            a Lua number
//   text                     a Lua string, up to its first zero byte
//   ScriptValue              as Scripting::pushValue pushes it
//   ScriptTableValue         the same, tables as new Lua tables
//   a bound class            a new user object holding a copy (NativePush.h)
// Each pushes exactly one value. Run on the thread that runs the state.
#pragma once

#include "NativePush.h"
#include "ScriptTableValue.h"
#include "ScriptValue.h"

#include <concepts>
#include <lua.hpp>
#include <string>
#include <type_traits>

namespace Scripting
{

template <typename T> void pushArgument(lua_State* state, const T& argument)
{
    if constexpr (std::is_integral_v<T>)
        lua_pushinteger(state, lua_Integer(argument));
    else if constexpr (std::is_floating_point_v<T>)
        lua_pushnumber(state, lua_Number(argument));
    else if constexpr (std::is_same_v<T, std::string>)
        lua_pushstring(state, argument.c_str());
    else if constexpr (std::is_convertible_v<const T&, const char*>)
        lua_pushstring(state, argument);
    else if constexpr (std::is_same_v<T, ScriptValue> || std::is_same_v<T, ScriptTableValue>)
        pushValue(state, argument);
    else if constexpr (std::derived_from<T, UserObject>)
        push(state, argument);
    else
        static_assert(std::is_same_v<T, void>, "this type has no Lua form");
}

} // namespace Scripting
