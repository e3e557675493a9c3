/*
 * Turns an inventory item into what the player sees of it: the tooltip comes straight from the
 * shared maker, while a picture is drawn just for the two kinds that are TurretTemplate objects.
 */
#include "InventoryItemDisplay.h"

#include "TooltipMakers.h"

#include "Game/IInventoryItem.h"
#include "Game/InventoryItemType.h"
#include "Game/TurretTemplate.h"
#include "Ildermoor/SceneRendering/Icons/IconRendering.h"

#include <typeinfo>

Tooltip makeTooltip(const IInventoryItem& item)
{
    return makeInventoryItemTooltip(item);
}

void renderInventoryItemIcon(const IInventoryItem& item, Texture& texture)
{
    const auto type = InventoryItemType(item.getItemType());
    if (type == InventoryItemType::Turret || type == InventoryItemType::TurretTemplate)
        ui::renderTurretTemplateToTexture(texture, dynamic_cast<const TurretTemplate&>(item));
}
