/*
 * Builds colour entries whose copies, not the originals, are given the tooltip line.
 */
#include "ColorSelectionItem.h"

#include "Plans/NamedColors.h"

ColorSelectionItem::ColorSelectionItem(Session* session, BuildingColorsWindow* window, const Color& color)
    : session(session), window(window), color(color)
{
}

UISelectionItem* ColorSelectionItem::clone() const
{
    // Constructed anew and not copied, so cloning a clone does not pile up tooltip lines.
    auto* copy = new ColorSelectionItem(session, window, color);
    UITooltipLine line;
    line.text = color == Color(0u) ? "No color" : gut::getColorName(color);
    copy->tooltipLines.push_back(line);
    return copy;
}
