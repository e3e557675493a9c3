// The environment of game scripts that are not bound to the client's screen:
// everything of DefaultScriptAPI, then the types and the function lists of
// the Common layer (ScriptAPIContents.h), stopping silently as soon as the
// script has become invalid.
//
// Threads: as DefaultScriptAPI; the shared object is made thread-safely on
// first use.
#pragma once

#include "DefaultScriptAPI.h"

class CommonScriptAPI : public DefaultScriptAPI
{
public:
    using DefaultScriptAPI::DefaultScriptAPI;

    // The one object that the owners of common scripts share; made on first
    // use, destroyed at exit.
    static CommonScriptAPI& shared();

    void registerTo(Script& script) override;
};
