// Lays out a list of the building inventory: its block entries or its
// turret entries grouped by material, lowest tier first, each group sorted
// and starting at column 0 of a new row. The rest of a group's last row is
// left as empty cells; a group that fills its last row exactly gets none.
// Empty cells the list had before are dropped.
//
// Blocks sort by material, then block type id; turrets by
// gut::turretTemplateLess and group by their weapons' material. Entries of
// other kinds keep their order after the groups (the inventory's lists hold
// none). Threads: the main thread only.
#pragma once

#include "Ildermoor/UI/UISelectionSorter.h"

class BlockSelectionItem;
class TurretSelectionItem;

class InventorySorter : public UISelectionSorter
{
public:
    void sort() override;

    static bool blockItemLess(const BlockSelectionItem& a, const BlockSelectionItem& b);
    // An entry whose position holds no turret any more comes last.
    static bool turretItemLess(const TurretSelectionItem& a, const TurretSelectionItem& b);
};
