/*
 * Keeps the free positions and the sorted stack entries in step, while filed remembers by position
 * which entry release has to erase.
 */
#include "Game/Inventory/InventoryIndex.h"

void InventoryIndex::reset()
{
    freePositions.clear();
    stacks.clear();
    filed.clear();
}

void InventoryIndex::growFor(uint32_t oldCount, uint32_t position)
{
    // Growing from 3 positions to hold 10 lists 3 to 9 as free; 10 is left out because occupy
    // follows.
    for (uint32_t gap = oldCount; gap < position; ++gap)
        freePositions.insert(freePositions.end(), gap);
    filed.resize(size_t(position) + 1);
}

void InventoryIndex::occupy(uint32_t position, const IInventoryItem& stored)
{
    // An appended position was never listed as free; erasing it does nothing, so appended and
    // reused positions share this path.
    freePositions.erase(position);
    if (!stored.isStackable())
        return;
    const IInventoryItem::StackKey key = stored.stackKey();
    // An item of no finite order equals nothing: there is nothing to find.
    if (!std::isfinite(key.order))
        return;
    const StackEntry entry{key.group, key.order, position};
    stacks.insert(entry);
    filed[position] = entry;
}

void InventoryIndex::release(uint32_t position)
{
    freePositions.insert(position);
    std::optional<StackEntry>& stack = filed[position];
    if (!stack)
        return;
    stacks.erase(*stack);
    stack.reset();
}

uint32_t InventoryIndex::firstFree() const
{
    return freePositions.empty() ? NoPosition : *freePositions.begin();
}
