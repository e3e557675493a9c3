#include "NativeFunction.h"

#include <exception>
#include <lua.hpp>
#include <new>
#include <string>
#include <utility>

namespace Scripting
{

namespace
{

// Its address is the registry key of the state's native failure slot.
const char nativeFailureKey = 0;

// The native failure slot of a state: a full userdata in the registry that
// holds the exception of a native function while its Lua error unwinds.
// Shared by all threads (coroutines) of the state. Null when never made.
std::exception_ptr* findFailureSlot(lua_State* state)
{
    lua_rawgetp(state, LUA_REGISTRYINDEX, &nativeFailureKey);
    auto* slot = static_cast<std::exception_ptr*>(lua_touserdata(state, -1));
    lua_pop(state, 1);
    return slot;
}

// "__gc" of the slot. It only lets go of the exception: Lua frees the memory
// after every finaliser has run, and a later finaliser may still reach the slot.
int releaseFailureSlot(lua_State* state)
{
    if (auto* slot = static_cast<std::exception_ptr*>(lua_touserdata(state, 1)))
        *slot = nullptr;
    return 0;
}

std::exception_ptr& failureSlot(lua_State* state)
{
    if (std::exception_ptr* slot = findFailureSlot(state))
        return *slot;
    auto* slot = new (lua_newuserdata(state, sizeof(std::exception_ptr))) std::exception_ptr();
    lua_createtable(state, 0, 1);
    lua_pushcfunction(state, releaseFailureSlot);
    lua_setfield(state, -2, "__gc");
    lua_setmetatable(state, -2);
    lua_rawsetp(state, LUA_REGISTRYINDEX, &nativeFailureKey);
    return *slot;
}

bool hasPendingFailure(lua_State* state)
{
    std::exception_ptr* slot = findFailureSlot(state);
    return slot != nullptr && *slot != nullptr;
}

std::exception_ptr takePendingFailure(lua_State* state)
{
    std::exception_ptr* slot = findFailureSlot(state);
    if (slot == nullptr)
        return nullptr;
    return std::exchange(*slot, nullptr);
}

// The wrapper of every native function; upvalue 1 is the wrapped function.
int callNative(lua_State* state)
{
    lua_CFunction function = lua_tocfunction(state, lua_upvalueindex(1));
    std::exception_ptr failure;
    std::string message;
    try
    {
        return function(state);
    }
    catch (const std::exception& exception)
    {
        failure = std::current_exception();
        message = exception.what();
    }
    // Raised outside the handler: the Lua error is itself a C++ exception.
    lua_settop(state, 0);
    failureSlot(state) = failure;
    lua_pushlstring(state, message.data(), message.size());
    return lua_error(state);
}

// Runs after the guarded function (pcall, xpcall, coroutine.resume), also
// when it is resumed after a yield; its results start at stack position 1.
int raiseNativeFailureAgain(lua_State* state)
{
    if (lua_toboolean(state, 1) == 0 && hasPendingFailure(state))
    {
        lua_settop(state, 2);
        return lua_error(state);
    }
    return lua_gettop(state);
}

// Upvalue 1 is the function it guards.
int guardedCall(lua_State* state)
{
    lua_pushvalue(state, lua_upvalueindex(1));
    lua_insert(state, 1);
    lua_callk(state, lua_gettop(state) - 1, LUA_MULTRET, 0, raiseNativeFailureAgain);
    return raiseNativeFailureAgain(state);
}

// Replaces the field of the table on top of the stack by its guarded form.
void guardField(lua_State* state, const char* name)
{
    lua_getfield(state, -1, name);
    lua_pushcclosure(state, guardedCall, 1);
    lua_setfield(state, -2, name);
}

} // namespace

void pushNativeFunction(lua_State* state, lua_CFunction function)
{
    lua_pushcfunction(state, function);
    lua_pushcclosure(state, callNative, 1);
}

void setNativeFunctions(lua_State* state, const luaL_Reg* entries, int count)
{
    for (int i = 0; i < count && entries[i].name != nullptr; ++i)
    {
        if (entries[i].func == nullptr)
            continue;
        pushNativeFunction(state, entries[i].func);
        lua_setfield(state, -2, entries[i].name);
    }
}

void setGlobalFunctions(lua_State* state, const std::vector<luaL_Reg>& entries)
{
    for (const luaL_Reg& entry : entries)
    {
        if (entry.func == nullptr)
            continue;
        pushNativeFunction(state, entry.func);
        lua_setglobal(state, entry.name);
    }
}

int protectedCall(lua_State* state, int argumentCount, int resultCount, int messageHandler)
{
    int status = lua_pcallk(state, argumentCount, resultCount, messageHandler, 0, nullptr);
    if (status == LUA_OK)
        return status;
    if (std::exception_ptr failure = takePendingFailure(state))
    {
        lua_pop(state, 1);
        std::rethrow_exception(failure);
    }
    return status;
}

void openStandardLibraries(lua_State* state)
{
    luaL_openlibs(state);
    lua_pushglobaltable(state);
    guardField(state, "pcall");
    guardField(state, "xpcall");
    lua_getfield(state, -1, "coroutine");
    guardField(state, "resume");
    lua_pop(state, 2);
}

} // namespace Scripting
