// A player's script list (ScriptMessage.h): the type 40, then the payload.
// An empty one is 8 bytes. Threads: the main thread only; no lock.
#pragma once

#include "ScriptMessage.h"

class PlayerScriptMessage final : public ScriptMessage
{
public:
    // An empty payload.
    PlayerScriptMessage();
    PlayerScriptMessage(const PlayerScriptMessage& other) = default;
    PlayerScriptMessage& operator=(const PlayerScriptMessage& other) = default;
};
