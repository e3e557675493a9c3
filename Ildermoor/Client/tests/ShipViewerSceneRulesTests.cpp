// The deciding rules of the ship viewer's test scenes, without GL: the BSP
// nodes of a depth, the test docks, the 24 block orientations and the two
// texts.

#include "Components/BspTree.h"
#include "Components/Entity.h"
#include "Components/Plan.h"
#include "Components/tests/VolumeTesting.h"
#include "Components/ComponentType.h"
#include "Components/EntityDescriptor.h"
#include "Generation/CraftStyleDescription.h"
#include "Ildermoor/Client/TimeStatistics.h"
#include "Ildermoor/States/ShipViewerSceneRules.h"
#include "Plans/BlockPlan.h"
#include "Plans/BlockPlanItem.h"
#include "Plans/BspTreeBuilders.h"
#include "Utilities/Random.h"

#include <algorithm>
#include <glm/vec3.hpp>
#include <gtest/gtest.h>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace
{

// Only what differs between test blocks; sceneRulesPlan() gives them all the same size and sets
// their parents.
struct SceneRulesBlock
{
    glm::vec3 position;
    int type;
};

// One-unit blocks of the types at the positions, the first the root.
BlockPlan sceneRulesPlan(const std::vector<SceneRulesBlock>& blocks)
{
    BlockPlan plan;
    // Parent -1 makes the first block the root. All others hang directly on it, at index 0, even
    // where they do not touch it, so tests may place blocks far apart.
    for (const SceneRulesBlock& block : blocks)
        addBlockAt(plan, block.position, plan.getItems().empty() ? -1 : 0, glm::vec3(1.0f), block.type);
    return plan;
}

// An entity of the plan and its tree alone (no client components, no GL).
std::shared_ptr<Entity> sceneRulesCraft(const BlockPlan& plan)
{
    // The order matters: the Plan component must be in the descriptor before its plan can be set,
    // and the plan must be set before createComponents() builds the entity from the descriptor.
    EntityDescriptor descriptor;
    descriptor.addComponent(int(cp::ComponentType::Plan));
    descriptor.addComponent(int(cp::ComponentType::BspTree));
    descriptor.get<cp::Plan>().setPlan(plan);
    auto craft = std::make_shared<Entity>(nullptr);
    craft->createComponents(descriptor);
    return craft;
}

// Keeps the order of testing, so a place in the result tells which side of which block was
// accepted or refused.
std::vector<bool> sceneRulesAcceptance(const std::vector<TestedDock>& tested)
{
    std::vector<bool> accepted;
    for (const TestedDock& dock : tested)
        accepted.push_back(dock.accepted);
    return accepted;
}

} // namespace

TEST(ShipViewerSceneRules, ABspDepthSelectsItsNodesTheRootOrEveryNodeHoldingItems)
{
    std::vector<SceneRulesBlock> blocks;
    // Lays 40 blocks out in five rows of eight, 3 units apart: block 13 is in column 5 of row 1,
    // at (15, 3, 0). That is enough for the root to be split.
    for (int i = 0; i < 40; ++i)
        blocks.push_back({glm::vec3(float(i % 8) * 3.0f, float(i / 8) * 3.0f, 0.0f), 1});
    const BlockPlan plan = sceneRulesPlan(blocks);
    const BspTree<const BlockPlanItem*> tree = gut::constBspTree(plan.getItems());
    const auto* root = tree.getNode(0);
    ASSERT_TRUE(root->hasChildren());

    // What a depth below the deepest should select. The lists are compared with their order, so
    // these are gathered by rising index.
    std::vector<const BspTree<const BlockPlanItem*>::Node*> holding;
    for (std::size_t index = 0; index < tree.getNodeCount(); ++index)
        if (tree.getNode(int(index))->itemCount() > 0)
            holding.push_back(tree.getNode(int(index)));
    // The nodes of depth 1, first before second; -1 stands for a child that is not there.
    std::vector<const BspTree<const BlockPlanItem*>::Node*> children;
    for (const int child : {root->first, root->second})
        if (child != -1)
            children.push_back(tree.getNode(child));

    struct Case
    {
        int depth;
        std::vector<const BspTree<const BlockPlanItem*>::Node*> nodes;
        bool belowDeepest;
    };
    // Depths of 0 and less give the root alone, 1 its children, and 1000, far below the deepest
    // node, every node holding items, with the flag set.
    const Case cases[] = {
        {0, {root}, false}, {-1, {root}, false}, {-7, {root}, false}, {1, children, false}, {1000, holding, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.depth);
        const BspLevelSelection selection = selectBspLevel(tree, c.depth);
        EXPECT_EQ(selection.nodes, c.nodes);
        EXPECT_EQ(selection.belowDeepest, c.belowDeepest);
    }

    // The deepest depth that has nodes still gives them, not the fallback.
    int deepest = 0;
    // Ends at the first depth without nodes, where the fallback sets the flag. A result above 1
    // shows that the tree goes deeper than the table's depth 1.
    while (!selectBspLevel(tree, deepest + 1).belowDeepest)
        ++deepest;
    EXPECT_FALSE(selectBspLevel(tree, deepest).nodes.empty());
    EXPECT_GT(deepest, 1);

    // A tree without nodes has no root to give, so even depth 0 must select nothing.
    const BspTree<const BlockPlanItem*> empty;
    EXPECT_TRUE(selectBspLevel(empty, 0).nodes.empty());
    EXPECT_TRUE(selectBspLevel(empty, 3).nodes.empty());
}

