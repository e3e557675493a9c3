#include "Script.h"

#include "ArgumentChecks.h"
#include "CallbackSender.h"
#include "LuaStates.h"
#include "NativeFunction.h"
#include "ScriptAPI.h"
#include "ScriptErrors.h"
#include "ScriptIndex.h"
#include "Utilities/Format.h"
#include "Utilities/Logger.h"
#include "Utilities/ScopedLogLine.h"
#include "Utilities/TrackedMutex.h"

#include <lua.hpp>
#include <stdexcept>
#include <type_traits>
#include <utility>

namespace
{

// The message handler of every call: the error value goes through
// debug.traceback as it is when the error happens, with level 2 (the level
// where the error was raised, as when debug.traceback itself is the handler).
// Looking it up only on an error keeps the lookup off every successful call.
// Without a debug.traceback (a script may remove it) Lua's own traceback is
// appended to a text message.
int addTraceback(lua_State* state)
{
    lua_settop(state, 1);
    lua_getglobal(state, "debug");
    if (lua_type(state, -1) == LUA_TTABLE)
    {
        lua_getfield(state, -1, "traceback");
        if (lua_type(state, -1) == LUA_TFUNCTION)
        {
            lua_pushvalue(state, 1);
            lua_pushinteger(state, 2);
            lua_callk(state, 2, 1, 0, nullptr);
            return 1;
        }
    }
    lua_settop(state, 1);
    if (const char* message = lua_tostring(state, 1))
        luaL_traceback(state, state, message, 1);
    return 1;
}

std::ostream& scriptingTrace()
{
    return Logger::getInstance().getTraceStream(TraceType::Scripting);
}

} // namespace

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
            Scripting::closeState(luaState);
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
    if (luaState != nullptr)
        Scripting::closeState(luaState);
    // Not virtual here: the parts of a derived script are gone already.
    Script::notifyTermination();
    if (luaState != nullptr)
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
    luaState = Scripting::newState();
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

void Script::addCallbackSender(CallbackSender* sender)
{
    TrackedMutex lock(mutex, TRACKED_LOCK_SITE, "mutex");
    callbackSenders.insert(sender);
}

void Script::removeCallbackSender(CallbackSender* sender)
{
    TrackedMutex lock(mutex, TRACKED_LOCK_SITE, "mutex");
    callbackSenders.erase(sender);
}

void Script::notifyTermination()
{
    TrackedMutex lock(mutex, TRACKED_LOCK_SITE, "mutex");
    const std::set<CallbackSender*> senders = std::exchange(callbackSenders, {});
    for (CallbackSender* sender : senders)
        sender->unregisterAll(this);
}

bool Script::hasFunction(const std::string& name)
{
    if (name.empty())
        return false;
    TrackedMutex lock(mutex, TRACKED_LOCK_SITE, "mutex");
    if (!valid)
        return false;
    lua_getglobal(luaState, name.c_str());
    const bool isFunction = lua_type(luaState, -1) == LUA_TFUNCTION;
    lua_pop(luaState, 1);
    return isFunction;
}

void Script::prepareCall(const std::string& name)
{
    if (valid && !terminated)
        pushFunction(name);
}

void Script::abandonPreparedCall(int stackHeight)
{
    abandonCall(stackHeight);
}

void Script::pushFunction(const std::string& name)
{
    beginCall(name, 0);
}

int Script::beginCall(const std::string& name, int argumentCount)
{
    mutex.lock();
    // The message handler, the function and the arguments.
    if (lua_checkstack(luaState, argumentCount + 2) == 0)
    {
        mutex.unlock();
        throw std::runtime_error(ut::format("too many arguments (%i) for a call of '%s'", argumentCount, name));
    }
    ++runningCalls;
    traceCalls = Logger::getInstance().isTraceEnabled(int32_t(TraceType::Scripting));
    if (traceCalls)
        scriptingTrace() << "Attempting to invoke '" << name << "' in '" << quotedPath(path) << "'\n";
    const int stackHeight = lua_gettop(luaState);
    lua_pushcfunction(luaState, addTraceback);
    lua_getglobal(luaState, name.c_str());
    return stackHeight;
}

void Script::abandonCall(int stackHeight)
{
    lua_settop(luaState, stackHeight);
    endCall();
}

void Script::endCall()
{
    --runningCalls;
    mutex.unlock();
}

void Script::reportCallError(const std::string& name, const std::string& details)
{
    onError(ut::format("could not execute function '%s' in '%s':\n%s", name, quotedPath(path), details));
}

