#include "Script.h"

#include "ArgumentChecks.h"
#include "NativeFunction.h"
#include "ScriptAPI.h"
#include "ScriptErrors.h"
#include "ScriptIndex.h"
#include "Utilities/Format.h"
#include "Utilities/Logger.h"
#include "Utilities/ScopedLogLine.h"
#include "Utilities/TrackedMutex.h"

#include <lua.hpp>
#include <new>
#include <stdexcept>

Script::Script() = default;

Script::Script(const boost::filesystem::path& path, ScriptAPI& api) : path(path), valid(true)
{
    TrackedMutex lock(mutex, TRACKED_LOCK_SITE, "mutex");
    try
    {
        createState(api);
    }
    catch (...)
    {
        // No destructor runs for a script that was never made.
        if (luaState != nullptr)
        {
            lua_close(luaState);
            ScriptIndex::instance().remove(luaState);
        }
        throw;
    }

    std::string error;
    if (luaL_loadfilex(luaState, path.string().c_str(), nullptr) != LUA_OK)
    {
        std::string message = "could not load script " + quotedPath(path);
        if (popErrorText(error))
            message += ":\n" + error;
        onError(message);
        return;
    }
    runMainChunk();
}

Script::~Script()
{
    {
        ScopedLogLine line(ut::format("Terminate Script %s", path.string()), " ok");
    }
    TrackedMutex lock(mutex, TRACKED_LOCK_SITE, "mutex");
    if (luaState == nullptr)
        return;
    lua_close(luaState);
    ScriptIndex::instance().remove(luaState);
}

void Script::initFromString(const std::string& code, ScriptAPI& api)
{
    if (luaState != nullptr)
        throw std::runtime_error("script is already initialized");
    valid = true;
    createState(api);

    if (luaL_loadstring(luaState, code.c_str()) != LUA_OK)
    {
        std::string message = "could not load script from string:\n" + code + "\n";
        std::string error;
        if (popErrorText(error))
            message += ":\n" + error;
        onError(message);
        return;
    }
    runMainChunk();
}

void Script::createState(ScriptAPI& api)
{
    luaState = luaL_newstate();
    if (luaState == nullptr)
        throw std::bad_alloc();
    // In the index before anything is installed, so every native function
    // that the main chunk calls finds its script.
    ScriptIndex::instance().add(this, luaState);
    Scripting::openStandardLibraries(luaState);
    api.registerTo(*this);
}

void Script::runMainChunk()
{
    try
    {
        if (Scripting::protectedCall(luaState, 0, 0, 0) == LUA_OK)
            return;
        std::string message = "could not load script '" + quotedPath(path) + "': \n\n";
        std::string error;
        if (popErrorText(error))
            message += error + " ";
        onError(message);
    }
    catch (const Scripting::traced_error& error)
    {
        onError(std::string("error during first script execution: ") + error.what());
    }
    catch (const std::exception& error)
    {
        onError(std::string("error during first script execution: ") + error.what() + "\nat\n" +
                Scripting::traceback(luaState));
    }
}

bool Script::popErrorText(std::string& text)
{
    std::size_t length = 0;
    const char* error = lua_tolstring(luaState, -1, &length);
    if (error != nullptr)
        text.assign(error, length);
    lua_pop(luaState, 1);
    return error != nullptr;
}

void Script::registerFunction(const std::string& name, lua_CFunction function)
{
    if (!valid || terminated)
        return;
    TrackedMutex lock(mutex, TRACKED_LOCK_SITE, "mutex");
    Scripting::pushNativeFunction(luaState, function);
    lua_setglobal(luaState, name.c_str());
}

void Script::setGlobal(const std::string& name, const ScriptValue& value)
{
    if (luaState == nullptr)
        throw std::runtime_error("script is not initialized");
    Scripting::pushValue(luaState, value);
    lua_setglobal(luaState, name.c_str());
}

ScriptValue Script::getGlobal(const std::string& name)
{
    if (luaState == nullptr)
        throw std::runtime_error("script is not initialized");
    lua_getglobal(luaState, name.c_str());
    try
    {
        ScriptValue value = Scripting::getValue(luaState, -1);
        lua_pop(luaState, 1);
        return value;
    }
    catch (...)
    {
        lua_pop(luaState, 1);
        throw;
    }
}

void Script::setTerminated(bool value)
{
    TrackedMutex lock(mutex, TRACKED_LOCK_SITE, "mutex");
    terminated = value;
    if (value && terminationNotifier != nullptr)
        terminationNotifier->onScriptTerminated(this);
}

void Script::onError(const std::string& message)
{
    TrackedMutex lock(mutex, TRACKED_LOCK_SITE, "mutex");
    valid = false;
    for (const std::string& piece : {message, std::string("\n"), std::string("Setting script "), quotedPath(path),
                                     std::string(" to invalid."), std::string("\n")})
        Scripting::writeToLogSinks(piece);
}

std::string Script::printTraceback()
{
    if (luaState == nullptr)
        return "";
    std::string heading = "Script " + quotedPath(path) + ":\n";
    Scripting::writeToLogSinks(heading);
    return heading + Scripting::printTraceback(luaState);
}
