// Removing one block and finding which parts of the tree lose their
// connection with it. Touching is tested on axis-aligned boxes through a
// BoxTree that only ever holds blocks known to stay, so a detached part is
// tested against what is already connected; after each reconnection the pass
// starts again, because the new part can be the bridge for another.
//
// removeBlock and getRemovedBlocks walk the same sets in the same order, so a
// prediction made just before a removal names exactly what the removal takes.

#include "Plans/BlockPlan.h"
#include "Plans/BoxTree.h"


namespace
{

// A part hangs on a block unless that block is intangible and the part's
// block is not.
bool canHangOn(const BlockPlanItem& part, const BlockPlanItem& holder)
{
    return !holder.block.getType().intangible || part.block.getType().intangible;
}

// The block's box grown by a thousandth of its size, so that faces, edges and
// corners that meet count as touching.
Box touchBox(const BlockPlanItem& item)
{
    return Box(item.block.box.position, item.block.box.size * 1.001f);
}

BoxTree makeConnectionTree(const Box& bounds)
{
    return BoxTree(bounds, bounds.size * 0.1f);
}

void insertSubTree(BoxTree& tree, const BlockPlanItem* top)
{
    for (const BlockPlanItem* member : top->getSortedSubTree())
        tree.insert(member->index, member->block.box);
}

// The first block of the part's subtree, in ascending index order, that
// touches a connected block it may hang on, with that block's index.
template <typename Plan>
bool findHold(Plan& plan, const BoxTree& tree, const BlockPlanItem* partTop, int32_t& partIndex, int32_t& holderIndex)
{
    for (const BlockPlanItem* member : partTop->getSortedSubTree())
    {
        std::set<int> hits;
        tree.query(touchBox(*member), hits);
        for (int hit : hits)
        {
            const BlockPlanItem* holder = plan.getBlock(hit);
            if (holder != nullptr && canHangOn(*member, *holder))
            {
                partIndex = member->index;
                holderIndex = hit;
                return true;
            }
        }
    }
    return false;
}

// The detached part with the smallest index that has a hold, with that hold.
template <typename Plan>
bool findHeldPart(Plan& plan, const BoxTree& tree, const std::set<int32_t>& detached, int32_t& partIndex,
                  int32_t& holdIndex, int32_t& holderIndex)
{
    for (int32_t candidate : detached)
    {
        if (findHold(plan, tree, plan.getBlock(candidate), holdIndex, holderIndex))
        {
            partIndex = candidate;
            return true;
        }
    }
    return false;
}

} // namespace

void BlockPlan::removeBlock(int32_t index, std::vector<BlockPlan>* separatedParts)
{
    BlockPlanItem* removed = getBlock(index);
    if (removed == nullptr)
        return;
    BoxTree tree = makeConnectionTree(boundingBox);

    std::set<int32_t> detached;
    for (BlockPlanItem* child : removed->children)
    {
        detached.insert(child->index);
        child->parent = nullptr;
    }
    removed->clearChildren();
    if (removed == root && !detached.empty())
    {
        root = getBlock(*detached.begin());
        detached.erase(detached.begin());
    }
    // Slots move from here on; only indices are kept.
    removeSubTree(removed);

    if (!detached.empty())
    {
        insertSubTree(tree, root);
        reconnectDetachedParts(tree, detached);
        for (int32_t partIndex : detached)
        {
            BlockPlanItem* part = getBlock(partIndex);
            if (separatedParts != nullptr)
            {
                separatedParts->emplace_back(*part);
                separatedParts->back().accumulateHealth = accumulateHealth;
            }
            removeSubTree(part);
        }
    }
    updateBounds();
    clearStatisticsCache();
}

void BlockPlan::reconnectDetachedParts(BoxTree& tree, std::set<int32_t>& detached)
{
    int32_t partIndex = 0;
    int32_t holdIndex = 0;
    int32_t holderIndex = 0;
    while (findHeldPart(*this, tree, detached, partIndex, holdIndex, holderIndex))
    {
        BlockPlanItem* hold = getBlock(holdIndex);
        BlockPlanItem* holder = getBlock(holderIndex);
        makeRoot(hold);
        holder->addChild(hold);
        hold->parent = holder;
        refreshDurability(hold);
        if (accumulateHealth)
            propagateDurability(hold, hold->maxDurability);
        insertSubTree(tree, hold);
        detached.erase(partIndex);
    }
}

std::set<const BlockPlanItem*> BlockPlan::getRemovedBlocks(int32_t index) const
{
    const BlockPlanItem* removed = getBlock(index);
    if (removed == nullptr)
        return {};
    std::set<const BlockPlanItem*> result{removed};
    BoxTree tree = makeConnectionTree(boundingBox);

    std::set<int32_t> detached;
    for (const BlockPlanItem* child : removed->children)
        detached.insert(child->index);
    const BlockPlanItem* mainBlock = root;
    if (removed == root)
    {
        mainBlock = detached.empty() ? nullptr : getBlock(*detached.begin());
        if (!detached.empty())
            detached.erase(detached.begin());
    }
    if (detached.empty())
        return result;

    std::set<int32_t> leftOut{index};
    for (int32_t partIndex : detached)
    {
        for (const BlockPlanItem* member : getBlock(partIndex)->getSortedSubTree())
            leftOut.insert(member->index);
    }
    for (const BlockPlanItem* member : mainBlock->getSortedSubTree())
    {
        if (leftOut.count(member->index) == 0)
            tree.insert(member->index, member->block.box);
    }

    int32_t partIndex = 0;
    int32_t holdIndex = 0;
    int32_t holderIndex = 0;
    while (findHeldPart(*this, tree, detached, partIndex, holdIndex, holderIndex))
    {
        insertSubTree(tree, getBlock(partIndex));
        detached.erase(partIndex);
    }
    for (int32_t separated : detached)
    {
        for (const BlockPlanItem* member : getBlock(separated)->getSortedSubTree())
            result.insert(member);
    }
    return result;
}
