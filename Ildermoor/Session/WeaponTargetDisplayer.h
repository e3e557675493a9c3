// The HUD's aim markers of the craft's manned turrets.
//
// For now a placeholder that draws nothing (see HudPlaceholder.h).
//
// Threads: the main thread only.
#pragma once

#include "Ildermoor/Session/HudPlaceholder.h"

class Session;

class WeaponTargetDisplayer final : public HudPlaceholder
{
public:
    explicit WeaponTargetDisplayer(Session* session) : session(session) {}

    Session* getSession() const { return session; }

private:
    // Not owned.
    Session* session;
};
