/*
 * Stands for one position of the player's inventory rather than for an item. findItem() looks the
 * position up whenever the template or the border colour is asked for, so both follow what it
 * holds now. The tooltip stays as the constructor made it; after a change of the item a fresh one
 * comes only with a new entry, such as clone() makes.
 */
#include "TurretSelectionItem.h"

#include "BuildingInventory.h"
#include "Ildermoor/Building/CurrentBuildingState.h"
#include "Ildermoor/Building/PlayerBuildingState.h"

#include "Components/Weapons.h"
#include "Game/Inventory/Inventory.h"
#include "Game/TurretTemplate.h"
#include "Ildermoor/Session/InventoryItemDisplay.h"
#include "Ildermoor/Session/Player/ClientPlayer.h"
#include "Ildermoor/Session/Session.h"
#include "Plans/Material.h"

#include <glm/vec2.hpp>

TurretSelectionItem::TurretSelectionItem(Session* session, BuildingInventory* inventory, int index)
    : session(session), inventory(inventory), index(index)
{
    const std::shared_ptr<IInventoryItem> item = findItem();
    if (item == nullptr)
    {
        // The constructor does not touch the list itself; it only sets the flag and leaves the
        // tooltip as default-made.
        removeRequested = true;
        return;
    }
    tooltip = makeTooltip(*item);
}

std::shared_ptr<IInventoryItem> TurretSelectionItem::findItem() const
{
    ClientPlayer* player = session != nullptr ? session->getPlayer() : nullptr;
    // A negative index must stop here, because the cast below would turn -1 into 4294967295.
    if (player == nullptr || index < 0)
        return nullptr;
    return player->getInventory()->find(uint32_t(index));
}

std::shared_ptr<TurretTemplate> TurretSelectionItem::getTurretTemplate() const
{
    // The cast gives null both for an empty position and for an item of another kind.
    return std::dynamic_pointer_cast<TurretTemplate>(findItem());
}

void TurretSelectionItem::renderTooltip(int x, int y)
{
    tooltip.drawMouseTooltip(glm::vec2(float(x), float(y)));
}

void TurretSelectionItem::onSelected()
{
    PlayerBuildingState* state = currentBuildingState(session);
    if (state == nullptr)
        return;
    state->selectTurretBrush();
    state->setTurretIndex(index);
}

UISelectionItem* TurretSelectionItem::clone() const
{
    return new TurretSelectionItem(session, inventory, index);
}

Texture* TurretSelectionItem::getTexture() const
{
    return inventory != nullptr ? inventory->getTurretIcon(index) : nullptr;
}

Color TurretSelectionItem::getColor() const
{
    const std::shared_ptr<TurretTemplate> turret = getTurretTemplate();
    if (turret == nullptr || inventory == nullptr)
        return Color(0u);
    switch (inventory->getBorderMode())
    {
    case BuildingInventory::MaterialBorder:
        return turret->getWeapons().getMaterial().getColor();
    case BuildingInventory::RarityBorder:
        return turret->getRarity().color();
    default:
        return Color(0u);
    }
}
