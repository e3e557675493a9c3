/*
 * Makes a turret template a stackable item of its own kind that clones as its own class and is
 * known to the item factory.
 */
#include "InventoryTurret.h"

#include "Game/InventoryItemFactory.h"

InventoryTurret::InventoryTurret(const TurretTemplate& blueprint) : TurretTemplate(blueprint)
{
}

InventoryTurret::InventoryTurret(const Entity& turretEntity) : TurretTemplate(turretEntity)
{
}

int InventoryTurret::getItemType() const
{
    return int(InventoryItemType::Turret);
}

bool InventoryTurret::isStackable() const
{
    return true;
}

std::shared_ptr<IInventoryItem> InventoryTurret::clone() const
{
    return std::make_shared<InventoryTurret>(*this);
}

// The constructor does the registering; the object itself holds nothing.
const InventoryItemRegistrar<InventoryTurret> inventoryTurretKind(InventoryItemType::Turret);
