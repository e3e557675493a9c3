// Helpers that many parts share when they work with plans and crafts:
// orientation matrices for the six axis directions, the horizontal direction
// between two sectors, a content hash of a plan, a consistency check of a
// plan's block tree and the rebuilding of a plan from a loose selection of
// blocks.
//
// Plain functions without state; each works on the caller's thread and on
// objects that no other thread changes meanwhile.
#pragma once

#include "Plans/Direction.h"
#include "Utilities/Matrix.h"

#include <cstdint>
#include <glm/vec3.hpp>
#include <vector>

class BlockPlan;
class BlockPlanItem;
class Coordinates;

namespace gut
{

// A rotation whose up axis points along the direction: (3) "y" is the
// identity. A raw value outside 0..5 gives three zero axes (position 0).
Matrix getDirectionMatrix(Direction direction);
// The direction of the matrix's up axis (dominant component and its sign).
Direction getUpDirection(const Matrix& matrix);
// The unit direction from one sector to another in the x/z plane (sector x
// maps to x, sector y to z); zero between equal coordinates.
glm::vec3 getHorizontalDirection(const Coordinates& from, const Coordinates& to);

// A hash of the plan's content, starting at 5431 and fed per item in storage
// order: parent index (0 for the root), index, material tier, colour, block
// type, size and centre rounded to 3 decimals, look and up (as a type 0 box
// reports them). Equal plans give equal hashes in every run.
uint64_t getPlanHash(const BlockPlan& plan);

// Checks the block tree below the root: throws std::runtime_error "Circular
// dependency in graph!" for an item reached twice and "Faulty parent found!"
// for a child whose parent link points elsewhere. Then writes to standard
// output every item whose maximum durability differs by more than 0.1 from
// the durability of the blocks of its subtree, and every child with a larger
// maximum durability than its parent. Nothing happens for a plan without root.
void validatePlan(const BlockPlan& plan);
void validatePlan(BlockPlanItem& root);

// A standalone plan from a selection of blocks that may come from different
// places of a plan: the copies keep the links found among them, the largest
// connected tree stays, and other blocks join it where their box, grown by
// 0.01, meets a kept block; blocks that never touch it are dropped. The kept
// blocks are renumbered 0 to n - 1 in the order in which they were kept, and
// durabilities are recomputed. An empty selection gives an empty plan. The
// selection is not changed.
BlockPlan rebuildPlan(const std::vector<BlockPlanItem*>& items);

} // namespace gut
