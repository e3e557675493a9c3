// The HUD's speed display: the craft's speed, its control value and the
// hyperspace engine's readiness as bars at the top of the screen.
//
// For now a placeholder that draws nothing (see HudPlaceholder.h).
//
// Threads: the main thread only.
#pragma once

#include "Ildermoor/Session/HudPlaceholder.h"

class Session;

class VelocityInfo final : public HudPlaceholder
{
public:
    explicit VelocityInfo(Session* session) : session(session) {}

    Session* getSession() const { return session; }

private:
    // Not owned.
    Session* session;
};
