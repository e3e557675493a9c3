// The Lua states of scripts, with a slot for the failure of a native function
// that no script can reach.
//
// While the Lua error of a native failure unwinds, the failure's exception
// waits in the slot (see NativeFunction.h). The slot lives beside the state,
// as the user data of its allocator: not in the registry or any other Lua
// value, so a script with the debug library can neither read it, hand it to
// a bound type's "__gc", nor free it. closeState frees it after the state is
// closed, so a failure raised by a "__gc" while the state closes is freed too.
//
// A state belongs to one thread at a time; these functions run on that thread.
#pragma once

#include <exception>

struct lua_State;

namespace Scripting
{

// A new state with its failure slot and Lua's usual panic message. Throws
// std::bad_alloc when there is no memory for it.
lua_State* newState();

// Closes a state made by newState (every "__gc" runs), then frees its slot.
void closeState(lua_State* state);

// The state's failure slot; null for a state not made by newState, whose
// native failures then stay plain Lua errors.
std::exception_ptr* findNativeFailureSlot(lua_State* state);

} // namespace Scripting
