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
#include "ScriptValue.h"
#include "Utilities/TrackedMutex.h"

#include <boost/filesystem/path.hpp>
#include <mutex>
#include <set>
#include <string>
#include <vector>

struct lua_State;
typedef int (*lua_CFunction)(lua_State* L);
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
    // cannot be loaded or whose main chunk fails is still made, invalid.
    // Whatever the API's registerTo throws leaves the constructor, and with it
    // the new state and its index entry are gone.
    Script(const boost::filesystem::path& path, ScriptAPI& api);
    // Writes "Terminate Script <path> ok", closes the state (the "__gc" of
    // every user object still in it runs while the index still finds this
    // script), drops its registrations at every callback sender and leaves
    // the index.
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
    // std::vector<ScriptValue> (every result), std::string, bool or int (the
    // first result; the default value when there is none). An invalid or
    // terminated script gives the default result. A Lua error or native
    // exception marks the script invalid and gives the default result; only a
    // result that R refuses raises (a Scripting::traced_error), and the
    // script stays valid then.
    template <typename R> R executeCall(const std::string& name, unsigned argumentCount);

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
    // The plain form does not look the function up first.
    template <typename R, typename... Arguments> R call(const std::string& name, const Arguments&... arguments);
    template <typename R, typename... Arguments> R callIfExists(const std::string& name, const Arguments&... arguments);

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
    // The work of pushFunction, with room made for the arguments. Returns the
    // stack height before the call; throws std::runtime_error (and begins
    // nothing) when the stack cannot grow that far.
    int beginCall(const std::string& name, int argumentCount);
    template <typename... Arguments> void pushArguments(int stackHeight, const Arguments&... arguments);
    // Ends a call whose arguments could not be pushed: the stack back to the
    // height before the call, the mutex released.
    void abandonCall(int stackHeight);
    // The end of every call that pushFunction began.
    void endCall();
    // Reports an error of a call and marks the script invalid.
    void reportCallError(const std::string& name, const std::string& details);
    template <typename R> R convertResults(int resultCount);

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

template <typename... Arguments> void Script::pushArguments(int stackHeight, const Arguments&... arguments)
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

template <typename R, typename... Arguments> R Script::call(const std::string& name, const Arguments&... arguments)
{
    if (!valid || terminated)
        return R{};
    pushArguments(beginCall(name, int(sizeof...(Arguments))), arguments...);
    return executeCall<R>(name, unsigned(sizeof...(Arguments)));
}

template <typename R, typename... Arguments>
R Script::callIfExists(const std::string& name, const Arguments&... arguments)
{
    TrackedMutex lock(mutex, TRACKED_LOCK_SITE, "mutex");
    if (!valid || terminated || !hasFunction(name))
        return R{};
    return call<R>(name, arguments...);
}

extern template std::vector<ScriptValue> Script::executeCall(const std::string&, unsigned);
extern template std::string Script::executeCall(const std::string&, unsigned);
extern template bool Script::executeCall(const std::string&, unsigned);
extern template int Script::executeCall(const std::string&, unsigned);
