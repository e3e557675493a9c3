/*
 * Implements one node of a block tree: parent and child links, durability arithmetic, subtree
 * listing, cloning, merging and the binary record. Subtree work starts from one breadth-first
 * walk, and the index-sorted lists and the statistics total build on it. Links are raw pointers
 * kept on both sides, the child's parent and the parent's child list, and addChild and removeChild
 * change only the list, so callers set the parent themselves. When items move to another array,
 * rebasePointers and rebasePointer translate those links slot by slot.
 */
#include "Plans/BlockPlanItem.h"

#include "Persistence/ValueEncoding.h"
#include "Plans/Box.h"
#include "Utilities/Color.h"
#include "Utilities/Matrix.h"

#include <algorithm>
#include <cstdint>
#include <deque>
#include <unordered_map>

namespace
{

// Appends the subtree below top, breadth first, starting with top. Item is
// BlockPlanItem or const BlockPlanItem.
template <typename Item> void appendBreadthFirst(Item* top, std::vector<Item*>& result)
{
    // Each item is listed before its own children, an order sumSubTreeDurabilities relies on. The
    // walk keeps no record of visited items, so links that form a cycle would never let it end.
    std::deque<Item*> queue{top};
    while (!queue.empty())
    {
        Item* item = queue.front();
        queue.pop_front();
        result.push_back(item);
        queue.insert(queue.end(), item->children.begin(), item->children.end());
    }
}

template <typename Item> void sortByIndex(std::vector<Item*>& items)
{
    // The sort is stable, so items with equal indices would keep their breadth-first order.
    std::stable_sort(items.begin(), items.end(), [](const Item* a, const Item* b) { return a->index < b->index; });
}

} // namespace

// The index and both durabilities keep their zero defaults, so the creator fills them in, as
// createItem does with the index.
BlockPlanItem::BlockPlanItem(BlockPlanItem* parent, int blockTypeId) : parent(parent), block(blockTypeId)
{
}

BlockPlanItem::BlockPlanItem(BlockPlanItem* parent, int blockTypeId, const Box& box, const Matrix& orientation,
                             const Color& color)
    : BlockPlanItem(parent, blockTypeId)
{
    block.setBox(box);
    block.setOrientation(orientation);
    block.color = color;
}

void BlockPlanItem::addChild(BlockPlanItem* child)
{
    children.push_back(child);
}

void BlockPlanItem::removeChild(BlockPlanItem* child)
{
    children.erase(std::remove(children.begin(), children.end(), child), children.end());
}

void BlockPlanItem::clearChildren()
{
    children.clear();
}

BlockPlanItem* BlockPlanItem::getChild(unsigned n) const
{
    return n < children.size() ? children[n] : nullptr;
}

bool BlockPlanItem::isAncestorOf(const BlockPlanItem* other) const
{
    for (const BlockPlanItem* above = other->parent; above != nullptr; above = above->parent)
    {
        if (above == this)
            return true;
    }
    return false;
}

void BlockPlanItem::addMaxDurability(float amount)
{
    // Raising both values by the same amount keeps the missing durability constant: 80 of 100 plus
    // 20 becomes 100 of 120.
    maxDurability += amount;
    durability += amount;
}

void BlockPlanItem::subtractMaxDurability(float amount)
{
    // Only the maximum loses the amount, and existing damage absorbs it first: 80 of 100 minus 10
    // gives 80 of 90, while minus 40 gives 60 of 60.
    maxDurability -= amount;
    durability = std::min(durability, maxDurability);
}

float BlockPlanItem::damage(float amount)
{
    durability -= amount;
    return durability;
}

void BlockPlanItem::heal(float amount)
{
    durability = std::min(durability + amount, maxDurability);
}

std::vector<BlockPlanItem*> BlockPlanItem::getSubTree()
{
    std::vector<BlockPlanItem*> result;
    collectSubTree(result);
    return result;
}

std::vector<BlockPlanItem*> BlockPlanItem::collectSubTree()
{
    return getSubTree();
}

void BlockPlanItem::collectSubTree(std::vector<BlockPlanItem*>& result)
{
    // Earlier contents of the caller's vector are discarded, not extended.
    result.clear();
    appendBreadthFirst(this, result);
}

void BlockPlanItem::collectSubTree(std::list<BlockPlanItem*>& result)
{
    std::vector<BlockPlanItem*> items;
    collectSubTree(items);
    result.assign(items.begin(), items.end());
}

std::vector<BlockPlanItem*> BlockPlanItem::getSortedSubTree()
{
    std::vector<BlockPlanItem*> result = getSubTree();
    sortByIndex(result);
    return result;
}

std::vector<const BlockPlanItem*> BlockPlanItem::getSortedSubTree() const
{
    // Calls the walk directly with const pointers, because getSubTree is not available on a const
    // item.
    std::vector<const BlockPlanItem*> result;
    appendBreadthFirst(this, result);
    sortByIndex(result);
    return result;
}

BlockStatistics BlockPlanItem::getStatistics() const
{
    return block.getStatistics();
}

BlockStatistics BlockPlanItem::getSubTreeStatistics()
{
    BlockStatistics total;
    // Rounding of floating-point sums depends on the order of the terms, so the index order makes
    // the total independent of how the tree is linked.
    for (const BlockPlanItem* item : getSortedSubTree())
        total += item->getStatistics();
    return total;
}

BlockPlanItem* BlockPlanItem::cloneDetached() const
{
    // The member-wise copy also takes over the links, which still point into the source's tree and
    // must be reset here.
    auto* copy = new BlockPlanItem(*this);
    copy->parent = nullptr;
    copy->children.clear();
    return copy;
}

