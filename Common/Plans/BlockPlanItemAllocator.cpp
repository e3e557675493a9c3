/*
 * Stores the items of one tree by value in a vector and keeps lookups by index, type, category and
 * group beside it. The root, the tree links and the lookups are all raw pointers into that vector,
 * so whatever changes an item's address must repair them: rebaseAll after the buffer changes,
 * moveItem for a single slot. Additions therefore go through reserve before the vector grows, and
 * removal closes gaps with items from the end. registerItem and unregisterItem keep the lookups in
 * step and compute their keys from the item's current values.
 */
#include "Plans/BlockPlanItemAllocator.h"

#include <algorithm>
#include <iterator>
#include <set>
#include <stdexcept>

namespace
{
const char* const notPartOfAllocator = "item is not part of this allocator";

// An item stands once in each list; searching from the back finds recently added items at once.
void eraseFromList(std::vector<BlockPlanItem*>& list, const BlockPlanItem* item)
{
    const auto found = std::find(list.rbegin(), list.rend(), item);
    // The base of a reverse iterator points one element further on, so the iterator is advanced
    // once first to erase the found element itself.
    if (found != list.rend())
        list.erase(std::next(found).base());
}

template <typename Map>
void rebaseListMap(Map& map, const BlockPlanItem* oldBase, std::size_t count, BlockPlanItem* newBase)
{
    for (auto& entry : map)
    {
        for (BlockPlanItem*& item : entry.second)
            item = rebasePointer(item, oldBase, count, newBase);
    }
}
} // namespace

std::size_t BlockGroupKeyHash::operator()(const std::pair<int, int>& key) const
{
    // Going through uint32_t keeps a negative value from spreading into the upper half. Each pair
    // gets its own 64-bit number: category 2 with material 5 gives 5 * 2^32 + 2 = 21474836482.
    const uint64_t category = static_cast<uint32_t>(key.first);
    const uint64_t material = static_cast<uint32_t>(key.second);
    return std::hash<uint64_t>()((material << 32) + category);
}

BlockPlanItemAllocator::BlockPlanItemAllocator(const BlockPlanItemAllocator& other)
    : items(other.items), root(other.root), byIndex(other.byIndex), byType(other.byType), byCategory(other.byCategory),
      byGroup(other.byGroup)
{
    // The member copies still point into the other allocator's vector; this turns them to the same
    // slots of the new one.
    rebaseAll(other.items.data(), other.items.size());
}

BlockPlanItemAllocator& BlockPlanItemAllocator::operator=(const BlockPlanItemAllocator& other)
{
    if (this != &other)
    {
        // The copy is completed before anything here changes, so an exception while copying leaves
        // this allocator as it was.
        BlockPlanItemAllocator copy(other);
        *this = std::move(copy);
    }
    return *this;
}

// A moved vector keeps its buffer, so every link stays valid without repair.
BlockPlanItemAllocator::BlockPlanItemAllocator(BlockPlanItemAllocator&& other) noexcept
    : items(std::move(other.items)), root(other.root), byIndex(std::move(other.byIndex)),
      byType(std::move(other.byType)), byCategory(std::move(other.byCategory)), byGroup(std::move(other.byGroup))
{
    // The root was copied as a plain pointer, so the source must be reset or it would keep
    // pointing into a buffer it no longer owns.
    other.releaseStorage();
}

BlockPlanItemAllocator& BlockPlanItemAllocator::operator=(BlockPlanItemAllocator&& other) noexcept
{
    if (this != &other)
    {
        items = std::move(other.items);
        root = other.root;
        byIndex = std::move(other.byIndex);
        byType = std::move(other.byType);
        byCategory = std::move(other.byCategory);
        byGroup = std::move(other.byGroup);
        other.releaseStorage();
    }
    return *this;
}

void BlockPlanItemAllocator::clear()
{
    releaseStorage();
}

void BlockPlanItemAllocator::releaseStorage()
{
    // Swapping with a temporary frees the buffer too, whereas clear on the vector would keep its
    // capacity. Every pointer to an item becomes invalid.
    std::vector<BlockPlanItem>().swap(items);
    root = nullptr;
    byIndex.clear();
    byType.clear();
    byCategory.clear();
    byGroup.clear();
}

