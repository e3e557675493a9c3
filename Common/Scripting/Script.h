// One Lua 5.2 state together with the one script loaded into it.
//
// The state gets every standard library, then the types and functions of a
// ScriptAPI, then runs the script's main chunk. An error of the script never
// ends the program: it marks the script invalid for good (onError), and
// nothing reaches an invalid script any more. A script may also mark itself
// terminated, after which its owner removes it.
//
// Native code calls the script's global functions by name (call,
// callIfExists, tryCall and the typed forms). Every call runs protected: a Lua
// error or a native exception inside it marks the script invalid, is reported
// to the log sinks, and the caller gets the empty or default result. The
// stack is back at its height before the call after every outcome.
//
// Threads: the recursive mutex guards the state, the flags and the sender set;
// construction from a path, destruction, registerFunction, onError,
// setTerminated, the sender set operations and every call take it (so a
// native function called from the script may use the script again on the
// same thread, while another thread waits for the whole call). initFromString,
// setGlobal, getGlobal and printTraceback take none: their caller uses the
// script from one thread.
#pragma once

#include "CallArguments.h"
#include "NativeFunction.h"
#include "ScriptValue.h"
#include "Utilities/Logger.h"
#include "Utilities/TrackedMutex.h"

#include <boost/filesystem/path.hpp>
#include <exception>
#include <lua.hpp>
#include <mutex>
#include <set>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

class CallbackSender;
class ScriptAPI;

class Script
{
public:
    // Told when the script is marked terminated.
    class TerminationNotifier
    {
    public:
        virtual void onScriptTerminated(Script* script) = 0;

    protected:
        ~TerminationNotifier() = default;
    };

    // No state and not valid; only useful before initFromString.
    Script();
    // Creates the state, installs the API and runs the file. A script that
    // cannot be loaded or whose main chunk fails is still made, invalid. A
    // path that names no regular file (a folder, a FIFO, a device) is not
    // opened at all: "could not load script <quoted path>:\nnot a regular file".
    // Whatever the API's registerTo throws leaves the constructor, and with it
    // the new state and its index entry are gone.
    Script(const boost::filesystem::path& path, ScriptAPI& api);
    // Writes "Terminate Script <path> ok", closes the state (the "__gc" of
    // every user object still in it runs while the index still finds this
    // script, and the objects whose "__gc" a script removed are freed after
    // it), drops its registrations at every callback sender and leaves the
    // index.
    virtual ~Script();

    Script(const Script&) = delete;
    Script& operator=(const Script&) = delete;

    // The same for a script given as text, on a script that has no state yet;
    // throws std::runtime_error "script is already initialized" otherwise.
    // Whatever the API's registerTo throws leaves the script with its state,
    // valid, holding what was installed so far.
    void initFromString(const std::string& code, ScriptAPI& api);

    // Installs a native function as a Lua global; nothing happens when the
    // script is invalid or terminated.
    void registerFunction(const std::string& name, lua_CFunction function);

    // Throw std::runtime_error "script is not initialized" without a state.
    // A user object is set as a copy owned by the state.
    void setGlobal(const std::string& name, const ScriptValue& value);
    // The global as getValue reads it (nil when absent); a table or function
    // raises that reader's script error.
    ScriptValue getGlobal(const std::string& name);

    void setTerminated(bool terminated);
    // The one place where a script becomes invalid: writes the message and
    // "Setting script <quoted path> to invalid." to the log sinks.
    void onError(const std::string& message);

    // "Script <quoted path>:\n" and the traceback of the state, also written
    // to the log sinks; the empty text without a state.
    std::string printTraceback();

    // The senders with which the script has a callback registration. Called
    // by CallbackSender while it holds its own mutex.
    virtual void addCallbackSender(CallbackSender* sender);
    virtual void removeCallbackSender(CallbackSender* sender);
    // Drops every registration of the script at every sender; the set is
    // empty afterwards. The destructor calls it.
    virtual void notifyTermination();