template <> std::vector<ScriptValue> Script::convertResults(int resultCount)
{
    std::vector<ScriptValue> results;
    results.reserve(std::size_t(resultCount));
    for (int position = -resultCount; position < 0; ++position)
        results.push_back(Scripting::getValue(luaState, position));
    return results;
}

template <> std::string Script::convertResults(int resultCount)
{
    if (resultCount == 0)
        return {};
    std::size_t length = 0;
    const char* text = lua_tolstring(luaState, -resultCount, &length);
    return text != nullptr ? std::string(text, length) : std::string();
}

template <> bool Script::convertResults(int resultCount)
{
    if (resultCount == 0)
        return false;
    const int position = -resultCount;
    switch (lua_type(luaState, position))
    {
    case LUA_TBOOLEAN:
        return lua_toboolean(luaState, position) != 0;
    case LUA_TNUMBER:
        return lua_tointegerx(luaState, position, nullptr) != 0;
    case LUA_TNIL:
        return false;
    default:
        Scripting::throwError(luaState, ut::format("invalid type '%s' at stack position %i, expected boolean",
                                                   lua_typename(luaState, lua_type(luaState, position)), position));
    }
}

template <> int Script::convertResults(int resultCount)
{
    if (resultCount == 0)
        return 0;
    return int(lua_tointegerx(luaState, -resultCount, nullptr));
}

template <typename R> R Script::executeCall(const std::string& name, unsigned argumentCount)
{
    if (!valid || terminated)
        return R{};

    // Ends the call that pushFunction began, whatever leaves this function.
    struct CallEnd
    {
        Script& script;
        ~CallEnd() { script.endCall(); }
    } callEnd{*this};

    // An int or a text is read from the first result alone, which Lua then
    // delivers as the one result (nil when there is none): no result count
    // is needed. The other kinds read every result.
    constexpr bool firstResultOnly = std::is_same_v<R, int> || std::is_same_v<R, std::string>;
    const int messageHandler = -int(argumentCount) - 2;
    const int handlerPosition = firstResultOnly ? 0 : lua_gettop(luaState) + messageHandler + 1;
    int status = LUA_OK;
    try
    {
        status =
            Scripting::protectedCall(luaState, int(argumentCount), firstResultOnly ? 1 : LUA_MULTRET, messageHandler);
    }
    catch (const Scripting::traced_error& error)
    {
        lua_pop(luaState, 1);
        reportCallError(name, error.what());
        return R{};
    }
    catch (const std::exception& error)
    {
        lua_pop(luaState, 1);
        reportCallError(name, std::string(error.what()) + "\n" + Scripting::traceback(luaState));
        return R{};
    }

    if (status != LUA_OK)
    {
        std::string message;
        popErrorText(message);
        lua_pop(luaState, 1);
        reportCallError(name, message + "\n");
        return R{};
    }

    const int resultCount = firstResultOnly ? 1 : lua_gettop(luaState) - handlerPosition;
    try
    {
        R result = convertResults<R>(resultCount);
        lua_pop(luaState, resultCount + 1);
        if (traceCalls)
            scriptingTrace() << "Call to '" << name << "' in '" << quotedPath(path) << "' successful.\n";
        return result;
    }
    catch (...)
    {
        lua_pop(luaState, resultCount + 1);
        throw;
    }
}

template std::vector<ScriptValue> Script::executeCall(const std::string&, unsigned);
template std::string Script::executeCall(const std::string&, unsigned);
template bool Script::executeCall(const std::string&, unsigned);
template int Script::executeCall(const std::string&, unsigned);

std::vector<ScriptValue> Script::call(const std::string& name, const std::vector<ScriptValue>& arguments)
{
    if (!valid || terminated)
        return {};
    const int stackHeight = beginCall(name, int(arguments.size()));
    try
    {
        for (const ScriptValue& argument : arguments)
            Scripting::pushValue(luaState, argument);
    }
    catch (...)
    {
        abandonCall(stackHeight);
        throw;
    }
    return executeCall<std::vector<ScriptValue>>(name, unsigned(arguments.size()));
}

std::vector<ScriptValue> Script::callIfExists(const std::string& name, const std::vector<ScriptValue>& arguments)
{
    TrackedMutex lock(mutex, TRACKED_LOCK_SITE, "mutex");
    if (!hasFunction(name))
        return {};
    return call(name, arguments);
}

bool Script::tryCall(const std::string& name, std::vector<ScriptValue>& results,
                     const std::vector<ScriptValue>& arguments)
{
    TrackedMutex lock(mutex, TRACKED_LOCK_SITE, "mutex");
    if (!hasFunction(name))
        return false;
    results = call(name, arguments);
    return true;
}
