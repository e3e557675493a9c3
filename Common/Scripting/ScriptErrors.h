// Tracebacks of a Lua state and the script errors of native functions.
//
// All functions work on the given state only and run on the thread that runs it.
#pragma once

#include "TracedError.h"

#include <cstddef>
#include <string>

struct lua_State;

namespace Scripting
{

// One line per active call level from level 0 outward:
// "\t<short source>:<current line>: in function <name or ?>", joined by "\n",
// no newline after the last; the empty text when no level is active.
// Throws std::runtime_error when Lua refuses the debug information of a level.
std::string traceback(lua_State* state);

// The traceback, also written to every log sink (without a newline after it).
std::string printTraceback(lua_State* state);

// Throws traced_error: the message, "\nstack traceback:\n" and the traceback.
// The exception is native, not a Lua error: the call machinery of the script
// that runs the state catches it and ends the whole call.
[[noreturn]] void throwError(lua_State* state, const std::string& message);

// Makes room on the stack for count more values, as a binding needs before it
// pushes a list of results; throws (throwError) "too many results to return"
// when the stack cannot grow that far.
void reserveResults(lua_State* state, std::size_t count);

// Writes the text to every log sink.
void writeToLogSinks(const std::string& text);

} // namespace Scripting
