/*
 * Checks how a block plan builds and keeps its tree: numbering, parent and child links, copying
 * and moving, attaching another plan, cutting out a branch and refusing input that is not one
 * tree. Most tests start from a chain of unit hulls in which each index is also the x position.
 * They then look at the links, the index counter and the stored values that must follow a change,
 * such as bounds, durability and cached statistics. The last tests cover the ready-made plans.
 */
#include "Plans/BlockPlan.h"

#include "PlanTesting.h"

#include <gtest/gtest.h>
#include <stdexcept>

namespace
{

BlockPlanItem* addHull(BlockPlan& plan, int32_t parentIndex, int32_t index, const glm::vec3& position = {})
{
    return plan.addBlock(position, glm::vec3(1.0f), parentIndex, index, Color(0xFFFFFFFFu), Material(0), Matrix(),
                         hullId);
}

// A chain: each block the child of the one before.
BlockPlan makeChain(const std::vector<int32_t>& indices)
{
    // The indices are explicit, so a chain can start at any number. Each parent is already in the
    // plan when its child is added, as addBlock requires once there is a root.
    BlockPlan plan;
    int32_t parent = -1;
    for (int32_t index : indices)
    {
        addHull(plan, parent, index, glm::vec3(float(index), 0.0f, 0.0f));
        parent = index;
    }
    return plan;
}

} // namespace

TEST(BlockPlan, AddBlockHandsOutIndicesAndFollowsExplicitOnes)
{
    BlockPlan plan;
    // The plan is still empty, so the unknown parent 5 is accepted and the block becomes the root.
    // The same kind of call with parent 99 throws further down, because a root exists by then.
    EXPECT_EQ(addHull(plan, 5, -1)->index, 0);
    EXPECT_EQ(plan.getRoot(), plan.getBlock(0));
    EXPECT_EQ(addHull(plan, 0, -1)->index, 1);
    EXPECT_EQ(addHull(plan, 0, -1)->index, 2);
    // An explicit index beyond the counter pulls the counter along: after 10 the next automatic
    // index is 11, and 3 to 9 stay unused.
    EXPECT_EQ(addHull(plan, 0, 10)->index, 10);
    EXPECT_EQ(addHull(plan, 0, -1)->index, 11);
    EXPECT_GT(plan.getBlock(11)->maxDurability, 0.0f);

    try
    {
        addHull(plan, 99, -1);
        FAIL();
    }
    catch (const std::runtime_error& error)
    {
        EXPECT_STREQ(error.what(), "tree already has a root");
    }
}

TEST(BlockPlan, AccumulatedHealthGrowsAndShrinksWithTheAncestors)
{
    BlockPlan plan;
    plan.accumulateHealth = true;
    // Read while the root is alone, when its accumulated maximum is just its own share.
    const float own = addHull(plan, -1, 0)->maxDurability;
    addHull(plan, 0, 1);
    addHull(plan, 1, 2);
    EXPECT_FLOAT_EQ(plan.getBlock(0)->maxDurability, 3 * own);
    EXPECT_FLOAT_EQ(plan.getBlock(1)->maxDurability, 2 * own);

    plan.getBlock(0)->damage(0.5f * own);
    // Removes blocks 1 and 2 together. The maximum of the root falls from three shares to one, and
    // although it was damaged it ends full at that smaller value.
    plan.removeSubTree(1);
    EXPECT_FLOAT_EQ(plan.getBlock(0)->maxDurability, own);
    EXPECT_FLOAT_EQ(plan.getBlock(0)->durability, own);
    plan.removeSubTree(42);
    EXPECT_EQ(plan.size(), 1u);
    // Removal does not lower the counter, so the indices 1 and 2 are not handed out again.
    EXPECT_EQ(plan.indexCounter, 3);
}

TEST(BlockPlan, CopiesHaveTheirOwnTreeAndCacheAndMovesLeaveAnEmptySource)
{
    BlockPlan source = makeChain({0, 1, 2});
    // Asking for the statistics before copying fills the cache. Adding a hull to the source must
    // then drop the source's cached value, 4 equal hulls instead of 3, while the copy still
    // answers with its own.
    const double mass = source.getStatistics().mass;

    BlockPlan copy(source);
    addHull(source, 2, 3);
    EXPECT_EQ(source.getStatistics().mass, mass * 4 / 3);
    EXPECT_EQ(copy.getStatistics().mass, mass);
    // The parent pointer must lead to the copy's own block; pointing into the source would break
    // once the source changes or goes away.
    EXPECT_EQ(copy.getBlock(2)->parent, copy.getBlock(1));
    EXPECT_EQ(copy.getBlock(3), nullptr);

    BlockPlan moved(std::move(source));
    EXPECT_EQ(source.getRoot(), nullptr);
    EXPECT_EQ(source.size(), 0u);
    EXPECT_FALSE(source.hasStatisticsCache());
    EXPECT_EQ(moved.size(), 4u);
    EXPECT_EQ(moved.getBlock(3)->parent, moved.getBlock(2));
}

