#include "UserObjectStorage.h"

#include "LuaStates.h"
#include "ScriptIndex.h"
#include "Utilities/Format.h"

#include <stdexcept>

namespace Scripting
{

UserObject** findUserObjectSlot(lua_State* state, int position)
{
    position = lua_absindex(state, position);
    if (lua_type(state, position) != LUA_TUSERDATA || lua_rawlen(state, position) != sizeof(UserObject*))
        return nullptr;
    if (lua_getmetatable(state, position) == 0)
        return nullptr;
    lua_pushliteral(state, "__vantreltype");
    lua_rawget(state, -2);
    const bool tagged = lua_type(state, -1) == LUA_TSTRING;
    lua_pop(state, 2);
    return tagged ? static_cast<UserObject**>(lua_touserdata(state, position)) : nullptr;
}

void pushUserObject(lua_State* state, std::unique_ptr<UserObject> object, const ScriptTypeInfo& info, PlacedBy placedBy)
{
    luaL_getmetatable(state, info.metatableName.c_str());
    if (lua_isnil(state, -1))
    {
        lua_pop(state, 1);
        throw std::runtime_error(ut::format("type %s is not registered in this script", info.name));
    }
    // The metatable (and with it "__gc") is set before the block takes the
    // object, so the object is never without an owner.
    auto* slot = static_cast<UserObject**>(lua_newuserdata(state, sizeof(UserObject*)));
    *slot = nullptr;
    lua_insert(state, -2);
    lua_setmetatable(state, -2);
    // Listed with the state as well: a script may remove "__gc", and closing
    // the state then frees the object.
    noteOwnedObject(state, object.get(), int64_t(info.objectSize));
    *slot = object.release();

    if (placedBy == PlacedBy::luaConstructor)
        registerLuaAllocation(int64_t(info.objectSize));
    else
        registerAllocation(int64_t(info.objectSize));
    (*slot)->setScript(ScriptIndex::getScript(state));
}

} // namespace Scripting
