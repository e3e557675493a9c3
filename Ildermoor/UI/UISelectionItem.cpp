/*
 * Gives a grid item its default behaviour, so that a subclass overrides just the hooks it needs,
 * with clone the one it must supply. The tooltip is built afresh on each call from the virtual
 * getTooltipLines, so overriding that changes the text without touching the drawing.
 */
#include "UISelectionItem.h"

#include "UITooltip.h"

UISelectionItem::~UISelectionItem() = default;

void UISelectionItem::update()
{
}

void UISelectionItem::renderOverlay()
{
}

void UISelectionItem::renderTooltip(int x, int y)
{
    const std::vector<UITooltipLine>& lines = getTooltipLines();
    // UITooltip::drawAt puts up its box even without pieces, so an empty tooltip has to stop here.
    if (lines.empty())
        return;
    UITooltip tooltip;
    for (const UITooltipLine& line : lines)
        tooltip.addLine(line);
    tooltip.drawAtMouse(x, y);
}

void UISelectionItem::render(UIMenu&, const glm::vec2&, const glm::vec2&)
{
}

void UISelectionItem::onInserted()
{
}

void UISelectionItem::onSelected()
{
}

void UISelectionItem::onDeselected()
{
}

bool UISelectionItem::onMouseDown(int)
{
    return false;
}

void UISelectionItem::onItemDropped(UISelection*, UISelection*, const glm::ivec2&)
{
}

void UISelectionItem::onDropped(UISelection*, UISelection*, const glm::ivec2&)
{
}

Texture* UISelectionItem::getTexture() const
{
    return nullptr;
}

const std::vector<UITooltipLine>& UISelectionItem::getTooltipLines() const
{
    return tooltipLines;
}

Color UISelectionItem::getColor() const
{
    return Color(0u);
}
