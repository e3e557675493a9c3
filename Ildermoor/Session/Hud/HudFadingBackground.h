// The background of the HUD's bar displays: a rectangle reaching 30 px past
// the element's left, top and right edges, with a slanted wedge 15 px wide on
// either side, in ui::panelColor at three quarters of its channels (alpha
// included), fading to transparent black towards the bottom (a display at
// the top of the screen) or towards the top (one at the bottom).
//
// Threads: the main thread only.
#pragma once

#include <glm/vec2.hpp>

class UIMenu;

enum class HudFade
{
    Downward,
    Upward,
};

void drawHudFadingBackground(UIMenu& menu, const glm::vec2& lower, const glm::vec2& upper, HudFade fade, int layer);
