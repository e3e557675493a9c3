// The HUD's mouse-steering marker at the centre of the screen.
//
// For now a placeholder that draws nothing (see HudPlaceholder.h).
//
// Threads: the main thread only.
#pragma once

#include "Ildermoor/Session/HudPlaceholder.h"

class Session;

class SteeringIndicator final : public HudPlaceholder
{
public:
    explicit SteeringIndicator(Session* session) : session(session) {}

    Session* getSession() const { return session; }

private:
    // Not owned.
    Session* session;
};
