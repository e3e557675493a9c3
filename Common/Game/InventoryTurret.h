// A finished turret lying in an inventory: the same description as a
// TurretTemplate, but of kind 0 and stackable, so that an inventory keeps
// equal turrets on one place with an amount. A template and an inventory
// turret are never equal, whatever they hold. Open to derivation, since the
// script binding is an inventory turret itself.
//
// Threads: one thread at a time per turret; no lock.
#pragma once

#include "Game/TurretTemplate.h"

class InventoryTurret : public TurretTemplate
{
public:
    InventoryTurret() = default;
    // A copy of the template, components cloned.
    explicit InventoryTurret(const TurretTemplate& blueprint);
    // As TurretTemplate's constructor from a turret entity.
    explicit InventoryTurret(const Entity& turretEntity);

    int getItemType() const override;
    bool isStackable() const override;
    std::shared_ptr<IInventoryItem> clone() const override;
};
