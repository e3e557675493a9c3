// The any-hit test of the ambient-occlusion pass: does a ray meet some block
// of a BSP tree over a plan's blocks?
//
// A ray counts from its origin (t = 0) to origin + direction (t = 1), so the
// direction's length is its reach. Each entry gets a cheap slab test of its
// axis-aligned box (entered before t = 1, left after t = 0), then the exact
// shape of the block's box (its face planes, placed by the identity,
// clipping [0, 1]; a cube's are its box's faces). The tree's any-hit walk
// (BspTree::anyRayHit) takes the entries of the cell that holds the ray's
// origin first, then a node's own entries, then the children whose entries
// the ray's line may meet, the one it enters first before the other. The
// first hit ends the walk; the order changes only the time it takes. Plan
// units.
//
// Boxes are closed: a ray that lies in a face plane of a box (running along
// the face, or along the plane beside it) meets the box when its origin lies
// within the box's extent along that face's axis, whichever axis it is; the
// exact shape test answers such rays the same way.
//
// Threads: reads the tree only; any number of threads may test one tree.
#pragma once

#include "Plans/BoundsTests.h"
#include "Plans/Box.h"
#include "Plans/BspTree.h"
#include "Plans/ShapePlanes.h"
#include "Utilities/Matrix.h"
#include "Utilities/Ray.h"

class BlockPlanItem;

// The exact shape test of a block, once the slab test of its box has passed:
// the shape's face planes clip [0, 1]. Most blocks are cubes, whose shape is
// their box: their faces are clipped against straight from its corners.
[[gnu::always_inline]] inline bool rayMeetsShapeOfBox(const Box& box, const Ray& ray)
{
    float tMin = 0.0f, tMax = 1.0f;
    if (box.type == Box::Cube || box.type == Box::OrientedCube)
        return clipRayByCubeFaces(box.getLower(), box.getUpper(), ray, tMin, tMax);
    return ShapePlanes(box, Matrix()).clip(ray, tMin, tMax);
}

// The test of one block: the slab test of the box's axis-aligned extent, then
// the exact shape (type, look and up) of the box, both within [0, 1]. Inline,
// for loops over many blocks.
[[gnu::always_inline]] inline bool rayHitsBlockBox(const Box& box, const Ray& ray)
{
    float enter = 0.0f, exit = 0.0f;
    return rayEntersClosedBounds(box.getLower(), box.getUpper(), ray, 0.0f, 1.0f, enter, exit) &&
           rayMeetsShapeOfBox(box, ray);
}

// True when the ray meets a block listed at or below the node other than
// excluded (null excludes nothing). A null node (no child, or the root of a
// tree that was never built) holds nothing.
bool rayHitsBlock(const BspTree<const BlockPlanItem*>& tree, const BspTree<const BlockPlanItem*>::Node* node,
                  const Ray& ray, const BlockPlanItem* excluded);

// The tree's root, null for a tree that was never built.
const BspTree<const BlockPlanItem*>::Node* rootOf(const BspTree<const BlockPlanItem*>& tree);
