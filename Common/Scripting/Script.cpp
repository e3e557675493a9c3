/*
 * Creates a Lua state, runs one script in it and carries native calls into the script's functions.
 * Set-up goes through the new state, its index entry, the libraries, the API, the load and the
 * main chunk; a failed load or main chunk ends in onError, which clears valid. A call goes through
 * beginCall (lock, handler, function), the arguments and completeCall, whose CallEnd lowers the
 * count and releases the lock. Above the height before the call, the stack holds the handler, the
 * function and the arguments, and after a successful run the handler and the results.
 */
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

#include <boost/filesystem/operations.hpp>
#include <lua.hpp>
#include <stdexcept>
#include <type_traits>
#include <utility>

// The message handler of every call: the error value goes through
// debug.traceback as it is when the error happens, with level 2 (the level
// where the error was raised, as when debug.traceback itself is the handler).
// Looking it up only on an error keeps the lookup off every successful call.
// Without a debug.traceback (a script may remove it) Lua's own traceback is
// appended to a text message.
int Script::addTraceback(lua_State* state)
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
    // This handler is level 0 for luaL_traceback, so level 1 here matches level 2 above, where
    // debug.traceback takes a level of its own. An error value without text, such as a table, is
    // returned unchanged.
    if (const char* message = lua_tostring(state, 1))
        luaL_traceback(state, state, message, 1);
    return 1;
}

namespace
{

std::ostream& scriptingTrace()
{
    return Logger::getInstance().getTraceStream(TraceType::Scripting);
}

// Numbers, what scripts return most, go straight into the list; every other
// kind as Scripting::getValue reads it.
void appendResult(lua_State* state, int position, std::vector<ScriptValue>& results)
{
    if (lua_type(state, position) == LUA_TNUMBER)
        results.emplace_back(std::in_place_type<double>, lua_tonumberx(state, position, nullptr));
    else
        results.push_back(Scripting::getValue(state, position));
}

// Opening a FIFO would wait for a writer and reading a device might never
// end, so only a regular file is opened; a file that is missing or whose
// status cannot be read is left to Lua, which reports why it cannot open it.
bool isReadableAsScript(const boost::filesystem::path& path)
{
    namespace fs = boost::filesystem;
    boost::system::error_code error;
    // status follows symbolic links, so a link to a regular file passes; the overload with an
    // error code reports a failure instead of throwing.
    const fs::file_type type = fs::status(path, error).type();
    return type == fs::regular_file || type == fs::file_not_found || type == fs::status_error;
}

} // namespace

Script::Script() = default;

// valid is set before createState because registerFunction does nothing on an invalid script, and
// the API receives the script while it is still being built.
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
            // luaState is assigned only once newState has returned, so null means there is no
            // state to undo. The state closes before its index entry goes, as in the destructor.
            Scripting::closeState(luaState);
            ScriptIndex::instance().remove(luaState);
        }
        throw;
    }

    std::string error;
    if (!isReadableAsScript(path))
    {
        onError("could not load script " + quotedPath(path) + ":\nnot a regular file");
        return;
    }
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
    // The state itself is the test, so a second call throws even when the first one failed to load
    // its code.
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
        // The last 0 means no message handler, so a Lua error of the main chunk is reported
        // without an added traceback, unlike an error in a later call.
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
    // Null for a value that is neither a text nor a number, for example after error({}); text then
    // stays as it was.
    const char* error = lua_tolstring(luaState, -1, &length);
    if (error != nullptr)
        text.assign(error, length);
    // Popped after the copy, since Lua may free the string once it has left the stack.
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
        // Without this pop a refused value would stay on the stack and raise its height with every
        // failed read.
        lua_pop(luaState, 1);
        throw;
    }
}

void Script::setTerminated(bool value)
{
    TrackedMutex lock(mutex, TRACKED_LOCK_SITE, "mutex");
    // Set before the notifier runs, so a call made from there is already refused. Passing true
    // again notifies again; passing false only clears the flag.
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
    // The loop runs over a detached set, so a removeCallbackSender call made during unregisterAll
    // would erase from the emptied member and could not invalidate the iterator.
    const std::set<CallbackSender*> senders = std::exchange(callbackSenders, {});
    for (CallbackSender* sender : senders)
        sender->unregisterAll(this);
}

bool Script::hasFunction(const std::string& name)
{
    return hasFunction(name.c_str());
}

bool Script::hasFunction(const char* name)
{
    if (*name == '\0')
        return false;
    TrackedMutex lock(mutex, TRACKED_LOCK_SITE, "mutex");
    // This also keeps a null state away from lua_getglobal: a default-constructed script has no
    // state and is not valid.
    if (!valid)
        return false;
    lua_getglobal(luaState, name);
    const bool isFunction = lua_type(luaState, -1) == LUA_TFUNCTION;
    lua_pop(luaState, 1);
    return isFunction;
}

