// The HUD's quick button that switches between flying and building mode
// ("cargo-crane.png"). Every update it asks the player whether it may build:
// allowed, it is enabled with the tooltip "Building Mode (<key>)"; refused,
// it is disabled (dark, clicks ignored) and the tooltip's second line gives
// the reason in yellow. A click asks for flying mode while building, else for
// building mode; the player switches in its next update.
//
// Threads: the main thread only.
#pragma once

#include "QuickMenuButton.h"

class Session;

class OpenBuildingModeButton final : public QuickMenuButton
{
public:
    OpenBuildingModeButton(Session* session, int slot);

    void update() override;
    void onPressed() override;

    Session* getSession() const { return session; }

private:
    // Not owned.
    Session* session;
};
