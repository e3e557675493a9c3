// The block index -> item lookup of one plan's storage, asked once per hit of
// every shot.
//
// An open-addressing table with linear probing over a power-of-two number of
// slots, filled at most half, and a multiplicative hash, so a lookup is one
// multiplication, one shift and usually one slot. Plans number their blocks
// mostly densely; the multiplication spreads such runs evenly. Erasing shifts
// the following entries of the run back, so no tombstones pile up.
// Items are never null: a null item marks a free slot. A plain value: one
// thread at a time.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

class BlockPlanItem;

class BlockIndexMap
{
public:
    BlockIndexMap() = default;
    BlockIndexMap(const BlockIndexMap&) = default;
    BlockIndexMap& operator=(const BlockIndexMap&) = default;
    // The source is left empty.
    BlockIndexMap(BlockIndexMap&& other) noexcept;
    BlockIndexMap& operator=(BlockIndexMap&& other) noexcept;

    // Null when no item has the index.
    BlockPlanItem* find(int32_t index) const
    {
        return count == 0 ? nullptr : entries[slotOf(index)].item;
    }

    // Files the item under the index, replacing what was filed there.
    void assign(int32_t index, BlockPlanItem* item);
    // Returns whether the index was filed.
    bool erase(int32_t index);
    void clear();
    std::size_t size() const { return count; }

    // Calls f(BlockPlanItem*&) for every filed item, in no particular order.
    template <typename F> void forEachItem(F&& f)
    {
        for (Entry& entry : entries)
        {
            if (entry.item != nullptr)
                f(entry.item);
        }
    }

private:
    struct Entry
    {
        int32_t index = 0;
        BlockPlanItem* item = nullptr;
    };

    std::size_t home(int32_t index) const
    {
        // The golden ratio's 32-bit multiplier: consecutive indices land far apart.
        return (static_cast<uint32_t>(index) * 0x9E3779B9u) >> shift;
    }
    std::size_t next(std::size_t slot) const { return (slot + 1) & (entries.size() - 1); }
    // The slot filed under the index, or else the free slot that ends its
    // probe run (where it would go). The table must have slots.
    std::size_t slotOf(int32_t index) const
    {
        std::size_t slot = home(index);
        while (entries[slot].item != nullptr && entries[slot].index != index)
            slot = next(slot);
        return slot;
    }
    void grow();

    std::vector<Entry> entries;
    std::size_t count = 0;
    // 32 minus the base-2 logarithm of the slot count.
    unsigned shift = 32;
};
