#include "LuaStates.h"

#include <cstdio>
#include <cstdlib>
#include <lua.hpp>
#include <new>

namespace Scripting
{

namespace
{

// What the allocator of a state made by newState carries as its user data.
struct StateSlots
{
    std::exception_ptr nativeFailure;
};

// The allocator that luaL_newstate installs, with the slots as its user data.
void* allocate(void*, void* block, std::size_t, std::size_t newSize)
{
    if (newSize == 0)
    {
        std::free(block);
        return nullptr;
    }
    return std::realloc(block, newSize);
}

// As luaL_newstate's: an error outside any protected call ends the process.
int reportPanic(lua_State* state)
{
    const char* message = lua_tostring(state, -1);
    std::fprintf(stderr, "PANIC: unprotected error in call to Lua API (%s)\n", message != nullptr ? message : "?");
    std::fflush(stderr);
    return 0;
}

StateSlots* findSlots(lua_State* state)
{
    void* data = nullptr;
    if (lua_getallocf(state, &data) != allocate)
        return nullptr;
    return static_cast<StateSlots*>(data);
}

} // namespace

lua_State* newState()
{
    auto* slots = new StateSlots();
    lua_State* state = lua_newstate(allocate, slots);
    if (state == nullptr)
    {
        delete slots;
        throw std::bad_alloc();
    }
    lua_atpanic(state, reportPanic);
    return state;
}

void closeState(lua_State* state)
{
    StateSlots* slots = findSlots(state);
    lua_close(state);
    delete slots;
}

std::exception_ptr* findNativeFailureSlot(lua_State* state)
{
    StateSlots* slots = findSlots(state);
    return slots != nullptr ? &slots->nativeFailure : nullptr;
}

} // namespace Scripting
