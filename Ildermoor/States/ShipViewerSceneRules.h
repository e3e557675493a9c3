// The rules that decide what some of the ship viewer's test scenes show,
// apart from their drawing: the BSP nodes of one depth, where test docks go
// and which of them fit, the axis-aligned orientations of a block, and the
// timing line. Plan frame and plan units.
//
// Pure functions of their arguments (dockBlockOrder draws from the Random it
// is given): any thread.
#pragma once

#include "Components/DockingPositions.h"
#include "Plans/BspTree.h"
#include "Plans/Direction.h"

#include <array>
#include <cstddef>
#include <string>
#include <vector>

class BlockPlan;
class BlockPlanItem;
class CraftStyleDescription;
class Random;
class TimeStatistics;

namespace cp
{
class BspTree;
}

// The nodes that a depth of a plan's BSP tree selects.
struct BspLevelSelection
{
    std::vector<const BspTree<const BlockPlanItem*>::Node*> nodes;
    // The depth lies below the deepest node, so nodes holds every node that
    // holds items instead.
    bool belowDeepest = false;
};

// The nodes at the depth, found level by level from the root (depth 0); a
// negative depth gives the root. Nothing for a tree without nodes.
BspLevelSelection selectBspLevel(const BspTree<const BlockPlanItem*>& tree, int depth);

// A candidate dock and whether it was taken.
struct TestedDock
{
    cp::DockingPositions::Dock dock;
    bool accepted = false;
};

// The search stops after this many accepted docks.
constexpr std::size_t maxTestDocks = 8;

// The blocks that may carry a dock (types 1, 2, 5 and 6), sorted by their
// index and then shuffled: each place in turn swaps with one drawn from all
// places (one getInt each, none for a single block).
std::vector<const BlockPlanItem*> dockBlockOrder(const BlockPlan& plan, Random& random);
// Four docks 0.5 outside the centres of the block's faces along +x, -x, +z
// and -z, each facing away from the block.
std::array<cp::DockingPositions::Dock, 4> dockCandidates(const Box& block);
// No block lies in the candidate's approach box, and its docking box meets
// that of no dock taken before.
bool acceptsDock(const cp::DockingPositions::Dock& candidate, const cp::BspTree& tree,
                 const std::vector<cp::DockingPositions::Dock>& accepted);
// Every candidate of the blocks in turn, tested, until maxTestDocks are taken.
std::vector<TestedDock> placeTestDocks(const std::vector<const BlockPlanItem*>& blocks, const cp::BspTree& tree);

// The 24 orientations of a block as (look, up): each axis direction with each
// of the four directions perpendicular to it.
std::vector<std::pair<Direction, Direction>> axisOrientations();

// "BSP time taken: " and the average of the broad phase's samples.
std::string bspTimingLine(const TimeStatistics& broadPhase);

// The parameter scene's text, one "label: value" a line, the last one without
// a line end: the budget, the plan's block count and the description's values.
std::string craftParametersText(int volumeBudget, std::size_t blockCount, const CraftStyleDescription& description);
