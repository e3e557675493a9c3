// The container of every element of the HUD that belongs to building mode:
// the building windows, shown only while the player edits a craft.
//
// For now a placeholder without children that draws nothing; like the HUD's
// other placeholders (Ildermoor/Session/HudPlaceholder.h) it records the
// updates and resets that reach it.
//
// Threads: the main thread only.
#pragma once

#include "Ildermoor/Session/HudPlaceholder.h"
#include "Ildermoor/UI/UIContainer.h"

class Session;
class UIMenu;

class BuildingHud final : public UIContainer
{
public:
    // The menu is the one the building windows will report through (the HUD).
    BuildingHud(UIMenu* menu, Session* session) : menu(menu), session(session) {}

    void update() override
    {
        UIContainer::update();
        record.noteUpdate();
    }

    void reset() override
    {
        UIContainer::reset();
        ++record.resets;
    }

    UIMenu* getMenu() const { return menu; }
    Session* getSession() const { return session; }
    const HudElementRecord& getRecord() const { return record; }

private:
    // Neither is owned.
    UIMenu* menu;
    Session* session;
    HudElementRecord record;
};
