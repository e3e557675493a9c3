// The HUD's quick button that switches between flying and building mode.
//
// For now a placeholder that draws nothing and takes no click (see
// HudPlaceholder.h); it keeps its slot among the quick buttons at the top
// right of the screen (slot 1 the rightmost).
//
// Threads: the main thread only.
#pragma once

#include "Ildermoor/Session/HudPlaceholder.h"

class Session;

class OpenBuildingModeButton final : public HudPlaceholder
{
public:
    OpenBuildingModeButton(Session* session, int slot) : session(session), slot(slot) {}

    Session* getSession() const { return session; }
    int getSlot() const { return slot; }

private:
    // Not owned.
    Session* session;
    int slot;
};
