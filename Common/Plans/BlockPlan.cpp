/*
 * Builds and edits the tree of blocks of a plan, and keeps the values derived from it in step:
 * index counter, bounds, cached statistics and, with accumulateHealth set, the durability of
 * ancestors. Parents and children are linked by pointers into the item storage, so adding items in
 * bulk means looking pointers up again afterwards. addBlock updates the derived values step by
 * step, while addItems and assignSubTree end in updateIndexCounter, which recomputes them. Code
 * that calls createItem directly has to call updateIndexCounter itself.
 */
#include "Plans/BlockPlan.h"

#include "Plans/PlanStatistics.h"
#include "Utilities/Random.h"

#include <algorithm>
#include <deque>
#include <limits>
#include <stdexcept>
#include <unordered_map>

BlockPlan::BlockPlan(BlockPlanItem& item)
{
    assignSubTree(item);
}

BlockPlan::BlockPlan(const BlockPlan& other)
    : BlockPlanItemAllocator(other), Serializable(other), XmlSerializable(other)
{
    copyPlanValues(other);
    // The statistics are copied, not shared: setStatistics writes into the existing object, so a
    // shared one would change both plans.
    if (other.statistics != nullptr)
        statistics = std::make_shared<BlockStatistics>(*other.statistics);
}

BlockPlan& BlockPlan::operator=(const BlockPlan& other)
{
    if (this != &other)
    {
        BlockPlanItemAllocator::operator=(other);
        copyPlanValues(other);
        statistics = other.statistics != nullptr ? std::make_shared<BlockStatistics>(*other.statistics) : nullptr;
    }
    return *this;
}

BlockPlan::BlockPlan(BlockPlan&& other) noexcept
    : BlockPlanItemAllocator(std::move(other)), Serializable(other), XmlSerializable(other),
      statistics(std::move(other.statistics))
{
    // Counter, bounds and flag are copied rather than moved, so the source still holds its old
    // values for them afterwards.
    copyPlanValues(other);
}

BlockPlan& BlockPlan::operator=(BlockPlan&& other) noexcept
{
    if (this != &other)
    {
        BlockPlanItemAllocator::operator=(std::move(other));
        copyPlanValues(other);
        statistics.swap(other.statistics);
    }
    return *this;
}

void BlockPlan::copyPlanValues(const BlockPlan& other)
{
    indexCounter = other.indexCounter;
    boundingBox = other.boundingBox;
    boundingSphere = other.boundingSphere;
    accumulateHealth = other.accumulateHealth;
    boundsLower = other.boundsLower;
    boundsUpper = other.boundsUpper;
}

void BlockPlan::clear()
{
    BlockPlanItemAllocator::clear();
    indexCounter = 0;
    boundingBox = Box();
    boundingSphere = Sphere();
    boundsLower = boundsUpper = glm::vec3(0.0f);
    // The flag is reset as well, so a plan that is cleared and filled again no longer accumulates
    // durability until it is set anew.
    accumulateHealth = false;
    statistics.reset();
}

BlockPlanItem* BlockPlan::getBlock(int32_t index)
{
    return getItem(index);
}

const BlockPlanItem* BlockPlan::getBlock(int32_t index) const
{
    return getItem(index);
}

namespace
{
const BlockPlanItemAllocator::ItemList& orEmpty(const BlockPlanItemAllocator::ItemList* list)
{
    // One shared empty list lets the getters return a reference even when nothing is filed under
    // the key.
    static const BlockPlanItemAllocator::ItemList empty;
    return list != nullptr ? *list : empty;
}
} // namespace

const BlockPlan::ItemList& BlockPlan::getBlocksByType(int blockTypeId) const
{
    return orEmpty(findByType(blockTypeId));
}

const BlockPlan::ItemList& BlockPlan::getBlocksByCategory(int category) const
{
    return orEmpty(findByCategory(category));
}

const BlockPlan::ItemList& BlockPlan::getBlocksByGroup(const GroupKey& group) const
{
    return orEmpty(findByGroup(group));
}

