// A slot of the quick selection bar: a link to an entry of the building
// inventory's block list. Choosing a linked slot chooses that entry (which
// configures its brush); choosing an empty slot, or one whose entry is
// gone, selects the selection brush. Threads: the main thread only.
#pragma once

#include "Ildermoor/UI/UILinkedSelectionItem.h"

class BuildingInventory;
class Session;

class LinkedInventoryItem : public UILinkedSelectionItem
{
public:
    // The bar is the owner; the slot links to the list's entry at the cell.
    // No pointer is owned.
    LinkedInventoryItem(Session* session, BuildingInventory* inventory, UIElement* bar, UISelection* list,
                        const glm::ivec2& cell);

    void onSelected() override;
    UISelectionItem* clone() const override;

private:
    Session* session;
    BuildingInventory* inventory;

    LinkedInventoryItem(Session* session, BuildingInventory* inventory, UIElement* bar, UISelection* list,
                        UISelectionItem* item);
};
