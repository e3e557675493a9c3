// The HUD's weapon heat bars of the craft's weapons and turrets, and the
// icons of its turret groups.
//
// For now a placeholder that draws nothing (see HudPlaceholder.h).
//
// Threads: the main thread only.
#pragma once

#include "Ildermoor/Session/HudPlaceholder.h"

class Session;

class OverheatingDisplayer final : public HudPlaceholder
{
public:
    explicit OverheatingDisplayer(Session* session) : session(session) {}

    Session* getSession() const { return session; }

private:
    // Not owned.
    Session* session;
};