bool BlockPlan::hasDamagedBlocks() const
{
    // With no items this is false, so an empty plan counts as undamaged.
    return std::any_of(items.begin(), items.end(),
                       [](const BlockPlanItem& item) { return item.durability < item.maxDurability; });
}

const BlockStatistics& BlockPlan::getStatistics()
{
    // Computed on the first request and kept until the cache is cleared. Whoever changes a block
    // directly through getBlock has to call clearStatisticsCache, or the old sums are returned.
    // The returned reference ends with the cache too.
    if (statistics == nullptr)
        statistics = std::make_shared<BlockStatistics>(computePlanStatistics(items));
    return *statistics;
}

void BlockPlan::setStatistics(const BlockStatistics& newStatistics)
{
    // An existing object is overwritten in place, so references from getStatistics stay valid and
    // show the new values.
    if (statistics == nullptr)
        statistics = std::make_shared<BlockStatistics>(newStatistics);
    else
        *statistics = newStatistics;
}

void BlockPlan::clearStatisticsCache()
{
    statistics.reset();
}

namespace
{
// The next index, stopping at the largest one: a stored index may be that
// large, and a second block with it is then refused as a taken index instead
// of wrapping around.
int32_t indexAfter(int32_t index)
{
    return index < std::numeric_limits<int32_t>::max() ? index + 1 : index;
}
} // namespace

void BlockPlan::updateBounds()
{
    if (items.empty())
    {
        boundingBox = Box();
        boundingSphere = Sphere();
        return;
    }
    // Starting from infinities of opposite sign lets the first box replace both corners, wherever
    // it lies.
    glm::vec3 lower(std::numeric_limits<float>::infinity());
    glm::vec3 upper(-std::numeric_limits<float>::infinity());
    for (const BlockPlanItem& item : items)
    {
        const Box& box = item.block.box;
        lower = glm::min(lower, box.getLower());
        upper = glm::max(upper, box.getUpper());
    }
    setBounds(lower, upper);
}

void BlockPlan::setBounds(const glm::vec3& lower, const glm::vec3& upper)
{
    boundsLower = lower;
    boundsUpper = upper;
    boundingBox = Box();
    boundingBox.setCorners(lower, upper);
    // The sphere reaches the corners of the box: a size of 2 x 2 x 1 has a diagonal of 3 and gives
    // a radius of 1.5.
    boundingSphere = Sphere(boundingBox.position, 0.5f * glm::length(boundingBox.size));
}

void BlockPlan::updateIndexCounter()
{
    // Besides the counter, this renews the bounds and drops the statistics, which makes it the one
    // call needed after a bulk change.
    updateBounds();
    clearStatisticsCache();
    // Starting at 0 keeps the counter from going negative: indices 0, 4 and 2 give 5, and an empty
    // plan gives 0.
    indexCounter = 0;
    for (const BlockPlanItem& item : items)
        indexCounter = std::max(indexCounter, indexAfter(item.index));
}

BlockPlanItem* BlockPlan::addBlock(const glm::vec3& position, const glm::vec3& size, int32_t parentIndex, int32_t index,
                                   const Color& color, const Material& material, const Matrix& orientation,
                                   int blockTypeId)
{
    // An index of -1 asks for the next free number. A given index only pushes the counter forward:
    // with the counter at 3, index 10 raises it to 11, while index 1 leaves it at 3.
    if (index == -1)
    {
        index = indexCounter;
        indexCounter = indexAfter(index);
    }
    else
    {
        indexCounter = std::max(indexCounter, indexAfter(index));
    }

    // A parentIndex that no item has yields a null parent, which is how the first block of a plan
    // is created.
    BlockPlanItem* item = createItem(getBlock(parentIndex), index, blockTypeId);
    // The item is taken out of the lookups while its values change, because the group key contains
    // the material tier. Changing the material while registered would leave the item filed under
    // its old group.
    unregisterItem(item);
    item->block.color = color;
    item->block.setBox(Box(position, size));
    item->block.material = material;
    item->block.setOrientation(orientation);
    registerItem(item);

    // Durability depends on size and material, so it can only be computed once both are set.
    const auto durability = static_cast<float>(item->block.getStatistics().durability);
    item->maxDurability = durability;
    item->durability = durability;
    // With accumulateHealth, the durability of an item covers its whole subtree, so the ancestors
    // have to take on the new block's share.
    if (accumulateHealth)
        propagateDurability(item, durability);

    // Widening the previous corners gives what a full recomputation would, without visiting every block.
    const Box& box = item->block.box;
    // With a single item there are no earlier corners to widen: updateBounds leaves boundsLower
    // and boundsUpper untouched when a plan becomes empty, so they may still describe removed
    // blocks.
    if (items.size() == 1)
        updateBounds();
    else
        setBounds(glm::min(boundsLower, box.getLower()), glm::max(boundsUpper, box.getUpper()));
    clearStatisticsCache();
    return item;
}

