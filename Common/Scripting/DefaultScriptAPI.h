// The environment that every script gets: the value types, the default and
// common global functions and the value bindings' functions. The richer APIs
// derive from it and install all of this first.
//
// registerTo installs, in order, stopping silently as soon as the script has
// become invalid (nothing is undone):
//   1. the extra registrars given at construction, in order;
//   2. the common functions (CommonScriptFunctions.h);
//   3. the types of the Default layer (ScriptAPIContents.h);
//   4. the default functions (DefaultScriptFunctions.h);
//   5. the function lists of the Default layer.
//
// Threads: registerTo only reads the object, so one object may serve several
// threads at once; each call runs on the thread that makes the script.
#pragma once

#include "ScriptAPI.h"

#include <functional>
#include <utility>
#include <vector>

class DefaultScriptAPI : public ScriptAPI
{
public:
    using Registrar = std::function<void(Script&)>;

    DefaultScriptAPI() = default;
    // Installation steps of an owner's own, run before anything else; an
    // empty one throws std::bad_function_call when it is reached.
    explicit DefaultScriptAPI(std::vector<Registrar> registrars) : registrars(std::move(registrars)) {}

    void registerTo(Script& script) override;

private:
    std::vector<Registrar> registrars;
};
