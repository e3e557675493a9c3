/*
 * Builds a search tree over loose items and answers box queries in a repeatable order.
 */
#include "Generation/LooseItemQueries.h"

#include "Plans/BlockPlanItem.h"

#include <algorithm>
#include <glm/common.hpp>

namespace loose_items
{

BspTree<BlockPlanItem*> buildTree(const std::vector<BlockPlanItem*>& items)
{
    BspTree<BlockPlanItem*> tree;
    if (items.empty())
        return tree;
    // Starting from the first box and not from zero keeps the origin out of the bounds when the
    // items lie away from it.
    glm::vec3 lower = items.front()->block.box.getLower();
    glm::vec3 upper = items.front()->block.box.getUpper();
    double sizeSum = 0.0;
    for (BlockPlanItem* item : items)
    {
        const Box& box = item->block.box;
        tree.add(item, box);
        lower = glm::min(lower, box.getLower());
        upper = glm::max(upper, box.getUpper());
        sizeSum += double(box.size.x) + double(box.size.y) + double(box.size.z);
    }
    // Items of 1x1x1 and 2x3x4 have sums 3 and 9, so the minimum cell size is 6 on each axis.
    tree.setMinSize(glm::vec3(float(sizeSum / double(items.size()))));
    Box bounds;
    bounds.setCorners(lower, upper);
    tree.build(bounds);
    return tree;
}

std::vector<BlockPlanItem*> queryByIndex(const BspTree<BlockPlanItem*>& tree, const Box& box)
{
    // The set is ordered by pointer value, which can differ between runs, hence the sort by index.
    const std::set<BlockPlanItem*> found = tree.query(box);
    std::vector<BlockPlanItem*> sorted(found.begin(), found.end());
    std::sort(sorted.begin(), sorted.end(),
              [](const BlockPlanItem* a, const BlockPlanItem* b) { return a->index < b->index; });
    return sorted;
}

} // namespace loose_items
