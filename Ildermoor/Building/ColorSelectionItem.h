// One colour of the building colour window in a selection grid. Its clone
// carries the tooltip: one plain white line, "No color" for the colour 0
// (all four bytes 0), else the colour's name from the named-colour table,
// empty for a colour without a name. Its icon and what selecting it does
// belong to the colour window.
//
// Threads: the main thread only.
#pragma once

#include "Ildermoor/UI/UISelectionItem.h"
#include "Utilities/Color.h"

class BuildingColorsWindow;
class Session;

class ColorSelectionItem : public UISelectionItem
{
public:
    // Neither the session nor the window is owned; both may be null.
    ColorSelectionItem(Session* session, BuildingColorsWindow* window, const Color& color);

    // The same session, window and colour, with the tooltip line.
    UISelectionItem* clone() const override;

    Session* session;
    // The window that makes the colour icons.
    BuildingColorsWindow* window;
    Color color;
};