BlockPlanItem* BlockPlan::addPlan(int32_t parentIndex, const BlockPlan& other, int32_t attachmentIndex)
{
    if (other.getBlock(attachmentIndex) == nullptr)
        throw std::invalid_argument("attachment item doesn't belong to other plan");
    if (getBlock(parentIndex) == nullptr)
        throw std::invalid_argument("parent item doesn't belong to plan");
    // addItems appends to the items of this plan while reading the list it was given, so adding a
    // plan to itself has to read from a copy.
    if (&other == this)
    {
        const BlockPlan copy(other);
        return addItems(parentIndex, copy.items, attachmentIndex);
    }
    return addItems(parentIndex, other.items, attachmentIndex);
}

BlockPlanItem* BlockPlan::addItems(int32_t parentIndex, const std::vector<BlockPlanItem>& otherItems,
                                   int32_t attachmentIndex)
{
    if (getBlock(parentIndex) == nullptr)
        throw std::invalid_argument("parent item doesn't belong to plan");
    const auto isAttachment = [attachmentIndex](const BlockPlanItem& item) { return item.index == attachmentIndex; };
    if (std::none_of(otherItems.begin(), otherItems.end(), isAttachment))
        throw std::invalid_argument("attachment item doesn't belong to other plan");

    // One index in use is enough to renumber all the new items; otherwise they keep their own.
    // Adding indices 0 and 1 to a plan that holds 0 to 2 with the counter at 3 gives 3 and 4. This
    // is asked before the copies are appended, while the plan holds only its own items.
    const bool indicesClash =
        std::any_of(otherItems.begin(), otherItems.end(),
                    [this](const BlockPlanItem& item) { return getBlock(item.index) != nullptr; });

    // Appending may move the item storage, so the parent is looked up only afterwards. The
    // attachment is searched from start on, because an older item of this plan may have the same
    // index.
    const std::size_t start = appendCopies(otherItems);
    BlockPlanItem* parent = getBlock(parentIndex);
    BlockPlanItem* attached =
        &*std::find_if(items.begin() + static_cast<std::ptrdiff_t>(start), items.end(), isAttachment);
    // This has to happen before the link to the parent is made: makeRoot climbs to the topmost
    // ancestor and would otherwise turn the whole plan around.
    makeRoot(attached);
    parent->addChild(attached);
    attached->parent = parent;

    for (std::size_t slot = start; slot < items.size(); ++slot)
    {
        if (indicesClash)
        {
            // The final index has to be set before registerItem files the item under it. The tree
            // links are pointers, so renumbering does not disturb them.
            items[slot].index = indexCounter;
            indexCounter = indexAfter(indexCounter);
        }
        registerItem(&items[slot]);
    }
    for (std::size_t slot = start; slot < items.size(); ++slot)
    {
        BlockPlanItem& item = items[slot];
        // Summing a subtree needs the finished links, hence a second loop after the first.
        const BlockStatistics own = accumulateHealth ? item.getSubTreeStatistics() : item.getStatistics();
        item.maxDurability = static_cast<float>(own.durability);
        // Attached items start at full durability; damage they had in the other plan is not
        // carried over.
        item.durability = item.maxDurability;
    }
    // The attached item's value already includes everything below it, so a single propagation
    // covers all the new items.
    if (accumulateHealth)
        propagateDurability(attached, attached->maxDurability);

    updateIndexCounter();
    return attached;
}

