// One Lua 5.2 state together with the one script loaded into it.
//
// The state gets every standard library, then the types and functions of a
// ScriptAPI, then runs the script's main chunk. An error of the script never
// ends the program: it marks the script invalid for good (onError), and
// nothing reaches an invalid script any more. A script may also mark itself
// terminated, after which its owner removes it.
//
// Threads: the recursive mutex guards the state and the flags; construction
// from a path, destruction, registerFunction, onError and setTerminated take
// it (so a native function called from the script may use the script again on
// the same thread). initFromString, setGlobal, getGlobal and printTraceback
// take none: their caller uses the script from one thread.
#pragma once

#include "ScriptValue.h"

#include <boost/filesystem/path.hpp>
#include <mutex>
#include <string>

struct lua_State;
typedef int (*lua_CFunction)(lua_State* L);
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
    // script) and leaves the index.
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

    lua_State* luaState = nullptr;
    TerminationNotifier* terminationNotifier = nullptr;
    boost::filesystem::path path;
    bool valid = false;
    bool terminated = false;
    std::recursive_mutex mutex;

private:
    // A new state in the index, with the standard libraries and the API.
    void createState(ScriptAPI& api);
    void runMainChunk();
    // The Lua error value on top of the stack as text, popped; false when it has none.
    bool popErrorText(std::string& text);
};
