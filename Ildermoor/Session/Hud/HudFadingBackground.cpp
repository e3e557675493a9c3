/*
 * Draws the fading panel as one rectangle and two side triangles, with the fade made by giving
 * each corner its own colour. The direction decides which end is opaque and where the wedges are
 * widest: at the top for Downward, at the bottom for Upward.
 */
#include "HudFadingBackground.h"

#include "Ildermoor/UI/UIMenu.h"
#include "Ildermoor/UI/UIPalette.h"
#include "Utilities/Color.h"

#include <vector>

void drawHudFadingBackground(UIMenu& menu, const glm::vec2& lower, const glm::vec2& upper, HudFade fade, int layer)
{
    const Color q(ui::panelColor().toVec4() * 0.75f);
    const Color t(0u);
    const float left = lower.x;
    const float top = lower.y;
    const float right = upper.x;
    const float bottom = upper.y;
    // The bottom edge gets no margin: an element at (730, 1030)-(1190, 1080) gets the rectangle
    // (700, 1000)-(1220, 1080).
    const glm::vec2 rectLower(left - 30.0f, top - 30.0f);
    const glm::vec2 rectUpper(right + 30.0f, bottom);
    if (fade == HudFade::Downward)
    {
        menu.fillRect(rectLower, rectUpper, std::vector<Color>{q, q, t, t}, layer);
        menu.fillTriangle(glm::vec2(left - 30.0f, top - 30.0f), glm::vec2(left - 45.0f, top - 30.0f),
                          glm::vec2(left - 30.0f, bottom), {q, t, t}, layer);
        // The corners run in the same rotational sense as in the left wedge, so the opaque one
        // comes last here.
        menu.fillTriangle(glm::vec2(right + 30.0f, bottom), glm::vec2(right + 45.0f, top - 30.0f),
                          glm::vec2(right + 30.0f, top - 30.0f), {t, t, q}, layer);
        return;
    }
    menu.fillRect(rectLower, rectUpper, std::vector<Color>{t, t, q, q}, layer);
    menu.fillTriangle(glm::vec2(left - 30.0f, top - 30.0f), glm::vec2(left - 45.0f, bottom),
                      glm::vec2(left - 30.0f, bottom), {t, t, q}, layer);
    menu.fillTriangle(glm::vec2(right + 30.0f, bottom), glm::vec2(right + 45.0f, bottom),
                      glm::vec2(right + 30.0f, top - 30.0f), {q, t, t}, layer);
}
