// The any-hit test of the ambient-occlusion pass: does a ray meet some block
// of a BSP tree over a plan's blocks?
//
// A ray counts from its origin (t = 0) to origin + direction (t = 1), so the
// direction's length is its reach. A node's own entries are tested first, in
// list order: a cheap slab test of the entry's axis-aligned box (entered
// before t = 1, left after t = 0), then the exact shape of the block's box
// (rayIntersectsShape over [0, 1], placed by the identity). Then the
// children, each only when the ray meets its cell within [0, 1] (the slab
// test), the one the ray enters first before the other. The first hit ends
// the walk. Plan units.
//
// Threads: reads the tree only; any number of threads may test one tree.
#pragma once

#include "Plans/BspTree.h"

class BlockPlanItem;
class Box;
class Ray;

// The test of one block: the slab test of the box's axis-aligned extent, then
// the exact shape (type, look and up) of the box, both within [0, 1].
bool rayHitsBlockBox(const Box& box, const Ray& ray);

// True when the ray meets a block listed at or below the node other than
// excluded (null excludes nothing). A null node (no child, or the root of a
// tree that was never built) holds nothing.
bool rayHitsBlock(const BspTree<const BlockPlanItem*>& tree, const BspTree<const BlockPlanItem*>::Node* node,
                  const Ray& ray, const BlockPlanItem* excluded);

// The tree's root, null for a tree that was never built.
const BspTree<const BlockPlanItem*>::Node* rootOf(const BspTree<const BlockPlanItem*>& tree);
