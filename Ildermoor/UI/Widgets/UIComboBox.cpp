/*
 * Keeps a drop-down list either closed or open and lets a press move it between the two. Each
 * update works out from the mouse position whether the box is hovered and which row lies under the
 * mouse; a press while the list is open takes that stored row, and render paints from the same
 * fields. An open box holds its menu's priority, so closing the list also gives the priority back.
 * Hit test and drawing place a row by the same formula, upper.y + row * rowHeight, and must change
 * together.
 */
#include "UIComboBox.h"

#include "Ildermoor/UI/UIChange.h"
#include "Ildermoor/UI/UIMenu.h"
#include "Ildermoor/UI/UIPalette.h"
#include "Ildermoor/UI/UISounds.h"

#include "Ildermoor/Rendering/Text/TextAlignment.h"
#include "Utilities/Rect.h"

#include <algorithm>
#include <cstddef>
#include <utility>

namespace
{

const char* const comboBoxFontName = "Xolonium";
constexpr int comboBoxFontSize = 13;
constexpr float comboBoxPreferredHeight = 25.0f;
// The selected text's inset from the box's top-left corner, and an entry's in its row.
constexpr float selectedTextInset = 5.0f;
constexpr float entryTextInset = 3.0f;
// The arrow: half its width and half its height.
constexpr float arrowHalfWidth = 6.0f;
constexpr float arrowHalfHeight = 3.0f;

} // namespace

UIComboBox::UIComboBox(UIMenu* menu, const Rect& rect) : UIComboBox(menu, rect.lower, rect.upper)
{
}

UIComboBox::UIComboBox(UIMenu* menu, const glm::vec2& lower, const glm::vec2& upper)
    : UIElement(lower, upper), owningMenu(menu)
{
}

// Reports nothing. The hovered row goes too, since a press on a list left open would otherwise
// select a row that no longer exists.
void UIComboBox::clear()
{
    entries.clear();
    selected = -1;
    hoveredRow = -1;
    dirty = true;
}

void UIComboBox::notifySelectionChanged()
{
    if (callback)
        callback(*this, selected);
    else
        onSelectionChanged(selected);
}

std::string UIComboBox::getEntry(int index) const
{
    // A negative index becomes a huge one and fails the range check as well.
    return entries.at(size_t(index));
}

std::string UIComboBox::getSelectedEntry() const
{
    if (selected < 0 || selected >= int(entries.size()))
        return std::string();
    return entries[size_t(selected)];
}

int UIComboBox::getSelectedIndex() const
{
    return selected;
}

void UIComboBox::setEnabled(bool value)
{
    // The new value is already stored when enabled is tested here, so the list closes only on a
    // switch from enabled to disabled.
    if (changeMarkingDirty(*this, enabled, value) && !enabled)
        closeListQuietly();
}

void UIComboBox::onHide()
{
    UIElement::onHide();
    closeListQuietly();
}

void UIComboBox::closeListQuietly()
{
    if (!open)
        return;
    // Cleared before the priority goes back, so a call that comes in again through onPriorityLost
    // finds the list closed and returns at once.
    open = false;
    dirty = true;
    givePriorityBack();
}

void UIComboBox::onPriorityLost()
{
    closeListQuietly();
}

void UIComboBox::addEntry(const std::string& text)
{
    entries.push_back(text);
    // Only the size counts: after clear, or after an index was set on the empty list, the next
    // entry still makes the selection 0.
    if (entries.size() == 1)
        selected = 0;
    dirty = true;
}

void UIComboBox::setSelectedIndex(int index)
{
    // The index is stored before the report, so a callback that asks getSelectedIndex gets the new
    // value.
    if (changeMarkingDirty(*this, selected, index))
        notifySelectionChanged();
}

void UIComboBox::setSelectedIndexQuietly(int index)
{
    changeMarkingDirty(*this, selected, index);
}

void UIComboBox::setCallback(Callback value)
{
    callback = std::move(value);
}

void UIComboBox::onSelectionChanged(int)
{
}

glm::vec2 UIComboBox::getPreferredSize(const Rect& cell) const
{
    return glm::vec2(cell.upper.x - cell.lower.x, comboBoxPreferredHeight);
}

bool UIComboBox::isMouseOverBox() const
{
    return UIElement::isMouseOver();
}

float UIComboBox::listBottom() const
{
    // With rowHeight 20 and upper.y 100, three entries end at 160 and an empty list at 120.
    return upper.y + float(std::max(int(entries.size()), 1) * rowHeight);
}

bool UIComboBox::isMouseOver() const
{
    if (isMouseOverBox())
        return true;
    return open && lower.x < mousePosition.x && mousePosition.x < upper.x && upper.y < mousePosition.y &&
           mousePosition.y < listBottom();
}

