// The "__index" and "__newindex" of a bound type with properties.
//
// A binding gives one reader and one writer that switch on the key's hash
// (case stringHashOf("red"):) and answer whether the key names one of their
// properties; the dispatch does the rest, in this order:
//   1. the object at position 1 (checkUserObject<T>), the key at position 2
//      (luaL_checklstring: a number key is read as its text, any other key
//      raises Lua's argument error);
//   2. reads only: the object's metatable, so methods, metamethods and the
//      type tag are found before any property, and cannot be replaced;
//   3. the type's own reader or writer with stringHashOf(key);
//   4. the base type's getter or setter hook, when the descriptor names a base
//      that has one; its "property not found or not readable" (or "not
//      writable") failure is raised again naming this type, other failures
//      pass unchanged;
//   5. "property not found or not readable: <Lua name>.<key>" (or "not
//      writable"), through throwError.
// A writer reads the new value at position 3 and may ignore a value its
// property refuses. Runs on the thread that runs the state.
#pragma once

#include "ArgumentChecks.h"
#include "ScriptTypeInfo.h"
#include "Utilities/StringHash.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace Scripting
{

// Pushes the property's value and answers true, or answers false, pushing nothing.
template <typename T> using PropertyReader = bool (*)(lua_State* state, T& object, uint32_t key);
// Applies the value at position 3 and answers true, or answers false.
template <typename T> using PropertyWriter = bool (*)(lua_State* state, T& object, uint32_t key);

// The key at position 2, as luaL_checklstring reads it.
std::string_view readPropertyKey(lua_State* state);
// Pushes the value that the metatable of the object at position 1 holds under
// the key at position 2, when there is one.
bool pushFromMetatable(lua_State* state);
// Steps 4 and 5 for a key that the type itself does not know.
int readBaseProperty(lua_State* state, const ScriptTypeInfo& info, std::string_view key);
int writeBaseProperty(lua_State* state, const ScriptTypeInfo& info, std::string_view key);

// The "__index" of T, also its getter hook.
template <typename T, PropertyReader<T> read> int indexProperty(lua_State* state)
{
    T& object = *checkUserObject<T>(state, 1);
    const std::string_view key = readPropertyKey(state);
    if (pushFromMetatable(state) || read(state, object, stringHashOf(key)))
        return 1;
    return readBaseProperty(state, *scriptTypeInfo<T>(), key);
}

// The "__newindex" of T, also its setter hook.
template <typename T, PropertyWriter<T> write> int newIndexProperty(lua_State* state)
{
    T& object = *checkUserObject<T>(state, 1);
    const std::string_view key = readPropertyKey(state);
    if (write(state, object, stringHashOf(key)))
        return 0;
    return writeBaseProperty(state, *scriptTypeInfo<T>(), key);
}

} // namespace Scripting
