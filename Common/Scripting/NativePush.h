// How binding functions hand native values to Lua: each push makes a new user
// object of the value's bound class, owned by the Lua state (its "__gc" frees
// it), bound to the state's script and counted in the memory statistics as a
// push. Lua never shares the native value that was pushed: two pushes of one
// value give two objects.
//
// The binding of a native type adds its own overload of push that picks the
// bound class (a colour as its ScriptColor, say) and calls pushNew or
// pushNewOrNil. All functions push one value, return 1 (the number of values
// pushed, as a binding returns it) and run on the thread that runs the state.
#pragma once

#include "ScriptTypeInfo.h"
#include "UserObject.h"
#include "UserObjectStorage.h"

#include <concepts>
#include <memory>
#include <utility>

struct lua_State;

namespace Scripting
{

// A new object of the bound class T, made from the arguments. Throws
// std::runtime_error when T is not registered in the state.
template <typename T, typename... Arguments> int pushNew(lua_State* state, Arguments&&... arguments)
{
    pushUserObject(state, std::make_unique<T>(std::forward<Arguments>(arguments)...), *scriptTypeInfo<T>(),
                   PlacedBy::push);
    return 1;
}

// Nil for an empty pointer, else a new object of the bound class T made from
// what the pointer holds.
template <typename T, typename Value> int pushNewOrNil(lua_State* state, const std::shared_ptr<Value>& value)
{
    if (!value)
    {
        lua_pushnil(state);
        return 1;
    }
    return pushNew<T>(state, *value);
}

// A copy of an object of a bound class.
template <typename T>
requires std::derived_from<T, UserObject>
int push(lua_State* state, const T& object)
{
    return pushNew<T>(state, object);
}

} // namespace Scripting
