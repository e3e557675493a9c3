// An entry of the building inventory's block list: one block type in one
// material. Choosing it selects the block brush with that type and
// material; its picture is the inventory's icon of the pair.
//
// Tooltip, fixed at construction: one line "<material> <type name>", then,
// when the type has a description, a second line of "\n" and the
// description. Threads: the main thread only.
#pragma once

#include "Ildermoor/UI/UISelectionItem.h"
#include "Plans/Material.h"

class BuildingInventory;
class Session;

class BlockSelectionItem : public UISelectionItem
{
public:
    // Neither pointer is owned.
    BlockSelectionItem(Session* session, BuildingInventory* inventory, int blockIndex, const Material& material);

    // In building mode: the block brush, then its type and its material.
    void onSelected() override;
    UISelectionItem* clone() const override;
    // The inventory's icon of the pair; null (no picture) when it has none.
    Texture* getTexture() const override;

    int getBlockIndex() const { return blockIndex; }
    const Material& getMaterial() const { return material; }

private:
    Session* session;
    BuildingInventory* inventory;
    int blockIndex;
    Material material;
};
