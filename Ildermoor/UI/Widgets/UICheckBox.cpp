/*
 * Keeps an on/off state, reports it and draws the box with its caption. Both a press and the
 * setters go through storeState, which handles redrawing, while notifyToggled does the reporting;
 * setCheckedQuietly leaves out the second step. getBoxRect places the box for render, which gives
 * the caption the remaining width.
 */
#include "UICheckBox.h"

#include "Ildermoor/UI/UIChange.h"
#include "Ildermoor/UI/UIMenu.h"
#include "Ildermoor/UI/UIPalette.h"
#include "Ildermoor/UI/UISounds.h"

#include "Ildermoor/Rendering/Text/TextAlignment.h"
#include "Utilities/Rect.h"

#include <utility>

namespace
{

const char* const checkBoxFontName = "Xolonium";
constexpr float checkBoxPreferredHeight = 20.0f;
constexpr float checkBoxSide = 20.0f;
// The mark of a box that is on: inset by 4 on every side, 12 x 12.
constexpr float checkMarkInset = 4.0f;
// With the box on the left, the caption starts this far from the left edge.
constexpr float captionIndentBesideBox = 30.0f;

} // namespace

UICheckBox::UICheckBox(const std::string& caption, const glm::vec2& lower, const glm::vec2& upper)
    : UIElement(lower, upper), caption(caption)
{
}

UICheckBox::UICheckBox(const std::string& caption, const Rect& rect, Callback callback)
    : UIElement(rect.lower, rect.upper), callback(std::move(callback)), caption(caption)
{
}

void UICheckBox::onToggled(bool)
{
}

glm::vec2 UICheckBox::getPreferredSize(const Rect& cell) const
{
    return glm::vec2(cell.upper.x - cell.lower.x, checkBoxPreferredHeight);
}

Rect UICheckBox::getBoxRect() const
{
    // For an element from (0, 0) to (200, 20) the box runs from (180, 0) to (200, 20) on the
    // right, or from (0, 0) to (20, 20) on the left.
    const glm::vec2 boxLower = boxOnRight ? glm::vec2(upper.x - checkBoxSide, lower.y) : lower;
    Rect box;
    box.setBounds(boxLower, boxLower + glm::vec2(checkBoxSide));
    return box;
}

void UICheckBox::storeState(bool value)
{
    if (state == value)
        return;
    state = value;
    if (!hidden)
        dirty = true;
}

void UICheckBox::notifyToggled()
{
    // A set callback takes the place of onToggled, so a subclass that relies on the hook must
    // leave the callback empty.
    if (callback)
        callback(*this, state);
    else
        onToggled(state);
}

void UICheckBox::setChecked(bool value)
{
    // Stored first, so isChecked already gives the new state inside the handler. A handler that
    // sets its own box should use setCheckedQuietly: setChecked reports even without a change and
    // would call the handler again without end.
    storeState(value);
    notifyToggled();
}

void UICheckBox::setCheckedQuietly(bool value)
{
    storeState(value);
}

bool UICheckBox::onMouseDown(int)
{
    if (!isMouseOver())
        return false;
    storeState(!state);
    notifyToggled();
    ui::playCheckBoxSound();
    return true;
}

bool UICheckBox::onMouseEnter()
{
    // Unlike the setters, entering and leaving mark the element dirty without comparing the old
    // flag.
    hovered = true;
    dirty = true;
    ui::playHoverSound();
    return true;
}

bool UICheckBox::onMouseLeave()
{
    hovered = false;
    dirty = true;
    return true;
}

void UICheckBox::render(UIMenu& menu)
{
    if (hidden)
        return;
    const Rect box = getBoxRect();
    menu.fillRect(box.lower, box.upper, hovered ? ui::buttonHoverColor() : ui::panelColor(), layer);
    menu.drawFrame(box.lower, box.upper, ui::borderColor(), layer);
    if (state)
        menu.fillRect(box.lower + glm::vec2(checkMarkInset), box.upper - glm::vec2(checkMarkInset),
                      ui::checkMarkColor(), layer);

    // In an element from (0, 0) to (200, 20) the caption gets x from 0 to 180 with the box on the
    // right. With the box on the left it gets 30 to 200, which leaves a gap of 10 after the box.
    const glm::vec2 captionLower = boxOnRight ? lower : glm::vec2(lower.x + captionIndentBesideBox, lower.y);
    const glm::vec2 captionUpper = boxOnRight ? glm::vec2(upper.x - checkBoxSide, upper.y) : upper;
    menu.setFont(checkBoxFontName, fontSize, bold, italic);
    menu.drawText(caption, captionLower, captionUpper,
                  TextAlignment::Left | TextAlignment::Center | TextAlignment::WordWrap, ui::textColor(), layer);
}

void UICheckBox::setCaption(const std::string& value)
{
    changeMarkingDirty(*this, caption, value);
}

void UICheckBox::setFontSize(int value)
{
    changeMarkingDirty(*this, fontSize, value);
}

void UICheckBox::setBold(bool value)
{
    changeMarkingDirty(*this, bold, value);
}

void UICheckBox::setItalic(bool value)
{
    changeMarkingDirty(*this, italic, value);
}

void UICheckBox::setBoxOnRight(bool value)
{
    changeMarkingDirty(*this, boxOnRight, value);
}

void UICheckBox::setCallback(Callback value)
{
    callback = std::move(value);
}
