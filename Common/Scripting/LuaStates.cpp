#include "LuaStates.h"

#include "UserObject.h"
#include "Utilities/MemoryStatistics.h"

#include <cstdio>
#include <cstdlib>
#include <lua.hpp>
#include <new>
#include <unordered_map>

namespace Scripting
{

namespace
{

// What the allocator of a state made by newState carries as its user data.
struct StateSlots
{
    std::exception_ptr nativeFailure;
    // Each user object that the state owns, with its counted bytes.
    std::unordered_map<UserObject*, int64_t> ownedObjects;
};

// Objects whose "__gc" never ran: a script removed it.
void freeOwnedObjects(StateSlots& slots)
{
    for (const auto& [object, countedBytes] : slots.ownedObjects)
    {
        delete object;
        registerDeallocation(countedBytes);
    }
    slots.ownedObjects.clear();
}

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
    if (slots != nullptr)
        freeOwnedObjects(*slots);
    delete slots;
}

void noteOwnedObject(lua_State* state, UserObject* object, int64_t countedBytes)
{
    if (StateSlots* slots = findSlots(state))
        slots->ownedObjects.emplace(object, countedBytes);
}

void forgetOwnedObject(lua_State* state, UserObject* object)
{
    if (StateSlots* slots = findSlots(state))
        slots->ownedObjects.erase(object);
}

std::exception_ptr* findNativeFailureSlot(lua_State* state)
{
    StateSlots* slots = findSlots(state);
    return slots != nullptr ? &slots->nativeFailure : nullptr;
}

} // namespace Scripting
