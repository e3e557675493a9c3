// The environment of client-side scripts (the client scene, UI previews,
// entities and the player on the client, tooltips): everything of
// CommonScriptAPI, then the types of the Client layer (ScriptAPIContents.h)
// and the client functions (ClientScriptFunctions.h), stopping silently as
// soon as the script has become invalid.
//
// Threads: as DefaultScriptAPI; the shared object is made thread-safely on
// first use.
#pragma once

#include "CommonScriptAPI.h"

class ClientScriptAPI : public CommonScriptAPI
{
public:
    using CommonScriptAPI::CommonScriptAPI;

    // The one object that the owners of client scripts share; made on first
    // use, destroyed at exit.
    static ClientScriptAPI& shared();

    void registerTo(Script& script) override;
};
