// The guard around every Lua constructor of a bound type (Type(...),
// Type:new(...), Type.new(...)): a script that builds an object from bad
// arguments gets nil and goes on, and the log says why.
//
// A std::exception leaving the constructor (an argument refusal raised
// through throwError, a value the wrapped class rejects) becomes one line in
// the log sinks, "error constructing <Lua name>: <text> at <traceback>" and an
// end of line, and the constructor returns no value. Anything else passes.
// Runs on the thread that runs the state.
#pragma once

#include "ScriptTypeInfo.h"
#include "UserObjectStorage.h"

#include <string>

namespace Scripting
{

// Runs the constructor under the guard, naming the type in the log line.
int guardConstruction(lua_State* state, const std::string& typeName, lua_CFunction constructor);

// The guarded constructor of the bound class T, for its descriptor or its
// ScriptConstructorRegistrar; by default the constructor of a default T.
template <typename T, lua_CFunction constructor = &constructUserObject<T>> int guardedConstructor(lua_State* state)
{
    return guardConstruction(state, scriptTypeInfo<T>()->name, constructor);
}

} // namespace Scripting