    // Whether the valid script has a global function of that name (a table
    // or user object with "__call" is none). False for the empty name and for
    // an invalid script; termination is not tested.
    bool hasFunction(const std::string& name);
    bool hasFunction(const char* name);

    // The steps of every call, in this order and with nothing else touching
    // the stack in between: prepareCall (nothing when the script is invalid
    // or terminated, else pushFunction), push the arguments, executeCall
    // with their number.
    void prepareCall(const std::string& name);
    // Ends a call that prepareCall began when its arguments cannot all be
    // pushed: the stack back to stackHeight (its height before prepareCall)
    // and the lock released, so the script stays callable. Only for a call
    // that was begun: prepareCall on a valid script that is not terminated.
    void abandonPreparedCall(int stackHeight);
    // Locks the mutex (executeCall releases it) and pushes the message
    // handler (debug.traceback) and the global of that name (nil when absent).
    void pushFunction(const std::string& name);
    // Runs the pushed function and converts its results, for R =
    // std::vector<ScriptValue> (every result), std::string, bool, int, float
    // or double (the first result; the default value when there is none). An
    // invalid or terminated script gives the default result. A Lua error or
    // native exception marks the script invalid and gives the default result;
    // only a result that R refuses raises (a Scripting::traced_error), and the
    // script stays valid then.
    template <typename R> R executeCall(const std::string& name, unsigned argumentCount);
    // The same with every result, which replace the content of results.
    void executeCall(const std::string& name, unsigned argumentCount, std::vector<ScriptValue>& results);

    // Calls the function with the values; the function is not looked up
    // first, so a missing one makes the script invalid.
    std::vector<ScriptValue> call(const std::string& name, const std::vector<ScriptValue>& arguments);
    // The same when the function exists; the empty list otherwise.
    std::vector<ScriptValue> callIfExists(const std::string& name, const std::vector<ScriptValue>& arguments);
    // When the function exists: its results replace `results` and the answer
    // is true. Otherwise false, and `results` stays as it was.
    bool tryCall(const std::string& name, std::vector<ScriptValue>& results, const std::vector<ScriptValue>& arguments);

    // Typed calls: each argument is pushed by its native type (see
    // CallArguments.h) and the result converted to R as executeCall does.
    // The plain form does not look the function up first. A name given as a
    // C string saves making a std::string on every call.
    template <typename R, typename... Arguments> R call(const char* name, const Arguments&... arguments);
    template <typename R, typename... Arguments> R call(const std::string& name, const Arguments&... arguments)
    {
        return call<R>(name.c_str(), arguments...);
    }
    template <typename R, typename... Arguments> R callIfExists(const char* name, const Arguments&... arguments);
    template <typename R, typename... Arguments> R callIfExists(const std::string& name, const Arguments&... arguments)
    {
        return callIfExists<R>(name.c_str(), arguments...);
    }
    // The plain typed call with every result: they replace the content of
    // results, which keeps its memory, so a caller that calls often can hand
    // in the same list each time. A refused or failed call leaves it empty.
    template <typename... Arguments>
    void callInto(std::vector<ScriptValue>& results, const char* name, const Arguments&... arguments);
    template <typename... Arguments>
    void callInto(std::vector<ScriptValue>& results, const std::string& name, const Arguments&... arguments)
    {
        callInto(results, name.c_str(), arguments...);
    }

    // Whether a call into the script is running (on the thread that asks).
    // Such a script must not be deleted until the call has ended.
    bool isRunning() const { return runningCalls > 0; }

    lua_State* luaState = nullptr;
    TerminationNotifier* terminationNotifier = nullptr;
    boost::filesystem::path path;
    bool valid = false;
    bool terminated = false;
    std::recursive_mutex mutex;
    std::set<CallbackSender*> callbackSenders;

private:
    // Ends the call that pushFunction began, whatever leaves executeCall.
    struct CallEnd
    {
        Script& script;
        ~CallEnd() { script.endCall(); }
    };

    // The message handler of every call.
    static int addTraceback(lua_State* state);

