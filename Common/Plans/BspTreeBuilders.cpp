/*
 * Turns a list of plan items into a finished tree in one pass: each public function makes an empty
 * tree, and one shared template fills it, sets its minimum cell size and builds it. The variants
 * differ in how the tree is owned and whether its values are const pointers. Small helper
 * functions hide from the template whether the list holds items or pointers to items.
 */
#include "BspTreeBuilders.h"

#include "Plans/BlockPlanItem.h"

#include <glm/common.hpp>
#include <limits>

namespace
{

const Block::Block& blockOfTreeItem(const BlockPlanItem& item)
{
    return item.block;
}

// Overload for lists of pointers. The pointer is dereferenced unchecked, so such a list must not
// hold null.
const Block::Block& blockOfTreeItem(const BlockPlanItem* item)
{
    return item->block;
}

// Fills the tree with one entry per tangible item, value = valueOf(item), and
// builds it over the bounds of those entries.
template <typename T, typename Items, typename ValueOf>
void fillAndBuild(BspTree<T>& tree, Items& items, const ValueOf& valueOf)
{
    constexpr float infinity = std::numeric_limits<float>::infinity();
    // Inverted infinite bounds let the first tangible box replace both corners, wherever it lies.
    glm::vec3 lower(infinity);
    glm::vec3 upper(-infinity);
    float edgeSum = 0.0f;
    for (auto& item : items)
    {
        const Block::Block& block = blockOfTreeItem(item);
        // Skipped before bounds and sum are touched, so an intangible block cannot widen the root
        // cell.
        if (block.getType().intangible)
            continue;
        const Box& box = block.box;
        tree.add(valueOf(item), box);
        lower = glm::min(lower, box.getLower());
        upper = glm::max(upper, box.getUpper());
        edgeSum += box.size.x + box.size.y + box.size.z;
    }

    // Without entries the bounds stay inverted (centre NaN, size -inf): a
    // tree that finds nothing. Without items the minimum size is NaN, which
    // never ends a split, but then nothing is inserted either.
    Box bounds;
    bounds.setCorners(lower, upper);
    // The divisor counts skipped items too: tangible boxes of 2x2x2 and 4x2x2 plus one intangible
    // item give (6 + 8) / 3, about 4.67 on each axis.
    tree.setMinSize(glm::vec3(items.empty() ? std::numeric_limits<float>::quiet_NaN()
                                            : edgeSum / float(items.size())));
    tree.build(bounds);
}

// Takes the item by reference, since the address of a by-value parameter would dangle once the
// call returns.
BlockPlanItem* addressOf(BlockPlanItem& item)
{
    return &item;
}

const BlockPlanItem* constAddressOf(const BlockPlanItem& item)
{
    return &item;
}

// Passes the element's own value on, not its address, so the tree does not depend on the pointer
// list after the build, only on the items.
const BlockPlanItem* samePointerToItem(const BlockPlanItem* item)
{
    return item;
}

} // namespace

namespace gut
{

BspTree<BlockPlanItem*> bspTree(std::vector<BlockPlanItem>& items)
{
    BspTree<BlockPlanItem*> tree;
    fillAndBuild(tree, items, addressOf);
    return tree;
}

std::shared_ptr<BspTree<BlockPlanItem*>> bspTreePtr(std::vector<BlockPlanItem>& items)
{
    // Allocated first and filled in place, so the finished tree is never copied.
    auto tree = std::make_shared<BspTree<BlockPlanItem*>>();
    fillAndBuild(*tree, items, addressOf);
    return tree;
}

std::unique_ptr<BspTree<BlockPlanItem*>> bspTreeUPtr(std::vector<BlockPlanItem>& items)
{
    auto tree = std::make_unique<BspTree<BlockPlanItem*>>();
    fillAndBuild(*tree, items, addressOf);
    return tree;
}

BspTree<const BlockPlanItem*> constBspTree(const std::vector<BlockPlanItem>& items)
{
    BspTree<const BlockPlanItem*> tree;
    fillAndBuild(tree, items, constAddressOf);
    return tree;
}

std::shared_ptr<BspTree<const BlockPlanItem*>> constBspTreePtr(const std::vector<BlockPlanItem>& items)
{
    auto tree = std::make_shared<BspTree<const BlockPlanItem*>>();
    fillAndBuild(*tree, items, constAddressOf);
    return tree;
}

std::unique_ptr<BspTree<const BlockPlanItem*>> constBspTreeUPtr(const std::vector<BlockPlanItem>& items)
{
    auto tree = std::make_unique<BspTree<const BlockPlanItem*>>();
    fillAndBuild(*tree, items, constAddressOf);
    return tree;
}

BspTree<const BlockPlanItem*> constBspTree(const std::vector<const BlockPlanItem*>& items)
{
    BspTree<const BlockPlanItem*> tree;
    fillAndBuild(tree, items, samePointerToItem);
    return tree;
}

} // namespace gut
