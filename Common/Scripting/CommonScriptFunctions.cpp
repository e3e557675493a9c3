/*
 * Backs the exit, logging and money functions of scripts. Apart from exitGame, each wrapper takes
 * its one argument through getValues, handing over its own name for the error text, then writes
 * the value to a stream or returns a text to Lua.
 */
#include "CommonScriptFunctions.h"

#include "ArgumentChecks.h"
#include "LogSinkOutput.h"
#include "Script.h"
#include "Utilities/Logger.h"
#include "Utilities/NumberDisplay.h"

#include <cstdint>
#include <cstdlib>
#include <lua.hpp>
#include <ostream>

namespace Scripting
{

namespace
{

// The text of the one argument of the function of that name.
std::string onlyArgumentText(lua_State* state, const std::string& functionName)
{
    // front() needs a filled list, which relies on getValues raising an error for any count but
    // one.
    return toString(getValues(state, 1, functionName).front());
}

int exitGame(lua_State*)
{
    // Static destructors and atexit handlers still run, but the stack is not unwound, so the
    // callers' locals are not destroyed.
    std::exit(-1);
}

int writeLog(lua_State* state)
{
    Logger::getInstance().getStream() << onlyArgumentText(state, "writeLog") << std::endl;
    return 0;
}

int writeTrace(lua_State* state)
{
    Logger::getInstance().getTraceStream(TraceType::User) << onlyArgumentText(state, "writeTrace") << std::endl;
    return 0;
}

int writeConsole(lua_State* state)
{
    logSinks() << onlyArgumentText(state, "writeConsole") << std::endl;
    return 0;
}

int createMonetaryString(lua_State* state)
{
    const int amount = toInt(getValues(state, 1, "createMonetaryString").front());
    // The leading :: is needed: the bare name would find this wrapper itself, which takes a
    // lua_State.
    const std::string text = ::createMonetaryString(int64_t(amount));
    lua_pushlstring(state, text.data(), text.size());
    return 1;
}

} // namespace

void registerCommonFunctions(Script& script)
{
    script.registerFunction("exitGame", exitGame);
    script.registerFunction("writeLog", writeLog);
    script.registerFunction("writeTrace", writeTrace);
    script.registerFunction("writeConsole", writeConsole);
    script.registerFunction("print", writeConsole);
    script.registerFunction("printlog", writeLog);
    script.registerFunction("createMonetaryString", createMonetaryString);
}

} // namespace Scripting
