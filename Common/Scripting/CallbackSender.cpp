/*
 * Keeps, for each callback name, the script functions to call, and calls them in the order they
 * were registered. Sender and script know each other: a script is told when it is registered, and
 * told to forget the sender when its last registration goes. The mutex must let the same thread in
 * again, since unregisterAll calls unregisterCallback under the lock and a running callback may
 * register or unregister. Each change of the lists raises changeCount, by which send notices it.
 */
#include "CallbackSender.h"

#include "Script.h"
#include "Utilities/TrackedMutex.h"

#include <algorithm>
#include <set>
#include <utility>

namespace
{

// Holds the function name by reference, so the predicate must not outlive that string.
auto sameRegistration(const std::string& functionName, const Script* script)
{
    return [&functionName, script](const CallbackRegistration& registration)
    { return registration.script == script && registration.function == functionName; };
}

} // namespace

CallbackSender::~CallbackSender()
{
    // Scripts must not keep a pointer to a destroyed sender. One with several registrations is
    // told once for each.
    for (const auto& [name, registrations] : callbacks)
        for (const CallbackRegistration& registration : registrations)
            registration.script->removeCallbackSender(this);
}

void CallbackSender::send(const std::string& callbackName, const std::vector<ScriptValue>& arguments)
{
    TrackedMutex lock(mutex, TRACKED_LOCK_SITE, "mutex");
    const auto entry = callbacks.find(callbackName);
    if (entry == callbacks.end())
        return;
    // A callback may change the list (or delete a script) while it runs.
    const std::vector<CallbackRegistration> registrations = entry->second;
    const uint64_t changesBefore = changeCount;
    for (const CallbackRegistration& registration : registrations)
    {
        // While the count is unchanged the search is skipped. After a change, the entry is looked
        // up before its script is used, as that pointer may be dead; the lookup only compares it.
        // Functions added during the run are not in the copy and wait for the next send.
        if (changeCount != changesBefore && !isRegistered(callbackName, registration))
            continue;
        invoke(registration.script, registration.function, arguments);
    }
}

void CallbackSender::invoke(Script* script, const std::string& functionName, const std::vector<ScriptValue>& arguments)
{
    script->call(functionName, arguments);
}

void CallbackSender::registerCallback(const std::string& callbackName, const std::string& functionName, Script* script)
{
    TrackedMutex lock(mutex, TRACKED_LOCK_SITE, "mutex");
    std::vector<CallbackRegistration>& registrations = callbacks[callbackName];
    // The same function of the same script is kept once per name, so a repeated registration does
    // not make it run twice.
    if (std::any_of(registrations.begin(), registrations.end(), sameRegistration(functionName, script)))
        return;
    registrations.push_back({functionName, script});
    ++changeCount;
    script->addCallbackSender(this);
}

void CallbackSender::unregisterCallback(const std::string& callbackName, const std::string& functionName,
                                        Script* script)
{
    TrackedMutex lock(mutex, TRACKED_LOCK_SITE, "mutex");
    const auto entry = callbacks.find(callbackName);
    if (entry == callbacks.end())
        return;
    std::vector<CallbackRegistration>& registrations = entry->second;
    const auto found = std::find_if(registrations.begin(), registrations.end(), sameRegistration(functionName, script));
    if (found != registrations.end())
    {
        registrations.erase(found);
        ++changeCount;
        // Empty lists are removed, so a name in the map has at least one registration. The
        // reference to the list is dead after this.
        if (registrations.empty())
            callbacks.erase(entry);
    }
    // The script may still be registered under another name or with another function, and then the
    // link has to stay.
    if (!hasRegistrationOf(script))
        script->removeCallbackSender(this);
}

void CallbackSender::unregisterAll(Script* script)
{
    TrackedMutex lock(mutex, TRACKED_LOCK_SITE, "mutex");
    // The names are collected first, because unregisterCallback erases list and map entries and
    // would invalidate these loops.
    std::vector<std::pair<std::string, std::string>> names;
    for (const auto& [callbackName, registrations] : callbacks)
        for (const CallbackRegistration& registration : registrations)
            if (registration.script == script)
                names.emplace_back(callbackName, registration.function);
    for (const auto& [callbackName, functionName] : names)
        unregisterCallback(callbackName, functionName, script);
}

void CallbackSender::detachScripts()
{
    TrackedMutex lock(mutex, TRACKED_LOCK_SITE, "mutex");
    // A set, so that a script with several registrations is told only once.
    std::set<Script*> scripts;
    for (const auto& [name, registrations] : callbacks)
        for (const CallbackRegistration& registration : registrations)
            scripts.insert(registration.script);
    for (Script* script : scripts)
        script->removeCallbackSender(this);
    callbacks.clear();
    // Makes a send in progress look again: if the second of five callbacks detaches the scripts,
    // the other three are skipped.
    ++changeCount;
}

bool CallbackSender::isRegistered(const std::string& callbackName, const CallbackRegistration& registration) const
{
    // Compares by function and script, so a registration removed and added again meanwhile still
    // counts.
    const auto entry = callbacks.find(callbackName);
    return entry != callbacks.end() && std::any_of(entry->second.begin(), entry->second.end(),
                                                   sameRegistration(registration.function, registration.script));
}

bool CallbackSender::hasRegistrationOf(const Script* script) const
{
    return std::any_of(callbacks.begin(), callbacks.end(),
                       [script](const auto& entry)
                       {
                           return std::any_of(entry.second.begin(), entry.second.end(),
                                              [script](const CallbackRegistration& registration)
                                              { return registration.script == script; });
                       });
}