void BlockPlan::assignSubTree(BlockPlanItem& item)
{
    std::vector<int32_t> parentIndices;
    std::vector<BlockPlanItem> parts;
    for (const BlockPlanItem* member : item.collectSubTree())
    {
        // The parent of the chosen item is not among the copies, so that item gets -1 and becomes
        // the root.
        parentIndices.push_back(member == &item ? -1 : member->parent->index);
        parts.push_back(*member);
    }
    // The copies still carry links into their old plan; linkItems replaces them with links among
    // the parts. As all members are copied before setItems replaces the contents, the item may
    // also belong to this very plan.
    linkItems(parentIndices, parts);
    setItems(std::move(parts));
    updateIndexCounter();
}

void BlockPlan::removeSubTree(BlockPlanItem* item)
{
    // The ancestors give up the subtree's share first, while the item is still linked to its
    // parent.
    if (accumulateHealth)
        propagateDurability(item, -static_cast<double>(item->maxDurability));
    removeItem(item);
    // Removing blocks can shrink the bounds, which takes a full pass. The index counter is left
    // alone, so the next addBlock does not reuse a removed number.
    updateBounds();
    clearStatisticsCache();
}

void BlockPlan::removeSubTree(int32_t index)
{
    if (BlockPlanItem* item = getBlock(index))
        removeSubTree(item);
}

namespace
{
// The slot of every part by its index; refuses repeated indices and the
// index -1, which stored data uses for "no parent": written again, an item
// with that index would become its own child's parent.
std::unordered_map<int32_t, std::size_t> mapPartsByIndex(const std::vector<BlockPlanItem>& parts)
{
    std::unordered_map<int32_t, std::size_t> slots;
    slots.reserve(parts.size());
    for (std::size_t slot = 0; slot < parts.size(); ++slot)
    {
        if (parts[slot].index == -1)
            throw std::runtime_error("an item has the index -1, the graph is not a tree");
        if (!slots.emplace(parts[slot].index, slot).second)
            throw std::runtime_error("an index is repeated, the graph is not a tree");
    }
    return slots;
}
} // namespace

// Links the parts into one tree by index and returns its root, or null for no parts. The pointers
// refer to elements of the given vector, so it must not reallocate afterwards. When a check on
// roots or cycles throws, the parts are left with the links made so far.
BlockPlanItem* BlockPlan::linkItems(const std::vector<int32_t>& parentIndices, std::vector<BlockPlanItem>& parts)
{
    if (parentIndices.size() != parts.size())
        throw std::invalid_argument("parentIndices.size() != parts.size()");
    if (parts.empty())
        return nullptr;
    const auto slotsByIndex = mapPartsByIndex(parts);

    // All old links are cleared before any new one is made, because linking one part also adds to
    // the children of another.
    for (BlockPlanItem& part : parts)
    {
        part.parent = nullptr;
        part.clearChildren();
    }
    BlockPlanItem* root = nullptr;
    std::size_t rootCount = 0;
    for (std::size_t slot = 0; slot < parts.size(); ++slot)
    {
        const auto parentSlot = slotsByIndex.find(parentIndices[slot]);
        // Not only -1 makes a root: a parent index that no part has does so as well.
        if (parentSlot == slotsByIndex.end())
        {
            root = &parts[slot];
            ++rootCount;
            continue;
        }
        parts[slot].parent = &parts[parentSlot->second];
        parts[slot].parent->addChild(&parts[slot]);
    }
    // Parts 0 and 1 naming each other as parent end here. With a third part as root beside them,
    // the root count is 1, and the size check below finds that the root reaches one part out of
    // three.
    if (rootCount == 0)
        throw std::runtime_error("there are no root items, the graph is not a tree");
    if (rootCount > 1)
        throw std::runtime_error("there are multiple roots, the graph is not a tree");
    // With one root, parts that the root cannot reach hang in a cycle.
    if (root->getSubTree().size() != parts.size())
        throw std::runtime_error("there is a cycle, the graph is not a tree");
    return root;
}