BlockPlanItem* BlockPlanItemAllocator::createItem(BlockPlanItem* parent, int32_t index, int blockTypeId)
{
    // All four checks come before the first change, so a refused request leaves the tree as it
    // was. The first item must come without a parent and every later one with a parent from this
    // allocator.
    if (getItem(index) != nullptr)
        throw std::invalid_argument("index is already taken");
    if (parent != nullptr && !contains(parent))
        throw std::out_of_range(notPartOfAllocator);
    if (root == nullptr && parent != nullptr)
        throw std::runtime_error("root must not have a parent");
    if (root != nullptr && parent == nullptr)
        throw std::runtime_error("tree already has a root");

    // The parent is remembered by slot because reserve may move the items and leave the passed
    // pointer dangling. Pointers the caller holds to other items can become invalid in the same
    // way.
    const std::size_t parentSlot = parent != nullptr ? getSlot(parent) : 0;
    reserve(items.size() + 1);
    items.emplace_back(nullptr, blockTypeId);
    BlockPlanItem* item = &items.back();
    if (parent != nullptr)
    {
        item->parent = &items[parentSlot];
        item->parent->addChild(item);
    }
    else
    {
        root = item;
    }
    // The index must be set before registration, which files the item under it.
    item->index = index;
    registerItem(item);
    return item;
}

void BlockPlanItemAllocator::removeItem(BlockPlanItem* item)
{
    // Removes the item with its whole subtree. Survivors may change slots to keep the vector free
    // of gaps, so pointers held from before have to be looked up again, for instance by index.
    if (!contains(item))
        throw std::out_of_range(notPartOfAllocator);
    if (item->parent != nullptr)
        item->parent->removeChild(item);
    if (item == root)
        root = nullptr;

    // The slots are collected in ascending order while the subtree's links are still intact; the
    // moves below overwrite them.
    std::set<std::size_t> freeSlots;
    for (BlockPlanItem* removed : item->getSubTree())
    {
        freeSlots.insert(getSlot(removed));
        unregisterItem(removed);
    }

    // The survivors from the end fill the lowest gaps, the last one going into the lowest.
    std::size_t last = items.size() - 1;
    // With six items and slots 1 and 4 free, slot 5 moves into 1. Then last steps down past the
    // free slot 4 to 3, hole 4 lies behind it, and the loop ends; the final two slots are cut off.
    for (std::size_t hole : freeSlots)
    {
        // The test against zero stops the countdown when the whole tree is removed and no survivor
        // exists.
        while (freeSlots.count(last) != 0 && last > 0)
            --last;
        if (hole >= last)
            break;
        moveItem(last, hole);
        --last;
    }
    items.erase(items.end() - static_cast<std::ptrdiff_t>(freeSlots.size()), items.end());
}

void BlockPlanItemAllocator::setItems(std::vector<BlockPlanItem>&& newItems)
{
    if (newItems.empty())
    {
        clear();
        return;
    }
    // Exactly one item without a parent is required. The check runs before the old items are
    // released, so a refused vector leaves the allocator unchanged.
    const auto rootCount = std::count_if(newItems.begin(), newItems.end(),
                                         [](const BlockPlanItem& item) { return item.parent == nullptr; });
    if (rootCount > 1)
        throw std::invalid_argument("multiple roots in items");
    if (rootCount == 0)
        throw std::invalid_argument("no root in items");

    // Moving the vector keeps its buffer, so the links among the items stay valid.
    releaseStorage();
    items = std::move(newItems);
    for (BlockPlanItem& item : items)
    {
        if (item.parent == nullptr)
            root = &item;
        registerItem(&item);
    }
}

void BlockPlanItemAllocator::registerItem(BlockPlanItem* item)
{
    // The item's index and block must have their final values here, because the keys of all four
    // lookups come from them.
    byIndex.assign(item->index, item);
    byType[item->block.blockIndex].push_back(item);
    byCategory[item->block.getType().category].push_back(item);
    byGroup[getBlockGroupKey(item->block)].push_back(item);
}

void BlockPlanItemAllocator::unregisterItem(BlockPlanItem* item)
{
    // The entry is erased only if it still names this item, so unregistering an item twice does no
    // harm; moveItem does this with a slot removeItem has already cleared. The type or material
    // must not change between registering and unregistering, or the lists are searched under the
    // wrong key. An emptied list stays in its map.
    if (byIndex.find(item->index) == item)
        byIndex.erase(item->index);
    if (const auto type = byType.find(item->block.blockIndex); type != byType.end())
        eraseFromList(type->second, item);
    if (const auto category = byCategory.find(item->block.getType().category); category != byCategory.end())
        eraseFromList(category->second, item);
    if (const auto group = byGroup.find(getBlockGroupKey(item->block)); group != byGroup.end())
        eraseFromList(group->second, item);
}

