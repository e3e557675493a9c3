// The HUD's tutorial hints, which follow the craft's state and the actions the
// user has already used, in flying and in building mode.
//
// For now a placeholder that draws nothing (see HudPlaceholder.h).
//
// Threads: the main thread only.
#pragma once

#include "Ildermoor/Session/HudPlaceholder.h"

class Session;

class HintDisplayer final : public HudPlaceholder
{
public:
    explicit HintDisplayer(Session* session) : session(session) {}

    Session* getSession() const { return session; }

private:
    // Not owned.
    Session* session;
};
