// User objects inside a Lua state: a full userdata the size of one pointer
// whose metatable carries the type tag "__vantreltype" holds one owning
// UserObject*. The type's "__gc" frees the object and clears the pointer, so
// a cleared block is one whose object is gone.
//
// All functions run on the thread that runs the state.
#pragma once

#include "LuaStates.h"
#include "ScriptTypeInfo.h"
#include "UserObject.h"
#include "Utilities/MemoryStatistics.h"

#include <lua.hpp>
#include <memory>
#include <utility>

namespace Scripting
{

// The block holding the UserObject* of the user object at the position, or
// null when the value is no user object: not a full userdata, a userdata of
// another size, or one whose metatable has no type tag (an io file handle).
// The pointer in the block is null once "__gc" has freed the object.
UserObject** findUserObjectSlot(lua_State* state, int position);

// Which memory counter an object placed into Lua adds to.
enum class PlacedBy
{
    push,           // native code handing a value to Lua
    luaConstructor, // a type's "new" or "__call"
};

// Pushes a new user object that owns the object, with the metatable of its
// type from the Lua registry, counts it in the memory statistics, lists it
// with the state (closeState frees it if no "__gc" did) and binds it to the
// state's script (UserObject::setScript). Throws std::runtime_error
// when the type is not registered in the state; the object is freed then.
void pushUserObject(lua_State* state, std::unique_ptr<UserObject> object, const ScriptTypeInfo& info,
                    PlacedBy placedBy);

// The "__gc" of a bound type. Ignores anything but a userdata (the class
// table shares the metatable); raises the Lua error "'userobject' expected"
// for a userdata of another type, also for one of another size that the debug
// library gave the type's metatable (an io file handle). Frees the object
// once: a second call (a script may make one) finds the pointer cleared and
// does nothing.
template <typename T> int collectUserObject(lua_State* state)
{
    if (lua_type(state, 1) != LUA_TUSERDATA)
        return 0;
    const ScriptTypeInfo& info = *scriptTypeInfo<T>();
    auto* slot = static_cast<UserObject**>(luaL_testudata(state, 1, info.metatableName.c_str()));
    if (slot == nullptr || lua_rawlen(state, 1) != sizeof(UserObject*))
        return luaL_argerror(state, 1, "'userobject' expected");
    if (UserObject* object = std::exchange(*slot, nullptr))
    {
        forgetOwnedObject(state, object);
        delete object;
        registerDeallocation(int64_t(info.objectSize));
    }
    return 0;
}

// The constructor function of a type without script arguments: a default T.
template <typename T> int constructUserObject(lua_State* state)
{
    pushUserObject(state, std::make_unique<T>(), *scriptTypeInfo<T>(), PlacedBy::luaConstructor);
    return 1;
}

} // namespace Scripting
