// The environment of scripts that run locally beside the game (the sector
// specifics): exactly what a client script gets, installed by a new
// ClientScriptAPI without registrars of its own.
//
// Threads: as DefaultScriptAPI.
#pragma once

#include "CommonScriptAPI.h"

class LocalScriptAPI : public CommonScriptAPI
{
public:
    void registerTo(Script& script) override;
};
