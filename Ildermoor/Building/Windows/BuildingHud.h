// The container of every element of the HUD that belongs to building mode:
// it builds them, shows them only while the player edits a craft, and
// handles the keys that open the building windows.
//
// Its parts, in the order they are made: the saved ships window, the
// building tools (utilities), the shapes window, the statistics panel, the
// colours window, the building inventory and the hotkey help. The shapes
// and colours windows start hidden.
//
// Every frame update shows the HUD and updates its children only while the
// session's player is in building mode with a craft whose plan has blocks;
// otherwise it hides itself (and so takes no events) and updates nothing.
//
// Keys that no child took: while no Ctrl, Shift or Alt is held, the keys of
// "Show Shapes" (149), "Show Colors" (150), "Show Inventory" (151) and F1
// show their window on key down (the first match is handled) and hide it on
// release (all four tested); so Ctrl+C and Ctrl+V stay the building
// state's. Escape, with or without modifiers, hides the colours window if it
// is visible, else the shapes window if it is; otherwise it is not handled.
//
// Like the HUD's placeholders (Ildermoor/Session/Hud/HudPlaceholder.h) it
// records the updates and resets that reach it.
//
// Threads: the main thread only.
#pragma once

#include "BuildingUtilities.h"
#include "Ildermoor/Building/Inventory/BuildingInventory.h"
#include "Ildermoor/Building/Statistics/BuildingStats.h"
#include "Ildermoor/Session/Hud/HudPlaceholder.h"
#include "Ildermoor/UI/UIContainer.h"
#include "SavedShipsWindow.h"

#include <memory>

class BuildingColorsWindow;
class BuildingControls;
class BuildingShapesWindow;
class Session;
class UIMenu;

class BuildingHud final : public UIContainer
{
public:
    // The menu is the one the building windows report through (the HUD).
    BuildingHud(UIMenu* menu, Session* session);

    void update() override;
    // Draws nothing of its own.
    void render(UIMenu&) override {}

    void reset() override
    {
        UIContainer::reset();
        ++record.resets;
    }

    UIMenu* getMenu() const { return menu; }
    Session* getSession() const { return session; }
    const HudElementRecord& getRecord() const { return record; }

    SavedShipsWindow* getSavedShipsWindow() const { return savedShipsWindow; }
    BuildingUtilities* getUtilities() const { return utilities; }
    BuildingShapesWindow* getShapesWindow() const { return shapesWindow; }
    BuildingStats* getStats() const { return stats; }
    BuildingColorsWindow* getColorsWindow() const { return colorsWindow; }
    BuildingInventory* getInventory() const { return inventory; }
    BuildingControls* getControls() const { return controls; }

protected:
    bool onKeyDown(int key) override;
    void onKeyUp(int key) override;

private:
    bool isBuilding() const;
    static bool isModifierHeld();
    static bool isShapesKey(int key);
    static bool isColorsKey(int key);
    static bool isInventoryKey(int key);

    // Neither is owned.
    UIMenu* menu;
    Session* session;
    HudElementRecord record;
    // Owned through the child list.
    SavedShipsWindow* savedShipsWindow = nullptr;
    BuildingUtilities* utilities = nullptr;
    BuildingShapesWindow* shapesWindow = nullptr;
    BuildingStats* stats = nullptr;
    BuildingColorsWindow* colorsWindow = nullptr;
    BuildingInventory* inventory = nullptr;
    BuildingControls* controls = nullptr;
};
