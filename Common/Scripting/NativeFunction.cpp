#include "NativeFunction.h"

#include "LuaStates.h"

#include <array>
#include <atomic>
#include <exception>
#include <lua.hpp>
#include <stdexcept>
#include <string>
#include <utility>

namespace Scripting
{

namespace
{

bool hasPendingFailure(lua_State* state)
{
    std::exception_ptr* slot = findNativeFailureSlot(state);
    return slot != nullptr && *slot != nullptr;
}

std::exception_ptr takePendingFailure(lua_State* state)
{
    std::exception_ptr* slot = findNativeFailureSlot(state);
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
    catch (void*)
    {
        // A Lua error raised inside the function: Lua, built as C++, throws a
        // pointer to its jump buffer, and must find it again.
        throw;
    }
    catch (...)
    {
        // Anything else thrown ends the call all the same, as an exception the
        // call machinery reports.
        message = "unknown exception";
        failure = std::make_exception_ptr(std::runtime_error(message));
    }
    // Raised outside the handler: the Lua error is itself a C++ exception.
    lua_settop(state, 0);
    if (std::exception_ptr* slot = findNativeFailureSlot(state))
        *slot = failure;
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

// The library's pcall, xpcall and coroutine.resume, the same functions in
// every state. They are kept here rather than in the state (as an upvalue or
// in the registry), where a script could reach them through the debug
// library and call around the guard.
enum GuardedFunction : std::size_t
{
    protectedCallFunction,
    protectedCallWithHandlerFunction,
    resumeFunction,
};
std::array<std::atomic<lua_CFunction>, 3> libraryFunctions;

template <GuardedFunction guarded> int guardedCall(lua_State* state)
{
    lua_pushcfunction(state, libraryFunctions[guarded].load(std::memory_order_relaxed));
    lua_insert(state, 1);
    lua_callk(state, lua_gettop(state) - 1, LUA_MULTRET, 0, raiseNativeFailureAgain);
    return raiseNativeFailureAgain(state);
}

// Replaces the field of the table on top of the stack by its guarded form.
template <GuardedFunction guarded> void guardField(lua_State* state, const char* name)
{
    lua_getfield(state, -1, name);
    libraryFunctions[guarded].store(lua_tocfunction(state, -1), std::memory_order_relaxed);
    lua_pop(state, 1);
    lua_pushcfunction(state, guardedCall<guarded>);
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
    guardField<protectedCallFunction>(state, "pcall");
    guardField<protectedCallWithHandlerFunction>(state, "xpcall");
    lua_getfield(state, -1, "coroutine");
    guardField<resumeFunction>(state, "resume");
    lua_pop(state, 2);
}

} // namespace Scripting
