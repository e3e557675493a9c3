// The HUD's watch over the player's money and resources: it keeps a copy of
// both and marks itself dirty in the update after either changed, so the
// menu rebuilds what shows them. It draws nothing. Without a player the
// copies are 0 and stay so.
//
// Threads: the main thread only.
#pragma once

#include "Ildermoor/UI/UIElement.h"
#include "Plans/Resources.h"

class Session;

class PlayerStats final : public UIElement
{
public:
    explicit PlayerStats(Session* session);

    void update() override;
    void render(UIMenu&) override {}
    void renderOverlay() override {}

    Session* getSession() const { return session; }

private:
    // Not owned.
    Session* session;
    Resources resources;
    int money = 0;
};