TEST(BlockPlan, AddPlanKeepsFreeIndicesAndRenumbersOnAClash)
{
    BlockPlan other = makeChain({5, 6});
    BlockPlan plan = makeChain({0, 1});
    // Hangs block 6 of the other plan under block 1. Block 6 was the child of 5, so the attached
    // tree is turned round first and 5 ends up below 6. Neither index is taken, so both are kept.
    BlockPlanItem* attached = plan.addPlan(1, other, 6);
    EXPECT_EQ(attached->index, 6);
    EXPECT_EQ(plan.getBlock(5)->parent, plan.getBlock(6));
    EXPECT_EQ(plan.getBlock(6)->parent, plan.getBlock(1));
    EXPECT_EQ(plan.indexCounter, 7);

    BlockPlan clashing = makeChain({0, 1});
    BlockPlanItem* renumbered = plan.addPlan(0, clashing, 0);
    // Appended in the other plan's slot order: 0 becomes 7, 1 becomes 8.
    EXPECT_EQ(renumbered->index, 7);
    EXPECT_EQ(plan.getBlock(8)->parent, plan.getBlock(7));
    EXPECT_EQ(childIndices(plan.getBlock(0)), (std::vector<int>{1, 7}));
    EXPECT_EQ(plan.size(), 6u);

    // Both ends are checked: 99 is missing first in the plan to attach, then in the receiving
    // plan. The size afterwards shows that a refused call adds nothing.
    EXPECT_THROW(plan.addPlan(0, other, 99), std::invalid_argument);
    EXPECT_THROW(plan.addPlan(99, other, 5), std::invalid_argument);
    EXPECT_EQ(plan.size(), 6u);
}

TEST(BlockPlan, MakeRootReversesAChain)
{
    BlockPlan plan = makeChain({0, 1, 2});
    // Turns the parent links round along the path to the old root: 0, 1, 2 from the top becomes 2,
    // 1, 0.
    BlockPlan::makeRoot(plan.getBlock(2));
    EXPECT_EQ(plan.getBlock(2)->parent, nullptr);
    EXPECT_EQ(childIndices(plan.getBlock(2)), (std::vector<int>{1}));
    EXPECT_EQ(childIndices(plan.getBlock(1)), (std::vector<int>{0}));
    EXPECT_TRUE(plan.getBlock(0)->children.empty());
}

TEST(BlockPlan, AssignSubTreeCopiesTheBranch)
{
    BlockPlan plan = makeChain({0, 1, 2});
    BlockPlan branch(*plan.getBlock(1));
    ASSERT_EQ(branch.size(), 2u);
    EXPECT_EQ(branch.getRoot()->index, 1);
    EXPECT_EQ(branch.getBlock(2)->parent, branch.getRoot());
    // The counter follows the highest index copied, not the number of blocks: 2 + 1 = 3 for a
    // branch of two.
    EXPECT_EQ(branch.indexCounter, 3);

    // The branch lies inside the plan that is being replaced, so it has to be copied before the
    // old blocks are released.
    plan.assignSubTree(*plan.getBlock(2));
    EXPECT_EQ(plan.size(), 1u);
    EXPECT_EQ(plan.getRoot()->index, 2);
}

TEST(BlockPlan, LinkItemsRefusesWhatIsNotOneTree)
{
    const auto parts = [](std::vector<int32_t> indices)
    {
        std::vector<BlockPlanItem> result(indices.size());
        for (std::size_t i = 0; i < indices.size(); ++i)
            result[i].index = indices[i];
        return result;
    };
    struct Case
    {
        std::vector<int32_t> indices;
        std::vector<int32_t> parentIndices;
    };
    // The third case has exactly one root and still fails: 1 and 2 are each other's parent, so
    // counting roots is not enough and every item must be reachable from the root.
    const Case refused[] = {
        {{0, 1}, {1, 0}},        // no root
        {{0, 1}, {-1, -1}},      // two roots
        {{0, 1, 2}, {-1, 2, 1}}, // a cycle beside the root
        {{0, 1}, {-1, 1}},       // its own parent
        {{0, 1, 1}, {-1, 0, 0}}, // a repeated index
    };
    for (const Case& test : refused)
    {
        auto items = parts(test.indices);
        EXPECT_THROW(BlockPlan::linkItems(test.parentIndices, items), std::runtime_error);
    }

    auto items = parts({3, 4, 5});
    // A parent list of the wrong length is an invalid_argument, while a wrong tree shape is a
    // runtime_error.
    EXPECT_THROW(BlockPlan::linkItems({-1}, items), std::invalid_argument);
    // Parents are named by index, not by slot: 3 and 5 hang under index 4, which sits in slot 1.
    BlockPlanItem* root = BlockPlan::linkItems({4, -1, 4}, items);
    EXPECT_EQ(root, &items[1]);
    EXPECT_EQ(childIndices(root), (std::vector<int>{3, 5}));
    std::vector<BlockPlanItem> none;
    EXPECT_EQ(BlockPlan::linkItems({}, none), nullptr);
}

