// The HUD's row of the craft's problems (crew, energy, rotation, life support,
// damage) as icons with tooltips, pings and a warning sound.
//
// For now a placeholder that draws nothing (see HudPlaceholder.h).
//
// Threads: the main thread only.
#pragma once

#include "Ildermoor/Session/HudPlaceholder.h"

class Session;

class ShipProblems final : public HudPlaceholder
{
public:
    explicit ShipProblems(Session* session) : session(session) {}

    Session* getSession() const { return session; }

private:
    // Not owned.
    Session* session;
};
