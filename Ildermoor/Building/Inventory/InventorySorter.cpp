/*
 * Rearranges the cells of a selection list so that blocks come first, then turrets, then
 * everything else. Blocks are grouped by their material's tier and turrets by that of their
 * weapons, and each group starts on a new row. One layout cursor passes through all three steps,
 * so the order of the calls in sort is the order on screen. The new cells are built apart from the
 * list and replace its own in one step at the end; the entries themselves are only moved.
 */
#include "InventorySorter.h"

#include "BlockSelectionItem.h"
#include "TurretSelectionItem.h"

#include "Components/Weapons.h"
#include "Game/TurretTemplate.h"
#include "Game/TurretTemplateOrder.h"
#include "Ildermoor/UI/UISelection.h"

#include <algorithm>
#include <map>
#include <memory>
#include <vector>

namespace
{

// Fills the cells row by row from column 0 of a given row.
class InventoryLayoutCursor
{
public:
    // Keeps a reference, so the cells must outlive the cursor. The column count has to be at least
    // 1, or the wrap in place never happens.
    InventoryLayoutCursor(UISelection::Cells& cells, int columns) : cells(cells), columns(columns) {}

    void place(UISelectionItem* item)
    {
        cells[glm::ivec2(column, row)] = item;
        if (++column == columns)
            newRow();
    }

    // Fills the rest of a partly used row with empty cells.
    void closeRow()
    {
        // A group that exactly fills its last row has already moved on, so no blank row follows
        // it. With 14 columns, 16 items fill row 0 and two cells of row 1; twelve empty cells
        // follow, and the next group starts in row 2.
        if (column == 0)
            return;
        while (column < columns)
            cells[glm::ivec2(column++, row)] = nullptr;
        newRow();
    }

private:
    UISelection::Cells& cells;
    int columns;
    int column = 0;
    int row = 0;

    void newRow()
    {
        column = 0;
        ++row;
    }
};

int turretGroupOf(const TurretSelectionItem& item)
{
    const std::shared_ptr<TurretTemplate> turret = item.getTurretTemplate();
    // An entry whose template is gone joins tier 0, where turretItemLess puts it after the turrets
    // that have one.
    return turret != nullptr ? turret->getWeapons().getMaterial().tier : 0;
}

template <typename Item, typename Less, typename GroupOf>
void layOutInventoryGroups(std::vector<Item*> items, Less less, GroupOf groupOf, InventoryLayoutCursor& cursor)
{
    // The map's key order gives the groups' order, lowest tier first.
    std::map<int, std::vector<Item*>> groups;
    for (Item* item : items)
        groups[groupOf(*item)].push_back(item);
    for (auto& [group, members] : groups)
    {
        // Stable, so entries that compare equal keep the row order in which sort collected them.
        std::stable_sort(members.begin(), members.end(), [&less](const Item* a, const Item* b) { return less(*a, *b); });
        for (Item* member : members)
            cursor.place(member);
        cursor.closeRow();
    }
}

} // namespace

bool InventorySorter::blockItemLess(const BlockSelectionItem& a, const BlockSelectionItem& b)
{
    if (a.getMaterial() != b.getMaterial())
        return a.getMaterial() < b.getMaterial();
    return a.getBlockIndex() < b.getBlockIndex();
}

bool InventorySorter::turretItemLess(const TurretSelectionItem& a, const TurretSelectionItem& b)
{
    const std::shared_ptr<TurretTemplate> first = a.getTurretTemplate();
    const std::shared_ptr<TurretTemplate> second = b.getTurretTemplate();
    // Entries without a template sort last, and two of them count as equal, which keeps this a
    // valid ordering for the sort.
    if (first == nullptr || second == nullptr)
        return first != nullptr && second == nullptr;
    return gut::turretTemplateLess(*first, *second);
}

void InventorySorter::sort()
{
    if (selection == nullptr)
        return;
    std::vector<BlockSelectionItem*> blocks;
    std::vector<TurretSelectionItem*> turrets;
    std::vector<UISelectionItem*> others;
    // The cells in row order, so that items of other kinds keep theirs.
    std::vector<std::pair<glm::ivec2, UISelectionItem*>> rowOrder(selection->getCells().begin(),
                                                                  selection->getCells().end());
    // The list's own order runs column by column, with (0, 1) before (1, 0); compared by row
    // first, (1, 0) leads.
    std::stable_sort(rowOrder.begin(), rowOrder.end(), [](const auto& a, const auto& b) {
        return a.first.y < b.first.y || (a.first.y == b.first.y && a.first.x < b.first.x);
    });
    for (const auto& [cell, item] : rowOrder)
    {
        // Drops the empty cells that closeRow put in during an earlier sort, so they do not pile
        // up.
        if (item == nullptr)
            continue;
        if (auto* block = dynamic_cast<BlockSelectionItem*>(item))
            blocks.push_back(block);
        else if (auto* turret = dynamic_cast<TurretSelectionItem*>(item))
            turrets.push_back(turret);
        else
            others.push_back(item);
    }

    UISelection::Cells arranged;
    InventoryLayoutCursor cursor(arranged, selection->getColumns());
    layOutInventoryGroups(
        blocks, blockItemLess, [](const BlockSelectionItem& item) { return item.getMaterial().tier; }, cursor);
    layOutInventoryGroups(turrets, turretItemLess, turretGroupOf, cursor);
    for (UISelectionItem* item : others)
        cursor.place(item);
    selection->setItems(arranged);
}
