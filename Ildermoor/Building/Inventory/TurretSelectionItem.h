// An entry of the building inventory's turret list: one position of the
// player's inventory that holds a turret or a turret template. Choosing it
// selects the turret brush with that position; its picture is the
// inventory's icon of the position (the turret with its stack count).
//
// The tooltip is the script-made one of the item, made at construction and
// drawn beside the mouse. An item made for a position that holds nothing
// asks its list to delete it at the list's next update. The border follows
// the inventory's border mode: the colour of the weapons' material (1), of
// the item's rarity (2), or none (0, and always for an emptied position).
//
// Threads: the main thread only.
#pragma once

#include "BaseTurretSelectionItem.h"

#include "Ildermoor/UI/Tooltip.h"

class BuildingInventory;
class IInventoryItem;
class Session;

class TurretSelectionItem : public BaseTurretSelectionItem
{
public:
    // Neither pointer is owned.
    TurretSelectionItem(Session* session, BuildingInventory* inventory, int index);

    void renderTooltip(int x, int y) override;
    // In building mode: the turret brush, then the position.
    void onSelected() override;
    // A new item for the same position, which reads the inventory again.
    UISelectionItem* clone() const override;
    Texture* getTexture() const override;
    Color getColor() const override;

    int getIndex() const override { return index; }
    std::shared_ptr<TurretTemplate> getTurretTemplate() const override;
    const Tooltip& getTooltip() const { return tooltip; }

private:
    Session* session;
    BuildingInventory* inventory;
    int index;
    Tooltip tooltip;

    std::shared_ptr<IInventoryItem> findItem() const;
};
