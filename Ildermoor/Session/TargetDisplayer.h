// The HUD's panel of the selected target: its picture, values and bars, and
// the keys that cycle through the targets.
//
// For now a placeholder that draws nothing (see HudPlaceholder.h).
//
// Threads: the main thread only.
#pragma once

#include "Ildermoor/Session/HudPlaceholder.h"

class Session;

class TargetDisplayer final : public HudPlaceholder
{
public:
    explicit TargetDisplayer(Session* session) : session(session) {}

    Session* getSession() const { return session; }

private:
    // Not owned.
    Session* session;
};
