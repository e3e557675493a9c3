// The container of every element of the HUD that belongs to building mode:
// the building windows, shown only while the player edits a craft.
//
// For now a placeholder whose children are the statistics panel and the
// building inventory; like the HUD's other placeholders
// (Ildermoor/Session/HudPlaceholder.h) it records the updates and resets
// that reach it. It shows itself (and so the panel)
// only while the session's player edits a craft that has blocks, and hides
// itself otherwise, starting hidden. It holds the building windows that exist
// so far only as recording placeholders (tools, saved ships),
// reached through their getters.
//
// Threads: the main thread only.
#pragma once

#include "BuildingInventory.h"
#include "BuildingStats.h"
#include "BuildingUtilities.h"
#include "Ildermoor/Session/HudPlaceholder.h"
#include "Ildermoor/UI/UIContainer.h"
#include "SavedShipsWindow.h"

#include <memory>

class Session;
class UIMenu;

class BuildingHud final : public UIContainer
{
public:
    // The menu is the one the building windows will report through (the HUD).
    BuildingHud(UIMenu* menu, Session* session);

    void update() override;

    void reset() override
    {
        UIContainer::reset();
        ++record.resets;
    }

    UIMenu* getMenu() const { return menu; }
    Session* getSession() const { return session; }
    const HudElementRecord& getRecord() const { return record; }

    SavedShipsWindow* getSavedShipsWindow() const { return savedShipsWindow.get(); }
    BuildingUtilities* getUtilities() const { return utilities.get(); }
    BuildingStats* getStats() const { return stats; }
    BuildingInventory* getInventory() const { return inventory; }

private:
    bool isBuilding() const;

    // Neither is owned.
    UIMenu* menu;
    Session* session;
    HudElementRecord record;
    std::unique_ptr<SavedShipsWindow> savedShipsWindow = std::make_unique<SavedShipsWindow>();
    std::unique_ptr<BuildingUtilities> utilities = std::make_unique<BuildingUtilities>();
    // Owned through the child list.
    BuildingStats* stats = nullptr;
    BuildingInventory* inventory = nullptr;
};