TEST(ShipViewerSceneRules, DockCandidatesLieHalfAUnitOutsideTheFaceCentresFacingAway)
{
    // The centre and the full size. On +x the dock lies at 1 + 2 / 2 + 0.5 = 2.5, on -z at 3 - 6 /
    // 2 - 0.5 = -0.5. The sides come as +x, -x, +z, -z, with none above or below; the acceptance
    // lists further down rely on that order.
    const Box block(glm::vec3(1.0f, 2.0f, 3.0f), glm::vec3(2.0f, 4.0f, 6.0f));
    const std::pair<glm::vec3, glm::vec3> expected[] = {
        {{2.5f, 2.0f, 3.0f}, {1.0f, 0.0f, 0.0f}},
        {{-0.5f, 2.0f, 3.0f}, {-1.0f, 0.0f, 0.0f}},
        {{1.0f, 2.0f, 6.5f}, {0.0f, 0.0f, 1.0f}},
        {{1.0f, 2.0f, -0.5f}, {0.0f, 0.0f, -1.0f}},
    };
    const auto candidates = dockCandidates(block);
    for (std::size_t side = 0; side < candidates.size(); ++side)
    {
        SCOPED_TRACE(side);
        EXPECT_EQ(candidates[side].position, expected[side].first);
        EXPECT_EQ(candidates[side].direction, expected[side].second);
    }
}

TEST(ShipViewerSceneRules, OnlyHullCargoAndCrewBlocksCarryDocksInAShuffledOrder)
{
    // Types 1, 2, 5 and 6 are taken; 100 and 7, at indexes 2 and 6, are left out.
    const BlockPlan plan = sceneRulesPlan({{{0, 0, 0}, 1},
                                           {{1, 0, 0}, 5},
                                           {{2, 0, 0}, 100},
                                           {{3, 0, 0}, 6},
                                           {{4, 0, 0}, 2},
                                           {{5, 0, 0}, 1},
                                           {{6, 0, 0}, 7}});
    Random random(Seed(7));
    // A copy in the same state. After five draws of its own it must give the same next value as
    // random, which shows how many draws the shuffle made.
    Random twin = random;
    const std::vector<const BlockPlanItem*> order = dockBlockOrder(plan, random);
    std::set<int> indexes;
    for (const BlockPlanItem* block : order)
        indexes.insert(block->index);
    EXPECT_EQ(indexes, (std::set<int>{0, 1, 3, 4, 5}));
    // The set above would hide a block listed twice; the size would not.
    EXPECT_EQ(order.size(), 5u);
    // One draw per place.
    for (int draw = 0; draw < 5; ++draw)
        twin.getInt(0, 4);
    EXPECT_EQ(random.next(), twin.next());

    EXPECT_TRUE(dockBlockOrder(sceneRulesPlan({{{0, 0, 0}, 100}, {{1, 0, 0}, 101}}), random).empty());
}

