/*
 * Maintains the slot table behind the index lookup: filing, removing, growing and moving. The
 * shift and the number of slots have to agree, because home uses the shift to pick a slot, so code
 * that replaces the entries also sets the shift. A count of 0 lets find and erase return before
 * they touch a table without slots.
 */
#include "Plans/BlockIndexMap.h"

#include <utility>

BlockIndexMap::BlockIndexMap(BlockIndexMap&& other) noexcept
    : entries(std::move(other.entries)), count(std::exchange(other.count, 0)), shift(std::exchange(other.shift, 32))
{
    other.entries.clear();
}

BlockIndexMap& BlockIndexMap::operator=(BlockIndexMap&& other) noexcept
{
    if (this != &other)
    {
        entries = std::move(other.entries);
        other.entries.clear();
        count = std::exchange(other.count, 0);
        shift = std::exchange(other.shift, 32);
    }
    return *this;
}

void BlockIndexMap::assign(int32_t index, BlockPlanItem* item)
{
    // Sixteen slots hold eight entries; with eight filed, the next call finds 2 * 9 > 16 and
    // doubles the table first. An empty table grows to 16 here, which slotOf needs.
    if (2 * (count + 1) > entries.size())
        grow();
    const std::size_t slot = slotOf(index);
    if (entries[slot].item == nullptr)
        ++count;
    entries[slot] = {index, item};
}

// Backward-shift deletion: each later entry of the probe run whose home does
// not lie cyclically after the gap moves into it, so lookups never stop early.
bool BlockIndexMap::erase(int32_t index)
{
    if (count == 0)
        return false;
    std::size_t gap = slotOf(index);
    if (entries[gap].item == nullptr)
        return false;
    for (std::size_t slot = next(gap); entries[slot].item != nullptr; slot = next(slot))
    {
        const std::size_t wanted = home(entries[slot].index);
        // The second case is a run that wrapped past the end: with the gap at 14 and the slot at
        // 1, an entry with home 15 stays, while one with home 13 or 14 moves.
        const bool wantedInGapToSlot =
            gap <= slot ? (gap < wanted && wanted <= slot) : (gap < wanted || wanted <= slot);
        if (!wantedInGapToSlot)
        {
            entries[gap] = entries[slot];
            gap = slot;
        }
    }
    entries[gap] = Entry{};
    --count;
    return true;
}

void BlockIndexMap::clear()
{
    // Swapping with a temporary also releases the memory, which clearing the vector would keep.
    std::vector<Entry>().swap(entries);
    count = 0;
    shift = 32;
}

void BlockIndexMap::grow()
{
    std::vector<Entry> old = std::move(entries);
    const std::size_t size = old.empty() ? 16 : 2 * old.size();
    entries.assign(size, Entry{});
    shift = 32;
    // For 16 slots this loop runs four times and leaves 28, so home yields 0 to 15.
    for (std::size_t s = size; s > 1; s >>= 1)
        --shift;
    count = 0;
    for (const Entry& entry : old)
    {
        if (entry.item != nullptr)
            assign(entry.index, entry.item);
    }
}
