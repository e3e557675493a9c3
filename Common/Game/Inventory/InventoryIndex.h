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
#include <optional>
#include <set>
#include <tuple>
#include <vector>

class InventoryIndex
{
public:
    static constexpr uint32_t NoPosition = 0xffffffffu;

    // No positions at all.
    void reset();
    // The list grew from oldCount positions to hold position, which is
    // occupied next; the new ones before it are free.
    void growFor(uint32_t oldCount, uint32_t position);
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
        const StackEntry last{key.group, key.order + margin, NoPosition};
        uint32_t found = NoPosition;
        for (auto candidate = stacks.lower_bound({key.group, key.order - margin, 0u});
             candidate != stacks.end() && *candidate <= last; ++candidate)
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
    // By position: the entry under which its stack was filed, if it was.
    std::vector<std::optional<StackEntry>> filed;
};
