/*
 * Computes what the viewer's test scenes show, without drawing anything. The dock functions form a
 * chain: dockBlockOrder gives the sequence of blocks, placeTestDocks walks it, dockCandidates
 * proposes places at each block and acceptsDock judges them against the tree and the docks taken
 * so far. The order of the blocks therefore decides which docks win. The BSP selection, the
 * orientations and the two texts stand alone and keep no state between calls.
 */
#include "ShipViewerSceneRules.h"

#include "Components/BspTree.h"
#include "Generation/CraftStyleDescription.h"
#include "Ildermoor/Client/TimeStatistics.h"
#include "Plans/BlockPlan.h"
#include "Plans/BlockPlanItem.h"
#include "Plans/IntersectionTests.h"
#include "Utilities/Random.h"
#include "Utilities/ValueText.h"

#include <algorithm>
#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <sstream>
#include <utility>

BspLevelSelection selectBspLevel(const BspTree<const BlockPlanItem*>& tree, int depth)
{
    BspLevelSelection selection;
    if (tree.getNodeCount() == 0)
        return selection;
    // Node 0 is taken as the root, which is why the empty tree has to return before this line.
    std::vector<const BspTree<const BlockPlanItem*>::Node*> level = {tree.getNode(0)};
    // Each pass replaces the level by its children. With a root and two leaf children, depth 0
    // makes no pass and keeps the root, depth 1 gives both leaves, and depth 2 empties the level,
    // which ends the loop and leads to the fallback below.
    for (int reached = 0; reached < depth && !level.empty(); ++reached)
    {
        // Collected apart, because adding to level while the loop below walks it would invalidate
        // its iterators.
        std::vector<const BspTree<const BlockPlanItem*>::Node*> next;
        for (const auto* node : level)
            for (const int child : {node->first, node->second})
                if (child != -1)
                    next.push_back(tree.getNode(child));
        level = std::move(next);
    }
    if (!level.empty())
    {
        selection.nodes = std::move(level);
        return selection;
    }
    selection.belowDeepest = true;
    // Walks the nodes by number, not by level, so the result follows the tree's storage order and
    // mixes depths.
    for (std::size_t index = 0; index < tree.getNodeCount(); ++index)
        if (tree.getNode(int(index))->itemCount() > 0)
            selection.nodes.push_back(tree.getNode(int(index)));
    return selection;
}

std::vector<const BlockPlanItem*> dockBlockOrder(const BlockPlan& plan, Random& random)
{
    std::vector<const BlockPlanItem*> blocks;
    for (const int type : {1, 2, 5, 6})
    {
        const BlockPlan::ItemList& ofType = plan.getBlocksByType(type);
        blocks.insert(blocks.end(), ofType.begin(), ofType.end());
    }
    // The lists arrive grouped by type. Sorting by index first makes the shuffle start from the
    // plan's own order, so the same random draws lead to the same result.
    std::sort(blocks.begin(), blocks.end(),
              [](const BlockPlanItem* a, const BlockPlanItem* b) { return a->index < b->index; });
    // This is -1 without blocks, but then the loop below makes no pass and no number is drawn from
    // the range.
    const int last = int(blocks.size()) - 1;
    // The partner comes from the whole list, not just from the places still to come, so a block
    // already swapped may move again. Another range would give another order for the same seed.
    for (std::size_t place = 0; place < blocks.size(); ++place)
        std::swap(blocks[place], blocks[std::size_t(random.getInt(0, last))]);
    return blocks;
}

std::array<cp::DockingPositions::Dock, 4> dockCandidates(const Box& block)
{
    std::array<cp::DockingPositions::Dock, 4> docks;
    const glm::vec3 directions[] = {{1.0f, 0.0f, 0.0f}, {-1.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 1.0f}, {0.0f, 0.0f, -1.0f}};
    for (std::size_t side = 0; side < docks.size(); ++side)
    {
        const glm::vec3& direction = directions[side];
        // The dot product with the absolute direction picks the block's size along that axis,
        // positive for the negative sides too. A block of size (2, 4, 6) gets a reach of 0.5 + 1 =
        // 1.5 along x and 0.5 + 3 = 3.5 along z.
        const float reach = 0.5f + glm::dot(glm::abs(direction), block.size) / 2.0f;
        docks[side] = cp::DockingPositions::Dock(block.position + direction * reach, direction);
    }
    return docks;
}

