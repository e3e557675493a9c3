/*
 * Paints a filled rectangle and its outline in two colours that are taken from the palette at
 * construction and replaced through the setters.
 */
#include "UIFrame.h"

#include "Ildermoor/UI/UIMenu.h"
#include "Ildermoor/UI/UIPalette.h"

#include "Utilities/Rect.h"

UIFrame::UIFrame(const Rect& rect) : UIFrame(rect.lower, rect.upper)
{
}

UIFrame::UIFrame(const glm::vec2& lower, const glm::vec2& upper)
    : UIElement(lower, upper), frameColor(ui::borderColor()), backgroundColor(ui::panelColor())
{
}

void UIFrame::renderOverlay()
{
}

glm::vec2 UIFrame::getPreferredSize(const Rect& cell) const
{
    return cell.upper - cell.lower;
}

void UIFrame::render(UIMenu& menu)
{
    if (hidden)
        return;
    // Both calls use the same layer, so the outline comes second to lie over the fill.
    menu.fillRect(lower, upper, backgroundColor, layer);
    menu.drawFrame(lower, upper, frameColor, layer);
}

void UIFrame::setFrameColor(const Color& color)
{
    frameColor = color;
    dirty = true;
}

void UIFrame::setBackgroundColor(const Color& color)
{
    backgroundColor = color;
    dirty = true;
}
