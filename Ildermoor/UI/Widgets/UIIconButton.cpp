/*
 * Draws a picture that acts as a button, with one condition, reacts, behind both its look and its
 * presses. Each update stores the result as the highlight, which render turns into size and layer;
 * a press asks again instead of relying on the stored flag, so it follows the state at that
 * moment.
 */
#include "UIIconButton.h"

#include "Ildermoor/UI/UIChange.h"
#include "Ildermoor/UI/UIEnvironment.h"
#include "Ildermoor/UI/UIMenu.h"

#include "Ildermoor/Rendering/GL/Rendering.h"
#include "Ildermoor/Rendering/GL/RequireRendering.h"
#include "Utilities/Rect.h"

#include <utility>

namespace
{

constexpr float iconButtonSide = 40.0f;
constexpr float iconButtonGrowth = 5.0f;

} // namespace

UIIconButton::UIIconButton(const Rect& rect, const std::string& icon, Callback callback)
    : UIIconButton(rect.lower, rect.upper, icon, std::move(callback))
{
}

UIIconButton::UIIconButton(const glm::vec2& lower, const glm::vec2& upper, const std::string& icon, Callback callback)
    : UIElement(lower, upper), callback(std::move(callback)), icon(icon)
{
}

void UIIconButton::onPressed()
{
}

bool UIIconButton::reacts() const
{
    return enabled && isMouseOver() && UIEnvironment::get().isCursorShown();
}

void UIIconButton::update()
{
    UIElement::update();
    changeMarkingDirty(*this, highlighted, reacts());
}

glm::vec2 UIIconButton::getPreferredSize(const Rect&) const
{
    return glm::vec2(iconButtonSide);
}

bool UIIconButton::onMouseDown(int)
{
    if (!reacts())
        return false;
    if (callback)
        callback(*this);
    else
        onPressed();
    return true;
}

void UIIconButton::render(UIMenu& menu)
{
    if (hidden)
        return;
    // Only the drawn picture grows, while lower and upper stay: a button from (100, 100) to (140,
    // 140) is painted from (95, 95) to (145, 145).
    const glm::vec2 growth(highlighted ? iconButtonGrowth : 0.0f);
    // Looked up at each render, so a new icon name needs no further step in setIcon.
    const Texture* texture = requireRendering("UIIconButton::render").getTexture(icon);
    menu.drawHighlightedPicture(lower - growth, upper + growth, enabled ? color : Color(0.3f, 0.3f, 0.3f), texture,
                                highlighted ? layer + 1 : layer);
}

void UIIconButton::setEnabled(bool value)
{
    changeMarkingDirty(*this, enabled, value);
}

void UIIconButton::setColor(const Color& value)
{
    changeMarkingDirty(*this, color, value);
}

void UIIconButton::setIcon(const std::string& value)
{
    changeMarkingDirty(*this, icon, value);
}
