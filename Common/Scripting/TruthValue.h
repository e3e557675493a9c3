// Truth values that bindings hand to scripts (a boolean property, the answer
// of a test method) are the integers 1 and 0, never Lua booleans: scripts
// compare them with 1 or 0. Only the comparison metamethods answer booleans.
#pragma once

#include <lua.hpp>

namespace Scripting
{

inline int pushTruth(lua_State* state, bool truth)
{
    lua_pushinteger(state, truth ? 1 : 0);
    return 1;
}

} // namespace Scripting
