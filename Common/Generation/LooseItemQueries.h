// Spatial questions over the loose items of a plan being generated: a BSP
// tree of the items and query results in item-index order, so that what the
// generator does with them never depends on where the items lie in memory.
// Plan units. Stateless; no lock.
#pragma once

#include "Plans/BspTree.h"

#include <set>
#include <vector>

class BlockPlanItem;

namespace loose_items
{

// Every item with its box; the minimum cell size is, on every axis, the mean
// over the items of size.x + size.y + size.z; the bounds are the union of the
// item boxes. An empty list gives an empty tree.
BspTree<BlockPlanItem*> buildTree(const std::vector<BlockPlanItem*>& items);

// The items whose boxes overlap the box, by ascending item index.
std::vector<BlockPlanItem*> queryByIndex(const BspTree<BlockPlanItem*>& tree, const Box& box);

} // namespace loose_items
