/*
 * Turns the choice of a slot into the choice of the linked entry, or into the selection brush when
 * there is no link.
 */
#include "LinkedInventoryItem.h"

#include "Ildermoor/Building/CurrentBuildingState.h"
#include "Ildermoor/Building/PlayerBuildingState.h"

LinkedInventoryItem::LinkedInventoryItem(Session* session, BuildingInventory* inventory, UIElement* bar,
                                         UISelection* list, const glm::ivec2& cell)
    : UILinkedSelectionItem(bar, list, cell), session(session), inventory(inventory)
{
}

// Links to an entry instead of a cell, so that clone() can pass on whatever getLinkedItem()
// returns, null included.
LinkedInventoryItem::LinkedInventoryItem(Session* session, BuildingInventory* inventory, UIElement* bar,
                                         UISelection* list, UISelectionItem* item)
    : UILinkedSelectionItem(bar, list, item), session(session), inventory(inventory)
{
}

void LinkedInventoryItem::onSelected()
{
    if (getLinkedItem() != nullptr)
    {
        UILinkedSelectionItem::onSelected();
        return;
    }
    // A null state, as outside building mode, leaves the brushes alone.
    if (PlayerBuildingState* state = currentBuildingState(session))
        state->selectSelectionBrush();
}

UISelectionItem* LinkedInventoryItem::clone() const
{
    return new LinkedInventoryItem(session, inventory, getOwner(), getLinkedSelection(), getLinkedItem());
}
