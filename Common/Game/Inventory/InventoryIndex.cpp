#include "Game/Inventory/InventoryIndex.h"

void InventoryIndex::reset()
{
    freePositions.clear();
    stacks.clear();
    filed.clear();
}

void InventoryIndex::grow(uint32_t oldCount, uint32_t newCount)
{
    for (uint32_t position = oldCount; position < newCount; ++position)
        freePositions.insert(freePositions.end(), position);
}

void InventoryIndex::occupy(uint32_t position, const IInventoryItem& stored)
{
    freePositions.erase(position);
    if (!stored.isStackable())
        return;
    const IInventoryItem::StackKey key = stored.stackKey();
    // An item of no finite order equals nothing: there is nothing to find.
    if (!std::isfinite(key.order))
        return;
    const StackEntry entry{key.group, key.order, position};
    stacks.insert(entry);
    filed.emplace(position, entry);
}

void InventoryIndex::release(uint32_t position)
{
    freePositions.insert(position);
    const auto stack = filed.find(position);
    if (stack == filed.end())
        return;
    stacks.erase(stack->second);
    filed.erase(stack);
}

uint32_t InventoryIndex::firstFree() const
{
    return freePositions.empty() ? NoPosition : *freePositions.begin();
}
