// The lookups that keep Inventory::add logarithmic in the number of
// positions: the free positions in ascending order, and the stacks of
// stackable items by their stack key (IInventoryItem::StackKey).
//
// It mirrors the inventory's position list, which tells it of every growth
// of the list and every position that is occupied or freed. Each stack stays
// filed under the key its item had when it was stored, so an item that its
// holder changes later is still taken out whole; it may then no longer be
// found as a stack, and an equal item gets a position of its own.
//
// Threads: no lock of its own; the inventory's mutex guards it.
#pragma once

#include "Game/IInventoryItem.h"

#include <cmath>
#include <cstdint>
#include <map>
#include <set>
#include <tuple>

class InventoryIndex
{
public:
    static constexpr uint32_t NoPosition = 0xffffffffu;

    // No positions at all.
    void reset();
    // The list grew from oldCount to newCount positions; the new ones are free.
    void grow(uint32_t oldCount, uint32_t newCount);
    // The position now holds the item; a stackable one is filed as a stack.
    void occupy(uint32_t position, const IInventoryItem& stored);
    // The position is free again.
    void release(uint32_t position);

    // The lowest free position; NoPosition when none is free.
    uint32_t firstFree() const;
    // The lowest filed stack for which isEqual(position) holds, among the
    // stacks the key can equal; NoPosition when there is none.
    template <typename IsEqual> uint32_t findStack(const IInventoryItem::StackKey& key, IsEqual&& isEqual) const
    {
        if (!std::isfinite(key.order))
            return NoPosition;
        // Twice the reach: the orders' difference is rounded where equals
        // takes it, so a stack just at the reach must not be missed here.
        const float margin = 2.0f * key.reach;
        uint32_t found = NoPosition;
        const auto end = stacks.upper_bound({key.group, key.order + margin, NoPosition});
        for (auto candidate = stacks.lower_bound({key.group, key.order - margin, 0}); candidate != end; ++candidate)
        {
            const uint32_t position = std::get<2>(*candidate);
            if (position < found && isEqual(position))
                found = position;
        }
        return found;
    }

private:
    // Group, order, position: equal items lie next to each other.
    using StackEntry = std::tuple<uint64_t, float, uint32_t>;

    std::set<uint32_t> freePositions;
    std::set<StackEntry> stacks;
    // The entry under which each filed position's stack was filed.
    std::map<uint32_t, StackEntry> filed;
};
