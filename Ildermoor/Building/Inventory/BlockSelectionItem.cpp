/*
 * Turns a list entry into a choice for the block brush. The tooltip is put together once in the
 * constructor, while the building state and the icon are looked up at each call.
 */
#include "BlockSelectionItem.h"

#include "BlockDescriptions.h"
#include "BuildingInventory.h"
#include "Ildermoor/Building/CurrentBuildingState.h"
#include "Ildermoor/Building/PlayerBuildingState.h"

#include "Plans/BlockType.h"

BlockSelectionItem::BlockSelectionItem(Session* session, BuildingInventory* inventory, int blockIndex,
                                       const Material& material)
    : session(session), inventory(inventory), blockIndex(blockIndex), material(material)
{
    UITooltipLine name;
    name.text = material.getName() + " " + getBlockType(blockIndex).name;
    tooltipLines.push_back(name);
    const std::string description = getBlockDescription(blockIndex);
    if (!description.empty())
    {
        UITooltipLine details;
        details.text = "\n" + description;
        tooltipLines.push_back(details);
    }
}

void BlockSelectionItem::onSelected()
{
    // Looked up at each selection, since the player may have left building mode after the entry
    // was made; the click then does nothing.
    PlayerBuildingState* state = currentBuildingState(session);
    if (state == nullptr)
        return;
    state->selectBlockBrush();
    state->setBlockType(blockIndex);
    state->setBlockMaterial(material);
}

UISelectionItem* BlockSelectionItem::clone() const
{
    // The constructor builds the tooltip again, so its lines need no copying here.
    return new BlockSelectionItem(session, inventory, blockIndex, material);
}

Texture* BlockSelectionItem::getTexture() const
{
    // The key throws for a block index or material tier outside 0 to 0xffff.
    return inventory != nullptr ? inventory->getBlockIcon(BuildingInventory::getBlockIconKey(blockIndex, material))
                                : nullptr;
}
