// The inventory window of building mode: blocks, turrets, templates and
// colours to build with.
//
// For now a placeholder under its final name that records what reaches it:
// the brushes it was told are active (brushSelected), the re-selections that
// building mode asks for when it begins, and the inventory positions added
// (addItem). It has no selected material. Its window is only a visibility
// flag, hidden at first, which the building HUD's key shows and hides.
//
// Threads: the main thread only.
#pragma once

#include "Plans/Material.h"

#include <optional>
#include <vector>

class Brush;

class BuildingInventory
{
public:
    // The active brush changed to this one.
    void brushSelected(Brush& brush) { selectedBrushes.push_back(&brush); }
    // Selects the selected cell again, so that its hooks run once more.
    void reselect() { ++reselections; }
    // The material chosen in the window; none yet.
    std::optional<Material> getSelectedMaterial() const { return std::nullopt; }
    // Lists the player's inventory item at the position.
    void addItem(int inventoryPosition) { addedItems.push_back(inventoryPosition); }

    // The inventory window, shown while the building HUD's key is held.
    void showWindow() { windowShown = true; }
    void hideWindow() { windowShown = false; }
    bool isWindowShown() const { return windowShown; }

    const std::vector<Brush*>& getSelectedBrushes() const { return selectedBrushes; }
    int getReselections() const { return reselections; }
    const std::vector<int>& getAddedItems() const { return addedItems; }

private:
    std::vector<Brush*> selectedBrushes;
    int reselections = 0;
    std::vector<int> addedItems;
    bool windowShown = false;
};