// Turns the tree around so that the item becomes its root, keeping the same neighbours. For a
// chain A, B, C with C as the new root, the first pass leaves A with B, B with C and A, and C with
// B; the second removes the backward links, leaving C above B above A.
void BlockPlan::makeRoot(BlockPlanItem* item)
{
    BlockPlanItem* oldRoot = item;
    while (oldRoot->parent != nullptr)
        oldRoot = oldRoot->parent;

    // First hold every link in both directions ...
    std::deque<BlockPlanItem*> queue{oldRoot};
    while (!queue.empty())
    {
        BlockPlanItem* visited = queue.front();
        queue.pop_front();
        // The children are queued before the parent is added to them; the other way round the walk
        // would climb back up and never end.
        queue.insert(queue.end(), visited->children.begin(), visited->children.end());
        if (visited->parent != nullptr)
            visited->addChild(visited->parent);
    }
    // ... then direct them away from the new root.
    item->parent = nullptr;
    queue.push_back(item);
    while (!queue.empty())
    {
        BlockPlanItem* visited = queue.front();
        queue.pop_front();
        for (BlockPlanItem* child : visited->children)
        {
            // Dropping the backward link before the child is visited keeps this walk from
            // returning to where it came from.
            child->removeChild(visited);
            child->parent = visited;
            queue.push_back(child);
        }
    }
}

BlockPlan createSamplePlan()
{
    struct SampleBlock
    {
        int blockTypeId;
        glm::vec3 position;
        glm::vec3 size;
    };
    static const SampleBlock sampleBlocks[] = {
        {3, {0.0f, 0.0f, 0.0f}, {2.0f, 2.0f, 2.0f}},   {7, {1.25f, 0.0f, 0.0f}, {0.5f, 0.5f, 0.5f}},
        {7, {-1.25f, 0.0f, 0.0f}, {0.5f, 0.5f, 0.5f}}, {1, {2.5f, 0.0f, 0.0f}, {2.0f, 0.5f, 1.0f}},
        {1, {-2.5f, 0.0f, 0.0f}, {2.0f, 0.5f, 1.0f}},  {1, {0.5f, 0.0f, 1.5f}, {0.5f, 1.0f, 4.0f}},
        {1, {-0.5f, 0.0f, 1.5f}, {0.5f, 1.0f, 4.0f}},
    };
    BlockPlan plan;
    int32_t index = 0;
    for (const SampleBlock& sample : sampleBlocks)
    {
        // On the first pass no block 0 exists yet, so that block gets a null parent and becomes
        // the root; the other six hang directly below it.
        BlockPlanItem* item = plan.createItem(plan.getBlock(0), index++, sample.blockTypeId);
        // Only the box changes here, not type or material, so the item can stay registered.
        item->block.setBox(Box(sample.position, sample.size));
    }
    // createItem was called directly, so the counter, here 7, and the bounds are still to be set.
    plan.updateIndexCounter();
    return plan;
}

BlockPlan createSingleBlockPlan(const glm::vec3& position, const glm::vec3& size, int blockTypeId,
                                const Material& material, const Color& color, const Matrix& orientation)
{
    BlockPlan plan;
    // In the empty plan the parent index -1 finds nothing, so the block becomes the root, and its
    // index 0 moves the counter to 1.
    plan.addBlock(position, size, -1, 0, color, material, orientation, blockTypeId);
    return plan;
}

BlockPlan createSingleBlockPlan(int blockTypeId, const Color& color)
{
    return createSingleBlockPlan(glm::vec3(0.0f), glm::vec3(1.0f), blockTypeId, Material(MaterialType::Titanium), color,
                                 Matrix());
}

BlockPlan createRandomBlockPlan()
{
    constexpr int hullBlockTypeId = 1;
    BlockPlan plan;
    BlockPlanItem* item = plan.createItem(nullptr, 0, hullBlockTypeId);
    item->block.setBox(Box(glm::vec3(0.0f), threadRandom().getVector(1.0f, 2.0f)));
    // As in createSamplePlan, this makes up for bypassing addBlock: the counter becomes 1 and the
    // bounds enclose the one block.
    plan.updateIndexCounter();
    return plan;
}