TEST(BlockPlan, SamplePlanAndLookups)
{
    BlockPlan plan = createSamplePlan();
    ASSERT_EQ(plan.size(), 7u);
    EXPECT_EQ(plan.getRoot()->index, 0);
    EXPECT_EQ(childIndices(plan.getRoot()), (std::vector<int>{1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(plan.getBlocksByType(1).size(), 4u);
    EXPECT_EQ(plan.getBlocksByType(7).size(), 2u);
    EXPECT_TRUE(plan.getBlocksByType(12345).empty());
    EXPECT_EQ(plan.getBlock(5)->block.box.size, glm::vec3(0.5f, 1.0f, 4.0f));
    EXPECT_FALSE(plan.hasDamagedBlocks());
    EXPECT_EQ(plan.indexCounter, 7);
    // x from -3.5 to 3.5, z from -1 to 3.5.
    EXPECT_EQ(plan.boundingBox.size, glm::vec3(7.0f, 2.0f, 4.5f));

    // Unlike a removal, clearing starts the numbering again from 0.
    plan.clear();
    EXPECT_EQ(plan.size(), 0u);
    EXPECT_EQ(plan.indexCounter, 0);
}

TEST(BlockPlan, BoundsAfterAddingEqualAFullRecomputation)
{
    BlockPlan plan = makeChain({0, 1, 2});
    // Coordinates such as 7.1 have no exact float value, and the comparison below is exact.
    // Growing the bounds by one block must therefore round the same way as computing them afresh.
    addHull(plan, 0, 3, glm::vec3(-0.3f, 7.1f, -2.9f));
    const Box added = plan.boundingBox;
    plan.updateBounds();
    EXPECT_EQ(added.position, plan.boundingBox.position);
    EXPECT_EQ(added.size, plan.boundingBox.size);
}

TEST(BlockPlan, SingleBlockPlansHoldOneRootBlockWithIndexZero)
{
    const BlockPlan placed = createSingleBlockPlan(glm::vec3(1, 2, 3), glm::vec3(2, 1, 1), 1, Material(MaterialType::Iron),
                                                   Color(0xFF102030u), Matrix());
    const BlockPlanItem* block = placed.getBlock(0);
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(block->parent, nullptr);
    EXPECT_EQ(block->block.box.position, glm::vec3(1, 2, 3));
    EXPECT_EQ(block->block.box.size, glm::vec3(2, 1, 1));
    EXPECT_EQ(block->block.color, Color(0xFF102030u));

    // The short form fills in the rest: a unit cube of Titanium.
    const BlockPlan hull = createSingleBlockPlan(1, Color(0xFFFFFFFFu));
    ASSERT_NE(hull.getBlock(0), nullptr);
    EXPECT_EQ(hull.getBlock(0)->block.box.size, glm::vec3(1));
    EXPECT_EQ(hull.getBlock(0)->block.material, Material(MaterialType::Titanium));
    EXPECT_EQ(hull.getBlock(1), nullptr);
}

TEST(BlockPlan, RandomBlockPlanHasOneHullBetweenOneAndTwoPerAxis)
{
    const BlockPlan plan = createRandomBlockPlan();
    const BlockPlanItem* block = plan.getBlock(0);
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(plan.getBlock(1), nullptr);
    EXPECT_EQ(block->block.blockIndex, 1);
    EXPECT_EQ(block->block.box.position, glm::vec3(0));
    for (int axis = 0; axis < 3; ++axis)
    {
        EXPECT_GE(block->block.box.size[axis], 1.0f);
        EXPECT_LT(block->block.box.size[axis], 2.0f);
    }
    // addBlock gives a hull a positive maximum durability, but this function leaves both values at
    // 0.
    EXPECT_EQ(block->durability, 0.0f);
    EXPECT_EQ(block->maxDurability, 0.0f);
}
