// The HUD's mouse-steering marker: while the player has a craft and the
// current control style is "Mouse Steering", a closed square of white
// brackets of size 8 at the centre of the screen, drawn in the overlay pass.
// Its rectangle stays empty and it puts nothing into the menu's batches.
//
// Errors: drawing without a reachable Rendering throws std::runtime_error.
// Threads: the main thread only.
#pragma once

#include "Ildermoor/UI/UIElement.h"

class Session;

class SteeringIndicator final : public UIElement
{
public:
    static constexpr float bracketSize = 8.0f;

    explicit SteeringIndicator(Session* session) : session(session) {}

    void render(UIMenu&) override {}
    void renderOverlay() override;

    Session* getSession() const { return session; }

private:
    // Not owned.
    Session* session;
};
