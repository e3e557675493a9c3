// Named callbacks from a native object to the scripts that asked for them.
//
// For each callback name the sender keeps the scripts and Lua function names
// registered for it, in the order they were registered, and send calls each
// of them with the arguments. The sender and every script with a
// registration keep track of each other (Script::callbackSenders), so
// whichever of the two goes away first, the other is not left pointing at it.
//
// Threads: every operation but the destructor and invoke holds the sender's
// recursive mutex, and takes a script's mutex only inside it, so a script may
// register, unregister or send again from inside a callback. A script's
// destructor takes the locks in the opposite order; senders and their scripts
// are therefore used by one thread only (the game's main thread).
#pragma once

#include "ScriptValue.h"

#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <vector>

class Script;

struct CallbackRegistration
{
    // The Lua global function to call.
    std::string function;
    // Not owned.
    Script* script = nullptr;
};

class CallbackSender
{
public:
    CallbackSender() = default;
    // Takes no lock: nothing sends to or registers with a sender that goes away.
    virtual ~CallbackSender();

    CallbackSender(const CallbackSender&) = delete;
    CallbackSender& operator=(const CallbackSender&) = delete;

    // Calls every registration of the name, in registration order; a name
    // without registrations costs one lookup. The callbacks may register,
    // unregister or delete scripts: the registrations are those of the moment
    // sending began, and each is called only while it is still registered.
    virtual void send(const std::string& callbackName, const std::vector<ScriptValue>& arguments);
    // Nothing changes when the same function of the same script is already
    // registered under the name.
    virtual void registerCallback(const std::string& callbackName, const std::string& functionName, Script* script);
    // Removes that registration; the script loses the sender from its set
    // once it has no registration here left.
    virtual void unregisterCallback(const std::string& callbackName, const std::string& functionName, Script* script);
    virtual void unregisterAll(Script* script);
    // Forgets every registration, and every script forgets the sender.
    virtual void detachScripts();

    // Callback name to its registrations; a name is present only while it
    // has at least one.
    const std::map<std::string, std::vector<CallbackRegistration>>& getCallbacks() const { return callbacks; }

protected:
    // How one registration is called: Script::call, results dropped, so a
    // function the script does not define makes the script invalid.
    virtual void invoke(Script* script, const std::string& functionName, const std::vector<ScriptValue>& arguments);

    std::map<std::string, std::vector<CallbackRegistration>> callbacks;
    std::recursive_mutex mutex;

private:
    bool isRegistered(const std::string& callbackName, const CallbackRegistration& registration) const;
    bool hasRegistrationOf(const Script* script) const;

    // Counts every change of the registrations, so that send re-checks its
    // copy only after a callback changed something.
    uint64_t changeCount = 0;
};