BlockPlanItem* BlockPlanItem::cloneSubTree() const
{
    BlockPlanItem* top = cloneDetached();
    // Recursion goes as deep as the tree. Each child copy comes back without a parent and is
    // linked on both sides here, in the original child order.
    for (const BlockPlanItem* child : children)
    {
        BlockPlanItem* childCopy = child->cloneSubTree();
        childCopy->parent = top;
        top->children.push_back(childCopy);
    }
    return top;
}

void BlockPlanItem::swapPlaces(BlockPlanItem& other)
{
    // Only links change hands; index, block and durabilities stay with their item. Each item
    // enters the other's former parent list at the end, not at the old position.
    if (parent != nullptr)
    {
        parent->removeChild(this);
        parent->addChild(&other);
    }
    if (other.parent != nullptr)
    {
        other.parent->removeChild(&other);
        other.parent->addChild(this);
    }
    // If A is the parent of B, A's list holds A itself in place of B at this point. The exchange
    // gives that list to B, so the last loop makes B the parent of A.
    std::swap(parent, other.parent);
    std::swap(children, other.children);
    // Also right when one was the other's parent: that one now stands in the
    // other's child list, and the loops below point it at its new parent.
    for (BlockPlanItem* child : children)
        child->parent = this;
    for (BlockPlanItem* child : other.children)
        child->parent = &other;
}

void BlockPlanItem::rebasePointers(const BlockPlanItem* oldBase, std::size_t count, BlockPlanItem* newBase)
{
    parent = rebasePointer(parent, oldBase, count, newBase);
    for (BlockPlanItem*& child : children)
        child = rebasePointer(child, oldBase, count, newBase);
}

void BlockPlanItem::serialize(IOutDataStream& stream) const
{
    // The order must match deserialize. Twelve bytes precede the block, and no tree links are
    // written.
    stream << index << durability << maxDurability;
    block.serialize(stream);
}

void BlockPlanItem::deserialize(IInDataStream& stream)
{
    // Read into locals first, so a read that throws leaves the index and both durabilities as they
    // were.
    int32_t newIndex = 0;
    float newDurability = 0.0f;
    float newMaxDurability = 0.0f;
    stream >> newIndex >> newDurability >> newMaxDurability;
    block.deserialize(stream);
    index = newIndex;
    durability = newDurability;
    maxDurability = newMaxDurability;
}

std::vector<double> sumSubTreeDurabilities(const std::vector<BlockPlanItem*>& breadthFirst)
{
    // Totals are keyed by address and start with each item's own block. For a chain of blocks
    // worth 10, 5 and 2 the reverse sweep adds 2 to 5, then 7 to 10, and the result is 17, 7, 2.
    std::unordered_map<const BlockPlanItem*, double> totals;
    totals.reserve(breadthFirst.size());
    for (const BlockPlanItem* member : breadthFirst)
        totals[member] = member->block.getStatistics().durability;
    // Breadth-first order puts every child behind its parent, so the reverse
    // order adds finished subtree totals upwards in one sweep.
    for (auto member = breadthFirst.rbegin(); member != breadthFirst.rend(); ++member)
    {
        // The top item's parent lies outside the list or is null, so nothing may be added to it.
        if (*member != breadthFirst.front())
            totals[(*member)->parent] += totals[*member];
    }
    std::vector<double> result;
    result.reserve(breadthFirst.size());
    for (const BlockPlanItem* member : breadthFirst)
        result.push_back(totals[member]);
    return result;
}

void propagateDurability(BlockPlanItem* item, double delta)
{
    const auto amount = static_cast<float>(delta);
    for (BlockPlanItem* ancestor = item->parent; ancestor != nullptr; ancestor = ancestor->parent)
    {
        // subtractMaxDurability expects a positive amount: a delta of -30 is passed on as 30.
        if (delta >= 0.0)
            ancestor->addMaxDurability(amount);
        else
            ancestor->subtractMaxDurability(-amount);
    }
}

BlockPlanItem* rebasePointer(BlockPlanItem* pointer, const BlockPlanItem* oldBase, std::size_t count,
                             BlockPlanItem* newBase)
{
    // Compared as integers because the pointer may belong to a different array or to released
    // memory. An item at slot 3 lies three item sizes past the start and yields newBase + 3; the
    // end of the old range is exclusive.
    const auto address = reinterpret_cast<std::uintptr_t>(pointer);
    const auto start = reinterpret_cast<std::uintptr_t>(oldBase);
    if (pointer == nullptr || address < start || address >= start + count * sizeof(BlockPlanItem))
        return pointer;
    return newBase + (address - start) / sizeof(BlockPlanItem);
}

void BlockPlanItem::mergeItems(BlockPlanItem* keeper, BlockPlanItem* absorbed)
{
    // Without the exchange the keeper would adopt its own ancestors, or itself, as children and
    // the tree would contain a cycle.
    if (absorbed->isAncestorOf(keeper))
        keeper->swapPlaces(*absorbed);

    for (BlockPlanItem* child : absorbed->children)
    {
        keeper->addChild(child);
        child->parent = keeper;
    }
    absorbed->clearChildren();
    if (absorbed->parent != nullptr)
        absorbed->parent->removeChild(absorbed);
    absorbed->parent = nullptr;

    const Box& a = keeper->block.box;
    const Box& b = absorbed->block.box;
    // Both corners are computed before the box is written, since a refers to the keeper's own box.
    // Boxes spanning -1 to 1 and 1 to 3 on an axis become -1 to 3. Durabilities are not touched.
    const glm::vec3 lower = glm::min(a.getLower(), b.getLower());
    const glm::vec3 upper = glm::max(a.getUpper(), b.getUpper());
    keeper->block.box.setCorners(lower, upper);
}
