/*
 * Turns mouse events into clicks and draws the button in the look its flags call for. onMouseEnter
 * and onMouseLeave keep hovered, onMouseDown sets pressed, and onMouseUp decides on the click from
 * pressed and the pointer's place. render reads the same flags through faceColor and hands the
 * content to renderIcon or renderCaption. Changes to what is drawn go through changeMarkingDirty;
 * a plain assignment would not mark the button for redrawing.
 */
#include "UIButton.h"

#include "Ildermoor/UI/UIChange.h"
#include "Ildermoor/UI/UIMenu.h"
#include "Ildermoor/UI/UIPalette.h"
#include "Ildermoor/UI/UISounds.h"

#include "Ildermoor/Rendering/GL/Rendering.h"
#include "Ildermoor/Rendering/GL/RequireRendering.h"
#include "Ildermoor/Rendering/Text/TextAlignment.h"
#include "Utilities/Rect.h"

#include <algorithm>
#include <cmath>
#include <iostream>

namespace
{

const char* const buttonFontName = "Xolonium";
constexpr float buttonPreferredHeight = 35.0f;
constexpr int leftMouseButton = 1;
// A pressed face moves its caption or icon one pixel left and down.
const glm::vec2 buttonPressShift(-1.0f, 1.0f);

} // namespace

UIButton::UIButton(const std::string& caption, const Rect& rect) : UIButton(caption, rect.lower, rect.upper)
{
}

UIButton::UIButton(const std::string& caption, const glm::vec2& lower, const glm::vec2& upper)
    : UIElement(lower, upper), caption(caption)
{
}

UIButton::UIButton(const std::string& caption, const Rect& rect, Callback callback)
    : UIElement(rect.lower, rect.upper), callback(std::move(callback)), caption(caption)
{
}

// Two strings before the rectangle select this form: the first one names the icon's texture and is
// not shown as text.
UIButton::UIButton(const std::string& icon, const std::string& tooltip, const Rect& rect, Callback callback)
    : UIElement(rect.lower, rect.upper), callback(std::move(callback)), icon(icon)
{
    if (!tooltip.empty())
        setTooltip(tooltip);
}

void UIButton::onPressed()
{
    std::cout << "virtual void UIButton::onPressed()"
              << " is not overridden" << std::endl;
}

glm::vec2 UIButton::getPreferredSize(const Rect& cell) const
{
    return glm::vec2(cell.upper.x - cell.lower.x, buttonPreferredHeight);
}

bool UIButton::onMouseEnter()
{
    if (!enabled)
        return false;
    changeMarkingDirty(*this, hovered, true);
    ui::playHoverSound();
    return true;
}

bool UIButton::onMouseLeave()
{
    if (!enabled)
        return false;
    changeMarkingDirty(*this, hovered, false);
    return true;
}

bool UIButton::onMouseDown(int button)
{
    if (!enabled || !isMouseOver())
        return false;
    if (button != leftMouseButton)
        return true;
    ui::playClickSound();
    changeMarkingDirty(*this, pressed, true);
    return true;
}

void UIButton::onMouseUp(int)
{
    if (!enabled)
        return;
    // Read before pressed is cleared below, or no release would ever count. A press that is
    // dragged off the button and released elsewhere ends here without a click.
    const bool clicked = pressed && isMouseOver();
    // Cleared before the click: a callback may close or delete the button.
    changeMarkingDirty(*this, pressed, false);
    if (!clicked)
        return;
    // The callback replaces the hook: while one is set, an onPressed override is not called.
    if (callback)
        callback(this);
    else
        onPressed();
}

Color UIButton::faceColor() const
{
    if (!enabled)
        return ui::buttonDisabledColor();
    // Both flags are needed: while a held button's pointer is outside, the normal face returns,
    // and re-entering shows the pressed face again.
    if (hovered && pressed)
        return ui::buttonPressedColor();
    return hovered ? ui::buttonHoverColor() : ui::buttonColor();
}

void UIButton::render(UIMenu& menu)
{
    if (hidden)
        return;
    menu.fillRect(lower, upper, faceColor(), layer);
    menu.drawFrame(lower, upper, enabled ? ui::borderColor() : Color(0.6f, 0.6f, 0.6f), layer);
    if (!icon.empty())
        renderIcon(menu);
    else if (!caption.empty())
        renderCaption(menu);
}

void UIButton::renderCaption(UIMenu& menu) const
{
    // Only the lower corner shifts; upper stays, so the text's area gains a pixel on the left and
    // loses one at the top.
    const glm::vec2 textLower = hovered && pressed ? lower + buttonPressShift : lower;
    menu.setFont(buttonFontName, fontSize, bold, false);
    menu.drawTextWithShadow(caption, textLower, upper, TextAlignment::Center | TextAlignment::WordWrap,
                            enabled ? ui::textColor() : ui::disabledTextColor(), layer);
}

void UIButton::renderIcon(UIMenu& menu) const
{
    const glm::vec2 size = upper - lower;
    // The shorter side makes the square: a 100 x 40 button at (0, 0) has its centre at (50, 20)
    // and the icon from (30, 0) to (70, 40).
    const float side = std::min(size.x, size.y);
    const glm::vec2 center = lower + size * 0.5f;
    glm::vec2 squareLower = center - glm::vec2(side * 0.5f);
    glm::vec2 squareUpper = center + glm::vec2(side * 0.5f);
    if (hovered && pressed)
    {
        squareLower += buttonPressShift;
        squareUpper += buttonPressShift;
    }
    const Texture* texture = requireRendering("UIButton::render").getTexture(icon);
    // Flooring puts the corners on whole pixels. At 100 x 35 the square runs from 32.5 to 67.5
    // across and becomes 32 to 67, still 35 wide.
    menu.drawHighlightedPicture(glm::floor(squareLower), glm::floor(squareUpper),
                                enabled ? color : Color(0.3f, 0.3f, 0.3f), texture, layer);
}

void UIButton::setColor(const Color& value)
{
    changeMarkingDirty(*this, color, value);
}

void UIButton::setEnabled(bool value)
{
    changeMarkingDirty(*this, enabled, value);
}

void UIButton::setFontSize(int value)
{
    changeMarkingDirty(*this, fontSize, value);
}

void UIButton::setBold(bool value)
{
    changeMarkingDirty(*this, bold, value);
}

void UIButton::setCaption(const std::string& value)
{
    changeMarkingDirty(*this, caption, value);
}

void UIButton::setIcon(const std::string& value)
{
    changeMarkingDirty(*this, icon, value);
}
