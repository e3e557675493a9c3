/*
 * Turns the active call levels of a Lua state into text and raises native exceptions that carry
 * it. throwError builds on traceback, and reserveResults reports through throwError, so a refused
 * stack growth also tells where the script stood.
 */
#include "ScriptErrors.h"

#include "LogSinkOutput.h"

#include <climits>
#include <lua.hpp>

namespace Scripting
{

namespace
{

std::string tracebackLine(const lua_Debug& level)
{
    // A native function has the source "[C]" and the line -1, so without a known name its line
    // reads "[C]:-1: in function ?".
    return std::string("\t") + level.short_src + ":" + std::to_string(level.currentline) + ": in function " +
           (level.name != nullptr ? level.name : "?");
}

} // namespace

std::string traceback(lua_State* state)
{
    std::string text;
    lua_Debug level;
    for (int depth = 0; lua_getstack(state, depth, &level) != 0; ++depth)
    {
        if (lua_getinfo(state, "Sln", &level) == 0)
            throw std::runtime_error("Error retrieving debug information from script");
        if (depth > 0)
            text += "\n";
        text += tracebackLine(level);
    }
    return text;
}

std::string printTraceback(lua_State* state)
{
    std::string text = traceback(state);
    writeToLogSinks(text);
    return text;
}

void throwError(lua_State* state, const std::string& message)
{
    throw traced_error(message + "\nstack traceback:\n" + traceback(state));
}

void reserveResults(lua_State* state, std::size_t count)
{
    // The range test comes before the cast: a count of 4294967297 would shrink to 1 as an int and
    // pass lua_checkstack.
    if (count > std::size_t(INT_MAX) || lua_checkstack(state, int(count)) == 0)
        throwError(state, "too many results to return");
}

void writeToLogSinks(const std::string& text)
{
    logSinks() << text;
}

} // namespace Scripting
