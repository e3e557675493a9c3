// The HUD's hull and shield bars of the craft, with its stored energy and
// energy use, at the bottom of the screen.
//
// For now a placeholder that draws nothing (see HudPlaceholder.h).
//
// Threads: the main thread only.
#pragma once

#include "Ildermoor/Session/HudPlaceholder.h"

class Session;

class HitPointInfo final : public HudPlaceholder
{
public:
    explicit HitPointInfo(Session* session) : session(session) {}

    Session* getSession() const { return session; }

private:
    // Not owned.
    Session* session;
};
