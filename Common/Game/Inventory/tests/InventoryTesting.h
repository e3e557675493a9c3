// Items of the inventory tests: turret templates and inventory turrets told
// apart by their size, which their equality compares.
#pragma once

#include "Game/InventoryTurret.h"
#include "Game/TurretTemplate.h"

inline TurretTemplate templateOfSize(float size)
{
    TurretTemplate made;
    made.size = size;
    return made;
}

inline InventoryTurret turretOfSize(float size)
{
    return InventoryTurret(templateOfSize(size));
}