void BlockPlanItemAllocator::changeIndex(int32_t oldIndex, int32_t newIndex)
{
    BlockPlanItem* item = getItem(oldIndex);
    if (item == nullptr)
        return;
    // An unknown old index is ignored before this point, while a taken new one throws with nothing
    // changed. The other lookups do not depend on the index and need no update.
    if (getItem(newIndex) != nullptr)
        throw std::invalid_argument("new index is already taken");
    byIndex.erase(oldIndex);
    byIndex.assign(newIndex, item);
    item->index = newIndex;
}

bool BlockPlanItemAllocator::contains(const BlockPlanItem* item) const
{
    // Addresses are compared as numbers because the pointer may belong to another array. The
    // remainder test rejects addresses inside an item that are not its start.
    const auto address = reinterpret_cast<std::uintptr_t>(item);
    const auto start = reinterpret_cast<std::uintptr_t>(items.data());
    return item != nullptr && address >= start && address < start + items.size() * sizeof(BlockPlanItem) &&
           (address - start) % sizeof(BlockPlanItem) == 0;
}

std::size_t BlockPlanItemAllocator::getSlot(const BlockPlanItem* item) const
{
    if (!contains(item))
        throw std::out_of_range(notPartOfAllocator);
    return static_cast<std::size_t>(item - items.data());
}

void BlockPlanItemAllocator::moveItem(std::size_t from, std::size_t to)
{
    BlockPlanItem& source = items[from];
    BlockPlanItem& target = items[to];
    // Both are unregistered before the copy, since the lookups are searched with the values the
    // items hold now.
    unregisterItem(&source);
    unregisterItem(&target);

    target.parent = source.parent;
    target.children = source.children;
    target.index = source.index;
    target.block = source.block;
    target.maxDurability = source.maxDurability;
    target.durability = source.durability;

    if (target.parent != nullptr)
    {
        // The moved item becomes the last child of its parent. The source slot keeps its old
        // contents and stale links, so the caller has to drop it.
        target.parent->removeChild(&source);
        target.parent->addChild(&target);
    }
    for (BlockPlanItem* child : target.children)
        child->parent = &target;
    if (root == &source)
        root = &target;
    registerItem(&target);
}

void BlockPlanItemAllocator::reserve(std::size_t n)
{
    if (n <= items.capacity())
        return;
    const BlockPlanItem* oldBase = items.data();
    const std::size_t count = items.size();
    // Growing to at least twice the item count keeps repairs rare: a full vector of 10 asked for
    // 11 gets room for 20. The old base address is used afterwards only as a number.
    items.reserve(std::max(n, 2 * count));
    rebaseAll(oldBase, count);
}

void BlockPlanItemAllocator::rebaseAll(const BlockPlanItem* oldBase, std::size_t count)
{
    BlockPlanItem* newBase = items.data();
    if (oldBase == newBase)
        return;
    // Until this has run, no link may be followed, because each one still refers to the old
    // buffer.
    root = rebasePointer(root, oldBase, count, newBase);
    for (BlockPlanItem& item : items)
        item.rebasePointers(oldBase, count, newBase);
    byIndex.forEachItem([&](BlockPlanItem*& item) { item = rebasePointer(item, oldBase, count, newBase); });
    rebaseListMap(byType, oldBase, count, newBase);
    rebaseListMap(byCategory, oldBase, count, newBase);
    rebaseListMap(byGroup, oldBase, count, newBase);
}

std::size_t BlockPlanItemAllocator::appendCopies(const std::vector<BlockPlanItem>& source)
{
    // Reserving first repairs the existing links if the buffer moves, and the insertion then fits
    // without another move.
    reserve(items.size() + source.size());
    const std::size_t start = items.size();
    items.insert(items.end(), source.begin(), source.end());
    // Links among the copies are shifted to the new slots: source slot 2 becomes start + 2. The
    // copies are not registered and their top is not attached to this tree; both are left to the
    // caller, who gets the first slot.
    for (std::size_t slot = start; slot < items.size(); ++slot)
        items[slot].rebasePointers(source.data(), source.size(), items.data() + start);
    return start;
}

const BlockPlanItemAllocator::ItemList* BlockPlanItemAllocator::findByType(int blockTypeId) const
{
    const auto found = byType.find(blockTypeId);
    // Null means the key has no list. A list whose items were all removed is still returned, so
    // callers must also expect an empty one.
    return found == byType.end() ? nullptr : &found->second;
}

const BlockPlanItemAllocator::ItemList* BlockPlanItemAllocator::findByCategory(int category) const
{
    const auto found = byCategory.find(category);
    return found == byCategory.end() ? nullptr : &found->second;
}

const BlockPlanItemAllocator::ItemList* BlockPlanItemAllocator::findByGroup(const GroupKey& group) const
{
    const auto found = byGroup.find(group);
    return found == byGroup.end() ? nullptr : &found->second;
}
