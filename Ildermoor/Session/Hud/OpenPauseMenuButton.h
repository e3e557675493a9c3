// The HUD's quick button that opens the pause menu ("gears.png"), with the
// tooltip "Game Menu (<key>)" made once at construction. A click shows the
// pause menu while the client's current state is the session state (the
// game-action layer then forgets the keys held, whose releases the menu
// takes), and does nothing otherwise.
//
// Threads: the main thread only.
#pragma once

#include "QuickMenuButton.h"

class Session;

class OpenPauseMenuButton final : public QuickMenuButton
{
public:
    OpenPauseMenuButton(Session* session, int slot);

    void onPressed() override;

    Session* getSession() const { return session; }

private:
    // Not owned.
    Session* session;
};
