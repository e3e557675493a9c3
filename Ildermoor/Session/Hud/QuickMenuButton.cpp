/*
 * Places a slotted button from the screen width and draws it in two passes: the icon goes into the
 * menu's batch, the tooltip is drawn directly in the overlay pass. Both passes stop at once while
 * the button is hidden.
 */
#include "QuickMenuButton.h"

#include "Ildermoor/Rendering/GL/Rendering.h"
#include "Ildermoor/Rendering/GL/RequireRendering.h"
#include "Ildermoor/UI/UIEnvironment.h"
#include "Ildermoor/UI/UIMenu.h"
#include "Ildermoor/UI/UIPalette.h"
#include "Ildermoor/UI/UITooltip.h"
#include "Utilities/Rect.h"

#include <glm/vec2.hpp>

namespace
{

constexpr float quickButtonEdgeInset = 15.0f;
constexpr float quickButtonGrowth = 5.0f;

glm::vec2 quickButtonLower(int slot)
{
    // On a screen 1920 px wide, slot 1 gives x = 1920 - 50 - 15 = 1855, and the 50 px button ends
    // at 1905.
    const float width = requireRendering("QuickMenuButton").getResolution().x;
    return glm::vec2(width - float(slot * QuickMenuButton::size) - quickButtonEdgeInset, quickButtonEdgeInset);
}

} // namespace

QuickMenuButton::QuickMenuButton(int slot, const std::string& icon)
    : UIIconButton(quickButtonLower(slot), quickButtonLower(slot) + glm::vec2(float(size)), icon, nullptr)
{
}

QuickMenuButton::QuickMenuButton(const Rect& rect, const std::string& icon) : UIIconButton(rect, icon, nullptr)
{
}

void QuickMenuButton::renderOverlay()
{
    if (hidden || getTooltipLines().empty() || !isMouseOver() || !UIEnvironment::get().isCursorShown())
        return;
    UITooltip tooltip;
    tooltip.addLines(getTooltipLines());
    const glm::vec2 place = UITooltip::positionBelowMouse(int(mousePosition.x), int(mousePosition.y));
    tooltip.drawAt(place.x, place.y);
}

void QuickMenuButton::render(UIMenu& menu)
{
    if (hidden)
        return;
    // The growth applies to each side, so a hovered 50 px button is drawn 60 px wide while lower
    // and upper stay unchanged.
    const glm::vec2 growth(isHighlighted() ? quickButtonGrowth : 0.0f);
    const Texture* texture = requireRendering("QuickMenuButton::render").getTexture(getIcon());
    menu.drawHighlightedPicture(lower - growth, upper + growth, isEnabled() ? enabledTint() : disabledTint(), texture,
                                isHighlighted() ? layer + 1 : layer);
}

Color QuickMenuButton::enabledTint()
{
    Color tint = ui::buttonColor();
    // Overrides whatever alpha the palette's colour carries.
    tint.setAlpha(1.0f);
    return tint;
}

Color QuickMenuButton::disabledTint()
{
    return Color(0.05f, 0.05f, 0.05f);
}
