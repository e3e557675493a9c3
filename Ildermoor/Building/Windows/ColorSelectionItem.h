// One colour of the building colour window in a selection grid. Its clone
// carries the tooltip: one plain white line, "No color" for the colour 0
// (all four bytes 0), else the colour's name from the named-colour table,
// empty for a colour without a name. Its picture is the colour window's
// cached icon of the colour (the window owns it).
//
// Selecting it in building mode makes the colour current: the building
// tools window's colour picture takes it, then the building state (block
// and colour brush), then the colour brush becomes the active brush. In any
// other player state, or without a window, nothing happens.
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
    // The icon stays with the window, which keeps it for other items.
    ~ColorSelectionItem() override;

    void onSelected() override;
    // The same session, window and colour, with the tooltip line.
    UISelectionItem* clone() const override;
    // Null without a window.
    Texture* getTexture() const override;

    Session* session;
    // The window that makes the colour icons.
    BuildingColorsWindow* window;
    Color color;
};