void Script::prepareCall(const std::string& name)
{
    // completeCall tests the same two flags, so on a refused script neither step locks, pushes or
    // counts. The flags must not change between the two.
    if (valid && !terminated)
        pushFunction(name);
}

void Script::abandonPreparedCall(int stackHeight)
{
    abandonCall(stackHeight);
}

void Script::pushFunction(const std::string& name)
{
    // The number of arguments is not known here, so beginCall sees to room for the handler and the
    // function alone.
    beginCall(name.c_str(), 0);
}

void Script::refuseCall(const char* name, int argumentCount)
{
    // Only the lock is undone: beginCall has pushed and counted nothing yet, so endCall would
    // lower runningCalls once too often.
    mutex.unlock();
    throw std::runtime_error(ut::format("too many arguments (%i) for a call of '%s'", argumentCount, name));
}

void Script::traceAttempt(const char* name)
{
    scriptingTrace() << "Attempting to invoke '" << name << "' in '" << quotedPath(path) << "'\n";
}

void Script::traceSuccess(const char* name)
{
    scriptingTrace() << "Call to '" << name << "' in '" << quotedPath(path) << "' successful.\n";
}

void Script::abandonCall(int stackHeight)
{
    // Removes the handler, the function and whatever arguments were pushed while the lock is still
    // held; endCall then releases it.
    lua_settop(luaState, stackHeight);
    endCall();
}

void Script::reportCallError(const char* name, const std::string& details)
{
    onError(ut::format("could not execute function '%s' in '%s':\n%s", name, quotedPath(path), details));
}

// The native exception has left the Lua call, which took its error value
// along; the message handler is still there.
void Script::reportNativeFailure(const char* name, const std::exception& failure)
{
    lua_pop(luaState, 1);
    if (dynamic_cast<const Scripting::traced_error*>(&failure) != nullptr)
        reportCallError(name, failure.what());
    else
        reportCallError(name, std::string(failure.what()) + "\n" + Scripting::traceback(luaState));
}

// The error value and the message handler are on the stack.
void Script::reportLuaError(const char* name)
{
    std::string message;
    popErrorText(message);
    lua_pop(luaState, 1);
    reportCallError(name, message + "\n");
}

void Script::refuseBooleanResult(int position)
{
    // For the results "a", 1 the position is -2 and the text reads "invalid type 'string' at stack
    // position -2, expected boolean".
    Scripting::throwError(luaState, ut::format("invalid type '%s' at stack position %i, expected boolean",
                                               lua_typename(luaState, lua_type(luaState, position)), position));
}

void Script::executeCall(const std::string& name, unsigned argumentCount, std::vector<ScriptValue>& results)
{
    // With the height unknown, handlerPosition counts down from the top: two arguments and a top
    // of 9 give 9 - 2 - 2 + 1 = 6.
    completeCall(name.c_str(), argumentCount, heightUnknown, results);
}

void Script::completeCall(const char* name, unsigned argumentCount, int stackHeight, std::vector<ScriptValue>& results)
{
    results.clear();
    if (!valid || terminated)
        return;
    // Made only after the flag test, since a refused call holds no lock. It ends the call on every
    // return and throw below.
    CallEnd callEnd{*this};

    const int handler = handlerPosition(argumentCount, stackHeight);
    if (!runCall(name, int(argumentCount), LUA_MULTRET))
        return;
    // With the handler at 6 and a top of 9 the script returned 3 values, at -3, -2 and -1; popping
    // resultCount + 1 = 4 brings the height back to 5.
    const int resultCount = lua_gettop(luaState) - handler;
    try
    {
        // Inside the try because reserve may throw too, and the results and the handler must still
        // leave the stack.
        results.reserve(std::size_t(resultCount));
        for (int position = -resultCount; position < 0; ++position)
            appendResult(luaState, position, results);
    }
    catch (...)
    {
        results.clear();
        lua_pop(luaState, resultCount + 1);
        throw;
    }
    lua_pop(luaState, resultCount + 1);
    if (traceCalls)
        traceSuccess(name);
}

std::vector<ScriptValue> Script::call(const std::string& name, const std::vector<ScriptValue>& arguments)
{
    // beginCall locks and pushes without testing the flags, so they are tested first.
    if (!valid || terminated)
        return {};
    const int stackHeight = beginCall(name.c_str(), int(arguments.size()));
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
    std::vector<ScriptValue> results;
    completeCall(name.c_str(), unsigned(arguments.size()), stackHeight, results);
    return results;
}

std::vector<ScriptValue> Script::callIfExists(const std::string& name, const std::vector<ScriptValue>& arguments)
{
    // Held across the test and the call, so no call from another thread can change the global in
    // between; the recursive mutex lets both steps lock again.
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
    // The answer stays true when the call fails or the script is terminated; results is then
    // empty.
    results = call(name, arguments);
    return true;
}
