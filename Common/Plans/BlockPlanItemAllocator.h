// The storage of one plan's block tree: every item by value in one array, the
// root, and lookup maps by index, block type, category and (category, material).
//
// Links between items are plain pointers into the array. Whenever the array
// moves (growth, copy) every link is re-pointed to the same slot of the new
// array. Pointers handed out stay valid only until the next operation that may
// grow the storage or move items; callers keep indices across such calls.
// No lock: one thread at a time.
#pragma once

#include "Plans/BlockIndexMap.h"
#include "Plans/BlockPlanItem.h"

#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <utility>
#include <vector>

// Hashes the (category, material) group as material * 2^32 + category.
struct BlockGroupKeyHash
{
    std::size_t operator()(const std::pair<int, int>& key) const;
};

class BlockPlanItemAllocator
{
public:
    using ItemList = std::vector<BlockPlanItem*>;
    using GroupKey = std::pair<int, int>;

    BlockPlanItemAllocator() = default;
    // The copy is a self-contained tree over its own storage.
    BlockPlanItemAllocator(const BlockPlanItemAllocator& other);
    BlockPlanItemAllocator& operator=(const BlockPlanItemAllocator& other);
    // The source is left empty.
    BlockPlanItemAllocator(BlockPlanItemAllocator&& other) noexcept;
    BlockPlanItemAllocator& operator=(BlockPlanItemAllocator&& other) noexcept;
    virtual ~BlockPlanItemAllocator() = default;

    // Empty, as if default-constructed.
    virtual void clear();

    // Null when no item has the index.
    BlockPlanItem* getItem(int32_t index) const { return byIndex.find(index); }
    BlockPlanItem* getRoot() const { return root; }
    const std::vector<BlockPlanItem>& getItems() const { return items; }
    std::size_t size() const { return items.size(); }

    // Appends an item under the parent (null for the root). Throws
    // std::invalid_argument "index is already taken", std::out_of_range "item is
    // not part of this allocator", std::runtime_error "root must not have a
    // parent" or "tree already has a root"; a refused call changes nothing.
    BlockPlanItem* createItem(BlockPlanItem* parent, int32_t index, int blockTypeId);
    // Removes the item with its subtree; survivors from the end fill the gaps.
    void removeItem(BlockPlanItem* item);
    // Takes over already linked items with exactly one root; an empty vector clears.
    // Throws std::invalid_argument "multiple roots in items" or "no root in items".
    void setItems(std::vector<BlockPlanItem>&& newItems);

    void registerItem(BlockPlanItem* item);
    void unregisterItem(BlockPlanItem* item);
    // Throws std::invalid_argument "new index is already taken"; an absent old index does nothing.
    void changeIndex(int32_t oldIndex, int32_t newIndex);
    // Throws std::out_of_range "item is not part of this allocator".
    std::size_t getSlot(const BlockPlanItem* item) const;
    // One compaction step: the item in slot `from` takes over slot `to` and
    // goes to the end of its parent's child list.
    void moveItem(std::size_t from, std::size_t to);
    // Grows to at least n items (at least doubling), re-pointing every link.
    void reserve(std::size_t n);

    const ItemList* findByType(int blockTypeId) const;
    const ItemList* findByCategory(int category) const;
    const ItemList* findByGroup(const GroupKey& group) const;

protected:
    // Re-points root, item links and map entries from the old array to the same slots of the current one.
    void rebaseAll(const BlockPlanItem* oldBase, std::size_t count);
    // Appends copies of the items and re-points their links among themselves; the caller reserved room.
    std::size_t appendCopies(const std::vector<BlockPlanItem>& source);

    std::vector<BlockPlanItem> items;
    BlockPlanItem* root = nullptr;
    BlockIndexMap byIndex;
    std::unordered_map<int, ItemList> byType;
    std::unordered_map<int, ItemList> byCategory;
    std::unordered_map<GroupKey, ItemList, BlockGroupKeyHash> byGroup;

private:
    void releaseStorage();
    bool contains(const BlockPlanItem* item) const;
};
