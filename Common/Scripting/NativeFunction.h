// How native functions enter Lua, and how native failures leave it.
//
// Every native function that the system installs in a Lua state runs inside
// one wrapper. The wrapper catches a std::exception that leaves the function,
// keeps it in the state's failure slot (LuaStates.h) and raises a Lua error
// whose value is the exception's text, so no C++ exception unwinds the Lua
// library on its own; anything else thrown becomes std::runtime_error
// "unknown exception". Such a native failure ends the whole call into the
// script: the pcall, xpcall and coroutine.resume that openStandardLibraries
// installs raise the error again instead of returning it, and protectedCall,
// at the outer end, throws the very exception that the native function threw.
// In a state not made by newState, which has no slot, it stays a Lua error.
//
// Every native call into a Lua state goes through protectedCall; a plain
// lua_pcall would leave a native failure pending in the state.
//
// All functions run on the thread that runs the state.
#pragma once

#include <vector>

struct lua_State;
struct luaL_Reg;
typedef int (*lua_CFunction)(lua_State* L);

namespace Scripting
{

// Pushes the function, wrapped, as a Lua function.
void pushNativeFunction(lua_State* state, lua_CFunction function);

// Stores each entry, wrapped, in the table on top of the stack, up to the
// entry with a null name (or the end of the list); an entry without a
// function installs nothing.
void setNativeFunctions(lua_State* state, const luaL_Reg* entries, int count);

// Installs each entry, wrapped, as a global of the state, in list order, so a
// later entry of the same name wins; an entry without a function installs
// nothing.
void setGlobalFunctions(lua_State* state, const std::vector<luaL_Reg>& entries);

// lua_pcallk without continuation. When the call failed because a native
// function threw, the error value is popped and that exception is rethrown
// here; otherwise the status is returned as lua_pcallk left it.
int protectedCall(lua_State* state, int argumentCount, int resultCount, int messageHandler);

// luaL_openlibs, with pcall, xpcall and coroutine.resume made unable to
// swallow a native failure (they behave as before for every Lua error). The
// library's own functions stay out of the scripts' reach.
void openStandardLibraries(lua_State* state);

} // namespace Scripting