    // The work of pushFunction, with room made for the arguments. Returns the
    // stack height before the call; throws std::runtime_error (and begins
    // nothing) when the stack cannot grow that far.
    int beginCall(const char* name, int argumentCount);
    [[noreturn]] void refuseCall(const char* name, int argumentCount);
    template <typename... Arguments> void pushArguments(int stackHeight, const Arguments&... arguments);
    // Ends a call whose arguments could not be pushed: the stack back to the
    // height before the call, the mutex released.
    void abandonCall(int stackHeight);
    // The end of every call that pushFunction began.
    void endCall()
    {
        --runningCalls;
        mutex.unlock();
    }
    // Runs the pushed function with resultCount results (LUA_MULTRET for
    // all). False, with the error reported, the script marked invalid and
    // the function, its arguments and the handler gone, when it failed.
    bool runCall(const char* name, int argumentCount, int resultCount);
    // executeCall once the name is a C string; the caller that began the
    // call knows the stack height before it, else the stack is asked.
    static constexpr int heightUnknown = -1;
    template <typename R> R completeCall(const char* name, unsigned argumentCount, int stackHeight);
    void completeCall(const char* name, unsigned argumentCount, int stackHeight, std::vector<ScriptValue>& results);
    // The position of the message handler, bottom of the call's values.
    int handlerPosition(unsigned argumentCount, int stackHeight) const
    {
        return (stackHeight != heightUnknown ? stackHeight : lua_gettop(luaState) - int(argumentCount) - 2) + 1;
    }
    // Reports an error of a call and marks the script invalid.
    void reportCallError(const char* name, const std::string& details);
    void reportNativeFailure(const char* name, const std::exception& failure);
    void reportLuaError(const char* name);
    void traceAttempt(const char* name);
    void traceSuccess(const char* name);
    // The result at position -resultCount as R, for the single-value kinds.
    template <typename R> R convertResult(int resultCount);
    template <typename R> R finishCall(const char* name, R result, int resultCount);
    [[noreturn]] void refuseBooleanResult(int position);

    // A new state in the index, with the standard libraries and the API.
    void createState(ScriptAPI& api);
    void runMainChunk();
    // The Lua error value on top of the stack as text, popped; false when it has none.
    bool popErrorText(std::string& text);

    // Calls begun by pushFunction and not yet ended; guarded by the mutex.
    int runningCalls = 0;
    // Whether the scripting trace channel was on when the running call began.
    bool traceCalls = false;
};

inline int Script::beginCall(const char* name, int argumentCount)
{
    mutex.lock();
    const int stackHeight = lua_gettop(luaState);
    // Lua gives a running native function (and the bottom of a state)
    // LUA_MINSTACK slots, its arguments included, so only a call that could
    // reach beyond them asks for room: the message handler, the function and
    // the arguments above what the stack holds.
    if (stackHeight + argumentCount + 2 > LUA_MINSTACK && lua_checkstack(luaState, argumentCount + 2) == 0)
        refuseCall(name, argumentCount);
    ++runningCalls;
    traceCalls = Logger::isTraceEnabled(TraceType::Scripting);
    if (traceCalls)
        traceAttempt(name);
    lua_pushcfunction(luaState, addTraceback);
    lua_getglobal(luaState, name);
    return stackHeight;
}

template <typename... Arguments>
inline void Script::pushArguments([[maybe_unused]] int stackHeight, const Arguments&... arguments)
{
    // Numbers go into the room that beginCall made and cannot fail.
    if constexpr ((std::is_arithmetic_v<Arguments> && ...))
        (Scripting::pushArgument(luaState, arguments), ...);
    else
    {
        try
        {
            (Scripting::pushArgument(luaState, arguments), ...);
        }
        catch (...)
        {
            abandonCall(stackHeight);
            throw;
        }
    }
}

inline bool Script::runCall(const char* name, int argumentCount, int resultCount)
{
    int status = LUA_OK;
    try
    {
        status = Scripting::protectedCall(luaState, argumentCount, resultCount, -argumentCount - 2);
    }
    catch (const std::exception& failure)
    {
        reportNativeFailure(name, failure);
        return false;
    }
    if (status == LUA_OK)
        return true;
    reportLuaError(name);
    return false;
}