TEST(ShipViewerSceneRules, DocksNeedAFreeApproachAndTheirOwnRoomAndStopAtEight)
{
    struct Case
    {
        const char* what;
        std::vector<SceneRulesBlock> blocks;
        // One entry for each side tested, four to a block in the order of dockCandidates(), until
        // the search ends. The last case has 14 entries, not 24: three blocks give six docks, the
        // fourth block's +x and -x make eight, and nothing after them is tested.
        std::vector<bool> accepted;
    };
    const Case cases[] = {
        // +x and -x fit; the docking boxes of +z and -z meet that of +x.
        {"one block", {{{0, 0, 0}, 1}}, {true, true, false, false}},
        // The first block's +x approach runs into the second block.
        {"a neighbour in the way",
         {{{0, 0, 0}, 1}, {{5, 0, 0}, 1}},
         {false, true, false, false, true, false, false, false}},
        // Blocks 100 apart: two docks each, the eighth ends the search.
        {"far apart blocks",
         {{{0, 0, 0}, 1},
          {{0, 0, 100}, 1},
          {{0, 0, 200}, 1},
          {{0, 0, 300}, 1},
          {{0, 0, 400}, 1},
          {{0, 0, 500}, 1}},
         {true, true, false, false, true, true, false, false, true, true, false, false, true, true}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        const BlockPlan plan = sceneRulesPlan(c.blocks);
        const std::shared_ptr<Entity> craft = sceneRulesCraft(plan);
        // The blocks come from the entity's own plan, so that they and the tree belong to the same
        // craft.
        const BlockPlan& placed = craft->get<cp::Plan>().getBlockPlan();
        std::vector<const BlockPlanItem*> blocks;
        for (const BlockPlanItem& item : placed.getItems())
            blocks.push_back(&item);
        // The expected lists go by block index, so the result must not depend on the order in
        // which the plan stores its items.
        std::sort(blocks.begin(), blocks.end(),
                  [](const BlockPlanItem* a, const BlockPlanItem* b) { return a->index < b->index; });
        const std::vector<TestedDock> tested = placeTestDocks(blocks, craft->get<cp::BspTree>());
        EXPECT_EQ(sceneRulesAcceptance(tested), c.accepted);
        // Looks at the expected list, which the line above has just compared with the result, so
        // the limit holds for both.
        EXPECT_LE(std::count(c.accepted.begin(), c.accepted.end(), true), long(maxTestDocks));
    }
}

TEST(ShipViewerSceneRules, TheOrientationsAreEachLookWithItsFourPerpendicularUps)
{
    const std::vector<std::pair<Direction, Direction>> orientations = axisOrientations();
    ASSERT_EQ(orientations.size(), 24u);
    // A set drops duplicates, so a size of 24 means that no orientation comes twice.
    EXPECT_EQ(std::set(orientations.begin(), orientations.end()).size(), 24u);
    for (const auto& [look, up] : orientations)
    {
        SCOPED_TRACE(look.toString() + " " + up.toString());
        EXPECT_TRUE(look.isPerpendicular(up));
    }
    // Four different perpendicular ups are all there are for a look: the six directions less the
    // look itself and its opposite.
    for (const Direction look : Direction::all())
        EXPECT_EQ(std::count_if(orientations.begin(), orientations.end(),
                                [&](const auto& orientation) { return orientation.first == look; }),
                  4);
}

// (0.25 + 0.5) / 2 = 0.375: the average is over the two values added, not over 60. All three
// numbers are exact in binary, so no rounding shows in the text.
TEST(ShipViewerSceneRules, TheTimingLineShowsTheBroadPhaseAverage)
{
    TimeStatistics broadPhase(60);
    broadPhase.add(0.25f);
    broadPhase.add(0.5f);
    EXPECT_EQ(bspTimingLine(broadPhase), "BSP time taken: 0.375");
}

TEST(ShipViewerSceneRules, TheParameterTextListsTheDescriptionAndEndsWithoutALineEnd)
{
    CraftStyleDescription description;
    description.symmetric = 1;
    description.baseSize = glm::vec3(0.25f, 0.5f, 1.0f);
    // The counts in the text are tallied from this list: three 1s give numArms: 3 and two 0s give
    // numBodies: 2.
    description.kinds = {0, 1, 1, 3, 2, 1, 0};
    description.armWeight = 3;
    const std::string text = craftParametersText(5000, 9, description);
    // Searching backwards from position 0 can only match at the very start, so this checks how the
    // text begins.
    EXPECT_EQ(text.rfind("budget: 5000\nblocks: 9\n\nstructure: ordered\n\nshape: (0.25, 0.5, 1)\n", 0), 0u) << text;
    // The line ends around each piece make it match whole lines, so "plating: 0" cannot be found
    // inside a longer value. rootMirror and plating are not set above and show their defaults.
    for (const char* line : {"\nnumArms: 3\nnumEngines: 1\nnumBodies: 2\nnumShortArms: 1\n", "\nrootMirror: -1\n",
                             "\nplating: 0\n"})
        EXPECT_NE(text.find(line), std::string::npos) << line;
    // The last value comes from armWeight, and nothing may follow it.
    EXPECT_TRUE(text.ends_with("\n\narmLengthProbability: 3")) << text;
    EXPECT_NE(craftParametersText(5000, 9, CraftStyleDescription()).find("structure: chaotic\n"), std::string::npos);
}
