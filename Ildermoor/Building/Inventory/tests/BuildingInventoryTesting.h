// What the tests of the building inventory and its quick bar share.
#pragma once

#include "Ildermoor/Building/Inventory/BlockSelectionItem.h"
#include "Ildermoor/Building/Inventory/BuildingInventory.h"
#include "Ildermoor/Building/Inventory/TurretSelectionItem.h"
#include "Ildermoor/Building/Windows/BuildingHud.h"
#include "Ildermoor/Session/Hud/Hud.h"
#include "Ildermoor/Session/Session.h"
#include "Ildermoor/UI/UISelection.h"

#include <glm/vec2.hpp>
#include <map>

inline BuildingInventory& sessionBuildingInventory(Session& session)
{
    return *session.getHud()->getBuildingHud()->getInventory();
}

// The cells of the list's turret entries by inventory position.
inline std::map<int, glm::ivec2> turretEntryCells(const UISelection& list)
{
    std::map<int, glm::ivec2> cells;
    for (const auto& [cell, item] : list.getCells())
        if (const auto* turret = dynamic_cast<const TurretSelectionItem*>(item))
            cells[turret->getIndex()] = cell;
    return cells;
}

// The block entry in the cell; null for none.
inline const BlockSelectionItem* blockEntryAt(const UISelection& list, const glm::ivec2& cell)
{
    return dynamic_cast<const BlockSelectionItem*>(list.getItem(cell));
}