template <> inline int Script::convertResult(int)
{
    return int(lua_tointegerx(luaState, -1, nullptr));
}

template <> inline double Script::convertResult(int)
{
    return lua_tonumberx(luaState, -1, nullptr);
}

template <> inline float Script::convertResult(int)
{
    return float(lua_tonumberx(luaState, -1, nullptr));
}

template <> inline std::string Script::convertResult(int)
{
    std::size_t length = 0;
    const char* text = lua_tolstring(luaState, -1, &length);
    return text != nullptr ? std::string(text, length) : std::string();
}

// Every result is kept, so that a refusal names the first one's position
// counted from the top.
template <> inline bool Script::convertResult(int resultCount)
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
        refuseBooleanResult(position);
    }
}

// The results and the message handler go; the call is traced as successful.
template <typename R> inline R Script::finishCall(const char* name, R result, int resultCount)
{
    lua_settop(luaState, -resultCount - 2);
    if (traceCalls)
        traceSuccess(name);
    return result;
}

template <typename R> R Script::executeCall(const std::string& name, unsigned argumentCount)
{
    return completeCall<R>(name.c_str(), argumentCount, heightUnknown);
}

template <typename R> inline R Script::completeCall(const char* name, unsigned argumentCount, int stackHeight)
{
    if constexpr (std::is_same_v<R, std::vector<ScriptValue>>)
    {
        std::vector<ScriptValue> results;
        completeCall(name, argumentCount, stackHeight, results);
        return results;
    }
    else
    {
        static_assert(std::is_same_v<R, std::string> || std::is_same_v<R, bool> || std::is_same_v<R, int> ||
                          std::is_same_v<R, float> || std::is_same_v<R, double>,
                      "calls give every result, a text, a truth value or a number");
        if (!valid || terminated)
            return R{};
        CallEnd callEnd{*this};

        // The other kinds read the first result alone, which Lua then
        // delivers as the one result (nil when there is none).
        constexpr bool everyResult = std::is_same_v<R, bool>;
        const int handler = everyResult ? handlerPosition(argumentCount, stackHeight) : 0;
        if (!runCall(name, int(argumentCount), everyResult ? LUA_MULTRET : 1))
            return R{};
        const int resultCount = everyResult ? lua_gettop(luaState) - handler : 1;
        // Reading a number cannot fail; a text or a truth value may.
        if constexpr (std::is_arithmetic_v<R> && !std::is_same_v<R, bool>)
            return finishCall(name, convertResult<R>(resultCount), resultCount);
        else
        {
            R result{};
            try
            {
                result = convertResult<R>(resultCount);
            }
            catch (...)
            {
                lua_settop(luaState, -resultCount - 2);
                throw;
            }
            return finishCall(name, std::move(result), resultCount);
        }
    }
}

template <typename R, typename... Arguments> inline R Script::call(const char* name, const Arguments&... arguments)
{
    if (!valid || terminated)
        return R{};
    const int stackHeight = beginCall(name, int(sizeof...(Arguments)));
    pushArguments(stackHeight, arguments...);
    return completeCall<R>(name, unsigned(sizeof...(Arguments)), stackHeight);
}

template <typename... Arguments>
void Script::callInto(std::vector<ScriptValue>& results, const char* name, const Arguments&... arguments)
{
    results.clear();
    if (!valid || terminated)
        return;
    const int stackHeight = beginCall(name, int(sizeof...(Arguments)));
    pushArguments(stackHeight, arguments...);
    completeCall(name, unsigned(sizeof...(Arguments)), stackHeight, results);
}

template <typename R, typename... Arguments> R Script::callIfExists(const char* name, const Arguments&... arguments)
{
    TrackedMutex lock(mutex, TRACKED_LOCK_SITE, "mutex");
    if (!valid || terminated || !hasFunction(name))
        return R{};
    return call<R>(name, arguments...);
}