bool acceptsDock(const cp::DockingPositions::Dock& candidate, const cp::BspTree& tree,
                 const std::vector<cp::DockingPositions::Dock>& accepted)
{
    if (tree.intersects(candidate.getApproachBox(), nullptr))
        return false;
    const Box docking = candidate.getDockingBox();
    // With nothing accepted yet this is true, so the first dock has to pass the tree test alone.
    return std::none_of(accepted.begin(), accepted.end(),
                        [&](const cp::DockingPositions::Dock& dock)
                        { return boxesIntersect(docking, dock.getDockingBox()); });
}

std::vector<TestedDock> placeTestDocks(const std::vector<const BlockPlanItem*>& blocks, const cp::BspTree& tree)
{
    std::vector<TestedDock> tested;
    std::vector<cp::DockingPositions::Dock> accepted;
    for (const BlockPlanItem* block : blocks)
        for (const cp::DockingPositions::Dock& candidate : dockCandidates(block->block.box))
        {
            // Checked before a candidate is tested, so after a full search the last entry is the
            // eighth accepted dock. The rejected ones do not count towards the limit.
            if (accepted.size() >= maxTestDocks)
                return tested;
            const bool fits = acceptsDock(candidate, tree, accepted);
            if (fits)
                accepted.push_back(candidate);
            // Rejected candidates are recorded too, but since they never enter accepted they block
            // no later one.
            tested.push_back({candidate, fits});
        }
    return tested;
}

std::vector<std::pair<Direction, Direction>> axisOrientations()
{
    std::vector<std::pair<Direction, Direction>> orientations;
    for (const Direction look : Direction::all())
        for (const Direction up : look.getPerpendiculars())
            orientations.emplace_back(look, up);
    return orientations;
}

std::string bspTimingLine(const TimeStatistics& broadPhase)
{
    // No unit follows the number.
    std::ostringstream line;
    line << "BSP time taken: " << broadPhase.average;
    return line.str();
}

// The description keeps no plating flag (its maker draws one and keeps it
// nowhere), so the line shows that of a description never filled: 0.
std::string craftParametersText(int volumeBudget, std::size_t blockCount, const CraftStyleDescription& description)
{
    auto countOf = [&](int kind)
    { return std::count(description.kinds.begin(), description.kinds.end(), kind); };
    std::ostringstream text;
    // Several labels differ from the fields they print: shape shows baseSize, averageSize shows
    // scale and containerSizeFactor shows discScale.
    text << "budget: " << volumeBudget << "\n"
         << "blocks: " << blockCount << "\n"
         << "\n"
         << "structure: " << (description.symmetric != 0 ? "ordered" : "chaotic") << "\n"
         << "\n"
         << "shape: " << description.baseSize << "\n"
         << "averageSize: " << description.scale << "\n"
         << "extremity: " << description.variation << "\n"
         << "\n"
         << "bodySizeFactor: " << description.bodyScale << "\n"
         << "armSizeFactor: " << description.armScale << "\n"
         << "engineSizeFactor: " << description.engineScale << "\n"
         << "containerSizeFactor: " << description.discScale << "\n"
         << "\n"
         << "rootMirror: " << description.mirrorAxis << "\n"
         << "\n"
         << "numArms: " << countOf(1) << "\n"
         << "numEngines: " << countOf(3) << "\n"
         << "numBodies: " << countOf(0) << "\n"
         << "numShortArms: " << countOf(2) << "\n"
         << "\n"
         << "preferredDirection: " << description.preferredDirection << "\n"
         << "\n"
         << "numAntennae: " << description.maxAntennas << "\n"
         << "plating: " << 0 << "\n"
         << "\n"
         << "armLengthProbability: " << description.armWeight;
    return text.str();
}
