/*
 * Describes a bound type once and builds its Lua side in each state that asks. The constructors
 * store names, id and lifecycle functions and enter the descriptor into the type registry;
 * registrars add methods afterwards. registerTo then fills one metatable from the whole base chain
 * and publishes a class table under the type's name, so it must run after the registrars and after
 * the bases are complete.
 */
#include "ScriptTypeInfo.h"

#include "NativeFunction.h"
#include "ScriptTypeRegistry.h"
#include "Utilities/StringHash.h"

#include <algorithm>

namespace
{

const luaL_Reg endMark = {nullptr, nullptr};

void setFunctions(lua_State* state, const std::vector<luaL_Reg>& entries)
{
    Scripting::setNativeFunctions(state, entries.data(), int(entries.size()));
}

} // namespace

ScriptTypeInfo::ScriptTypeInfo(const std::string& name, const std::string& metatableName, std::size_t objectSize,
                               const luaL_Reg& constructor, const luaL_Reg& destructor)
    : ScriptTypeInfo(name, metatableName, objectSize, nullptr, constructor, destructor)
{
}

ScriptTypeInfo::ScriptTypeInfo(const std::string& name, const std::string& metatableName, std::size_t objectSize,
                               ScriptTypeInfo* base, const luaL_Reg& constructor, const luaL_Reg& destructor)
    : name(name), metatableName(metatableName), scriptTypeId(int32_t(stringHash(name.c_str()))), objectSize(objectSize),
      base(base)
{
    // The entry's own name is dropped: scripts reach the constructor as "new" or by calling the
    // class table.
    classFunctions[0] = {"new", constructor.func};
    metamethods = {{"__call", constructor.func}, {"__gc", destructor.func}, endMark};
    enterIntoRegistry();
}

ScriptTypeInfo::ScriptTypeInfo(const std::string& name, const std::string& metatableName, std::size_t objectSize)
    : name(name), metatableName(metatableName), scriptTypeId(int32_t(stringHash(name.c_str()))), objectSize(objectSize)
{
    metamethods = {endMark};
    enterIntoRegistry();
}

void ScriptTypeInfo::enterIntoRegistry()
{
    typeInfoRegistry().emplace(scriptTypeId, this);
}

std::vector<const ScriptTypeInfo*> ScriptTypeInfo::inheritanceChain() const
{
    std::vector<const ScriptTypeInfo*> chain;
    for (const ScriptTypeInfo* info = this; info != nullptr; info = info->base)
        chain.push_back(info);
    // The walk goes from derived to root, so it is turned round: for C derived from B derived from
    // A the result is A, B, C, and a method of C replaces one of the same name in A.
    std::reverse(chain.begin(), chain.end());
    return chain;
}

void ScriptTypeInfo::registerTo(lua_State* state) const
{
    // Pushes the metatable whether it is new or already there, so the result can be ignored and
    // the steps below work for both.
    luaL_newmetatable(state, metatableName.c_str());
    lua_pushstring(state, name.c_str());
    lua_setfield(state, -2, "__vantreltype");
    // The metatable is shared by every object of the type: a script that
    // could reach it could replace "__gc" and leak (or free twice) every
    // later object. getmetatable answers with the type's name instead, and
    // setmetatable refuses.
    lua_pushstring(state, name.c_str());
    lua_setfield(state, -2, "__metatable");
    // lua_setfield takes the value off the stack, hence a second reference to the metatable, which
    // becomes its own "__index" so that objects find their methods in it.
    lua_pushvalue(state, -1);
    lua_setfield(state, -2, "__index");
    // Set before the methods, so that a "__call" appended by a constructor registrar replaces the
    // default one.
    setFunctions(state, metamethods);
    for (const ScriptTypeInfo* info : inheritanceChain())
        setFunctions(state, info->methods);

    lua_createtable(state, 0, 1);
    Scripting::setNativeFunctions(state, classFunctions, 2);
    // Sharing the metatable with the class table is what makes a call on the type's name reach
    // "__call".
    luaL_setmetatable(state, metatableName.c_str());
    lua_setglobal(state, name.c_str());
    lua_pop(state, 1);
}
