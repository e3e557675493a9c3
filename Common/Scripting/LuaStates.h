// The Lua states of scripts, with a slot for the failure of a native function
// that no script can reach, and the list of the user objects they own.
//
// While the Lua error of a native failure unwinds, the failure's exception
// waits in the slot (see NativeFunction.h). The slot lives beside the state,
// as the user data of its allocator: not in the registry or any other Lua
// value, so a script with the debug library can neither read it, hand it to
// a bound type's "__gc", nor free it. closeState frees it after the state is
// closed, so a failure raised by a "__gc" while the state closes is freed too.
//
// The user objects are listed beside the state for the same reason. A type's
// "__gc" frees its object, but a script can remove or replace "__gc" through
// the debug library, and Lua then never calls it; closeState frees whatever
// objects are left after the state closed, so none outlives its state.
//
// A state belongs to one thread at a time; these functions run on that thread.
#pragma once

#include <cstdint>
#include <exception>

class UserObject;
struct lua_State;

namespace Scripting
{

// A new state with its failure slot and Lua's usual panic message. Throws
// std::bad_alloc when there is no memory for it.
lua_State* newState();

// Closes a state made by newState (every "__gc" runs), then frees the user
// objects that no "__gc" freed, counting each as deallocated, and the slot.
void closeState(lua_State* state);

// Lists the object as owned by the state, with the bytes that its
// deallocation counts; nothing happens in a state not made by newState.
// Throws std::bad_alloc when the list cannot grow.
void noteOwnedObject(lua_State* state, UserObject* object, int64_t countedBytes);
// Takes the object off the list: its "__gc" frees it.
void forgetOwnedObject(lua_State* state, UserObject* object);

// The state's failure slot; null for a state not made by newState, whose
// native failures then stay plain Lua errors.
std::exception_ptr* findNativeFailureSlot(lua_State* state);

} // namespace Scripting
