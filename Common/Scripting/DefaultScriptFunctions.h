// The default global functions of every script: copying and testing values,
// ending the script, readable numbers and the process-wide globals.
//
//   copy(value)            a new copy of a user object; nil for anything else
//   valid(value)           1 or 0: nil is not valid, any other plain value is,
//                          a user object answers UserObject::valid
//   terminate()            marks the calling script terminated
//   getReadableValue(x)    x scaled to its SI prefix, then the prefix ("k" ...)
//   getGlobal(name)        the value of Globals::instance(), or nil
//   setGlobal(name, value) stores it there (nil removes the name)
//
// Truth values reach Lua as the integers 1 and 0. Bad arguments raise the
// script errors of ArgumentChecks.h and end the call into the script.
// The Lua functions run on the thread that runs the calling state; the list
// is built on first use and only read afterwards.
#pragma once

#include "ScriptValue.h"

#include <lua.hpp>
#include <memory>
#include <string>
#include <utility>
#include <vector>

class Script;

namespace Scripting
{

// The Lua functions, in the order in which they are installed:
// "copy", "valid", "terminate", "getReadableValue", "getGlobal", "setGlobal".
const std::vector<luaL_Reg>& defaultFunctions();

// The native functions behind them.
std::unique_ptr<UserObject> copy(const ScriptValue& value);
bool valid(const ScriptValue& value);
// Nothing happens without a script.
void terminate(Script* script);
// The SI prefix and the value scaled to it (see toSIPrefix).
std::pair<std::string, double> getReadableValue(double value);
ScriptValue getGlobal(const std::string& name);
void setGlobal(const std::string& name, const ScriptValue& value);

} // namespace Scripting