bool UIComboBox::onMouseDown(int)
{
    if (!enabled)
        return isMouseOver();
    if (!open)
    {
        if (!isMouseOverBox())
            return false;
        openList();
        return true;
    }
    // The row comes from the last update, not from this press; -1, as when the mouse was outside
    // the list, keeps the old selection.
    if (hoveredRow != -1)
        selected = hoveredRow;
    givePriorityBack();
    open = false;
    dirty = true;
    // Taken before the report: a callback may delete the box.
    const bool overBox = isMouseOverBox();
    notifySelectionChanged();
    return overBox;
}

void UIComboBox::openList()
{
    // Taking the priority can throw; because it comes first, the box then stays closed.
    if (owningMenu != nullptr)
        owningMenu->setPriorityElement(this);
    open = true;
    dirty = true;
}

void UIComboBox::update()
{
    UIElement::update();
    updateHover();
    updateHoveredRow();
}

void UIComboBox::updateHover()
{
    const bool over = isMouseOver();
    if (changeMarkingDirty(*this, hovered, over) && over)
        ui::playHoverSound();
}

int UIComboBox::rowUnderMouse() const
{
    if (!open || entries.empty() || !(lower.x < mousePosition.x && mousePosition.x <= upper.x))
        return -1;
    for (int row = 0; row < int(entries.size()); ++row)
    {
        const float rowTop = upper.y + float(row * rowHeight);
        // The top edge is left out and the bottom edge counts, so neighbouring rows never both
        // match: with upper.y 100, a mouse at 120 is on row 0 and at 121 on row 1.
        if (rowTop < mousePosition.y && mousePosition.y <= rowTop + float(rowHeight))
            return row;
    }
    return -1;
}

void UIComboBox::updateHoveredRow()
{
    if (changeMarkingDirty(*this, hoveredRow, rowUnderMouse()))
        ui::playHoverSound();
}

void UIComboBox::render(UIMenu& menu)
{
    if (hidden)
        return;
    menu.setFont(comboBoxFontName, comboBoxFontSize, false, false);
    menu.fillRect(lower, upper, !open && hovered ? ui::comboBoxHoverColor() : ui::panelColor(), layer);
    menu.drawFrame(lower, upper, ui::borderColor(), layer);
    menu.drawText(getSelectedEntry(), lower + glm::vec2(selectedTextInset), upper,
                  TextAlignment::Top | TextAlignment::Left, enabled ? ui::textColor() : Color(0.3f, 0.3f, 0.3f), layer);
    renderArrow(menu);
    if (open)
        renderList(menu);
}

void UIComboBox::renderArrow(UIMenu& menu) const
{
    // The arrow sits in a square at the right end, as wide as the box is high: for a box from (0,
    // 0) to (200, 25) the centre is (187.5, 12.5) and the tip lies 3 below it.
    const float side = upper.y - lower.y;
    const glm::vec2 center(upper.x - side / 2.0f, lower.y + side / 2.0f);
    const glm::vec2 left = center + glm::vec2(-arrowHalfWidth, -arrowHalfHeight);
    const glm::vec2 right = center + glm::vec2(arrowHalfWidth, -arrowHalfHeight);
    const glm::vec2 tip = center + glm::vec2(0.0f, arrowHalfHeight);
    menu.fillTriangle(left, right, tip, ui::buttonColor(), layer);
    menu.drawLine(left, right, ui::borderColor(), layer);
    menu.drawLine(right, tip, ui::borderColor(), layer);
    menu.drawLine(tip, left, ui::borderColor(), layer);
}

void UIComboBox::renderList(UIMenu& menu) const
{
    const int listLayer = layer + 1;
    const glm::vec2 listLower(lower.x, upper.y);
    const glm::vec2 listUpper(upper.x, listBottom());
    menu.fillRect(listLower, listUpper, ui::panelColor(), listLayer);
    menu.drawFrame(listLower, listUpper, ui::borderColor(), listLayer);
    for (int row = 0; row < int(entries.size()); ++row)
    {
        const float rowTop = upper.y + float(row * rowHeight);
        // The row that is both hovered and selected is tested first, as either single test would
        // also match it.
        Color background(0xff000000u);
        if (row == hoveredRow && row == selected)
            background = ui::buttonHoverColor();
        else if (row == selected)
            background = ui::buttonColor();
        else if (row == hoveredRow)
            background = ui::comboBoxHoverColor();
        menu.fillRect(glm::vec2(lower.x, rowTop), glm::vec2(upper.x - 1.0f, rowTop + float(rowHeight)), background,
                      listLayer);
        menu.drawText(entries[size_t(row)], glm::vec2(lower.x + entryTextInset, rowTop + entryTextInset),
                      glm::vec2(upper.x, rowTop + entryTextInset + float(rowHeight)),
                      TextAlignment::Top | TextAlignment::Left, ui::textColor(), listLayer);
    }
}
