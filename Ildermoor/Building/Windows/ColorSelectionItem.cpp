/*
 * Turns the choice of a colour into three steps, picture, state and brush, and supplies the
 * tooltip and icon the grid shows. Without a building state the choice has no effect.
 */
#include "ColorSelectionItem.h"

#include "BuildingColorsWindow.h"
#include "BuildingHud.h"
#include "BuildingUtilities.h"
#include "CurrentColorPicture.h"
#include "Ildermoor/Building/CurrentBuildingState.h"
#include "Ildermoor/Building/PlayerBuildingState.h"
#include "Ildermoor/Session/Hud/Hud.h"
#include "Ildermoor/Session/Session.h"
#include "Plans/NamedColors.h"

ColorSelectionItem::ColorSelectionItem(Session* session, BuildingColorsWindow* window, const Color& color)
    : session(session), window(window), color(color)
{
}

ColorSelectionItem::~ColorSelectionItem() = default;

void ColorSelectionItem::onSelected()
{
    PlayerBuildingState* building = currentBuildingState(session);
    if (building == nullptr)
        return;
    session->getHud()->getBuildingHud()->getUtilities()->getCurrentColorPicture()->setCurrentColor(color);
    building->setColor(color);
    building->selectColorBrush();
}

// The tooltip line goes to the copy alone. Since the copy comes from the constructor, which adds
// no line, cloning a clone still gives one line and not two.
UISelectionItem* ColorSelectionItem::clone() const
{
    auto* copy = new ColorSelectionItem(session, window, color);
    UITooltipLine line;
    // Opaque black is not Color(0u), because its alpha differs, so it is looked up by name.
    line.text = color == Color(0u) ? "No color" : gut::getColorName(color);
    copy->tooltipLines.push_back(line);
    return copy;
}

Texture* ColorSelectionItem::getTexture() const
{
    return window != nullptr ? window->getColorTexture(color) : nullptr;
}
