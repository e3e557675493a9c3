/*
 * Runs a constructor and turns a std::exception into a log line and an empty result.
 */
#include "ConstructorGuard.h"

#include "LogSinkOutput.h"
#include "ScriptErrors.h"

#include <exception>

namespace Scripting
{

int guardConstruction(lua_State* state, const std::string& typeName, lua_CFunction constructor)
{
    try
    {
        return constructor(state);
    }
    catch (const std::exception& failure)
    {
        // The traceback is taken before returning to Lua, while the constructor's call is still
        // active.
        logSinks() << "error constructing " + typeName + ": " + failure.what() + " at " + traceback(state) << std::endl;
    }
    return 0;
}

} // namespace Scripting
