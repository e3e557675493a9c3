// The HUD's target markers: brackets around the entities of the sector, the
// selected target's bars and distance, the docks and the target sector; a
// click chooses the target.
//
// For now a placeholder that draws nothing (see HudPlaceholder.h).
//
// Threads: the main thread only.
#pragma once

#include "Ildermoor/Session/HudPlaceholder.h"

class Session;

class Targeter final : public HudPlaceholder
{
public:
    explicit Targeter(Session* session) : session(session) {}

    Session* getSession() const { return session; }

private:
    // Not owned.
    Session* session;
};
