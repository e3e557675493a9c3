// The table form of block plans, which databases hold: one keyed row per
// item, the plan-wide values in a row of a second table. Boxes are stored by
// their corners.

#include "Persistence/DataTable.h"
#include "Plans/BlockPlan.h"
#include "Utilities/Transforms.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace
{

// Look and up as stored, -1 when absent.
void setStoredOrientation(Block::Block& block, char look, char up)
{
    if (look == -1 || up == -1 || look == up)
        return;
    const Direction lookDirection(look);
    const Direction upDirection(up);
    block.setOrientation(MatrixLookUp(lookDirection.toVector(), upDirection.toVector()));
}

// A box from stored corners: finite, and the lower corner nowhere above the
// upper one. Anything else (not-a-number, inverted corners) would give the
// plan a box without a real extent.
Box boxFromCorners(const glm::vec3& lower, const glm::vec3& upper)
{
    const Box box((lower + upper) / 2.0f, upper - lower);
    bool sound = true;
    for (int axis = 0; axis < 3; ++axis)
        sound = sound && std::isfinite(box.position[axis]) && std::isfinite(box.size[axis]) && box.size[axis] >= 0.0f;
    if (!sound)
        throw std::invalid_argument("invalid block corners: not numbers, or the lower corner above the upper one");
    return box;
}

BlockPlanItem readItem(const DataTable::Row& row)
{
    BlockPlanItem item(nullptr, row.get("block_index", 1));
    item.index = row.table->getKey<int>();
    const glm::vec3 lower = row.get("block_lower", glm::vec3(0.0f));
    const glm::vec3 upper = row.get("block_upper", glm::vec3(0.0f));
    item.block.setBox(boxFromCorners(lower, upper));
    item.durability = row.get("durability", 0.0f);
    item.maxDurability = row.get("max_durability", 0.0f);
    item.block.material = Material(row.get("block_material", 0));
    item.block.color = row.get("color", Color(1.0f, 1.0f, 1.0f));
    setStoredOrientation(item.block, row.get("block_look", char(-1)), row.get("block_up", char(-1)));
    return item;
}

void writeItem(const DataTable::Row& row, const BlockPlanItem& item)
{
    const Box& box = item.block.box;
    row.set("parent", item.getParentIndex());
    row.set("color", item.block.color);
    row.set("durability", item.durability);
    row.set("max_durability", item.maxDurability);
    row.set("block_lower", box.getLower());
    row.set("block_upper", box.getUpper());
    row.set("block_index", item.block.blockIndex);
    row.set("block_look", static_cast<char>(box.getLook().value));
    row.set("block_up", static_cast<char>(box.getUp().value));
    row.set("block_material", item.block.material.tier);
}

} // namespace

void BlockPlan::saveTable(DataTable& itemTable, DataTable& planTable) const
{
    const DataTable::Row planRow = planTable.newRow();
    planRow.set("accumulate_health", accumulateHealth);
    planRow.set("index_counter", indexCounter);
    if (items.empty())
        return;
    if (!itemTable.hasKeys())
        throw std::invalid_argument("table has no keys");
    for (const BlockPlanItem& item : items)
        writeItem(itemTable.newRow(static_cast<int>(item.index)), item);
}

void BlockPlan::loadTable(DataTable& itemTable, DataTable& planTable)
{
    clear();
    // A plan table without rows reads like one without columns.
    const DataTable::Row planRow = planTable.getRow(0);
    const bool storedAccumulateHealth = planRow.get("accumulate_health", true);
    const int32_t storedIndexCounter = planRow.get("index_counter", 0);
    accumulateHealth = storedAccumulateHealth;
    indexCounter = storedIndexCounter;

    std::vector<int32_t> parentIndices;
    std::vector<BlockPlanItem> parts;
    for (const DataTable::Row& row : itemTable.getRows())
    {
        parts.push_back(readItem(row));
        parentIndices.push_back(row.get("parent", -1));
    }
    linkItems(parentIndices, parts);
    setItems(std::move(parts));
    if (items.empty())
        return;
    // Setting the items clears the plan values of an empty plan only.
    updateIndexCounter();
    indexCounter = std::max(indexCounter, storedIndexCounter);
}
