// BSP trees over the blocks of a plan, one entry per block with the block's
// box and the address of its item.
//
// Hologram blocks (intangible types) are left out. The minimum cell size is,
// on every axis, the average over all items of the sum of a block's three
// edge lengths, skipped items counting as zero; a plan without tangible
// blocks gives a tree that finds nothing.
//
// The tree points into the item array: it is valid until the array changes,
// and a plan rebuilds its tree on every change.
#pragma once

#include "Plans/BspTree.h"

#include <memory>
#include <vector>

class BlockPlanItem;

namespace gut
{

BspTree<BlockPlanItem*> bspTree(std::vector<BlockPlanItem>& items);
std::shared_ptr<BspTree<BlockPlanItem*>> bspTreePtr(std::vector<BlockPlanItem>& items);
std::unique_ptr<BspTree<BlockPlanItem*>> bspTreeUPtr(std::vector<BlockPlanItem>& items);

BspTree<const BlockPlanItem*> constBspTree(const std::vector<BlockPlanItem>& items);
std::shared_ptr<BspTree<const BlockPlanItem*>> constBspTreePtr(const std::vector<BlockPlanItem>& items);
std::unique_ptr<BspTree<const BlockPlanItem*>> constBspTreeUPtr(const std::vector<BlockPlanItem>& items);
// Over a chosen part of a plan's items (its light sources, say), pointing to
// the same items as a tree over the whole plan does.
BspTree<const BlockPlanItem*> constBspTree(const std::vector<const BlockPlanItem*>& items);

} // namespace gut
