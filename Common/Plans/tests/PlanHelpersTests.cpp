/*
 * Tests the free functions that work on block plans: orientation matrices, sector directions, the
 * content hash, validation and rebuilding. Most cases build small trees of unit hull cubes with
 * addHull, change a copy or a single item, and compare the outcome. Validation has two ways to
 * answer, which the helpers turn into text: broken links throw, while durabilities that do not add
 * up are printed to standard output.
 */
#include "Plans/PlanHelpers.h"

#include "GeometryTesting.h"
#include "PlanTesting.h"

#include "Plans/BlockPlan.h"
#include "Utilities/Coordinates.h"

#include <gtest/gtest.h>
#include <sstream>
#include <stdexcept>
#include <string>

namespace
{

// Adds a white unit cube of tier 0 without rotation. A parent index of -1 makes it the root. The
// parent comes before the block's own index, both here and in addBlock.
BlockPlanItem* addHull(BlockPlan& plan, int32_t parentIndex, int32_t index, const glm::vec3& position)
{
    return plan.addBlock(position, glm::vec3(1.0f), parentIndex, index, Color(0xFFFFFFFFu), Material(0), Matrix(),
                         hullId);
}

// Validation reports wrong durabilities on standard output and returns nothing, so the output is
// captured. An empty string means there was nothing to report.
std::string validationOutput(BlockPlan& plan)
{
    testing::internal::CaptureStdout();
    gut::validatePlan(plan);
    return testing::internal::GetCapturedStdout();
}

// Turns the exception into its message. Without one it returns a text that matches no expected
// message, so the comparison fails readably.
std::string runtimeErrorOf(BlockPlan& plan)
{
    try
    {
        gut::validatePlan(plan);
    }
    catch (const std::runtime_error& error)
    {
        return error.what();
    }
    return "no error";
}

} // namespace

TEST(PlanHelpers, DirectionMatricesPointTheUpAxisAlongTheDirection)
{
    struct Row
    {
        glm::vec3 right, up, look;
    };
    // Row d has the vector of direction d as its up axis. In each row right x up = look, so the
    // matrices are pure rotations without mirroring.
    const Row rows[6] = {
        {{0, 1, 0}, {-1, 0, 0}, {0, 0, 1}}, {{0, -1, 0}, {1, 0, 0}, {0, 0, 1}}, {{-1, 0, 0}, {0, -1, 0}, {0, 0, 1}},
        {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}},  {{1, 0, 0}, {0, 0, -1}, {0, 1, 0}}, {{-1, 0, 0}, {0, 0, 1}, {0, 1, 0}},
    };
    for (int d = 0; d < 6; ++d)
    {
        SCOPED_TRACE(d);
        const Matrix m = gut::getDirectionMatrix(Direction(d));
        EXPECT_EQ(m.getRight(), rows[d].right);
        EXPECT_EQ(m.getUp(), rows[d].up);
        EXPECT_EQ(m.getLook(), rows[d].look);
        EXPECT_EQ(m.getPosition(), glm::vec3(0.0f));
        // The way back: the up axis of the matrix gives the direction it was made from.
        EXPECT_EQ(gut::getUpDirection(m).value, d);
    }
    // Direction 3 is y, which is already the up axis, so nothing is turned.
    EXPECT_EQ(gut::getDirectionMatrix(Direction(3)), Matrix());

    Direction outOfRange;
    outOfRange.value = 7;
    // A value out of range gives a matrix with zero axes here instead of an exception.
    const Matrix none = gut::getDirectionMatrix(outOfRange);
    EXPECT_EQ(none.getRight(), glm::vec3(0.0f));
    EXPECT_EQ(none.getUp(), glm::vec3(0.0f));
    EXPECT_EQ(none.getLook(), glm::vec3(0.0f));
    EXPECT_EQ(none.getPosition(), glm::vec3(0.0f));
}

TEST(PlanHelpers, HorizontalDirectionMapsSectorYToZ)
{
    // Equal sectors have no direction between them; the result is zero and not a division by a
    // length of 0.
    EXPECT_EQ(gut::getHorizontalDirection(Coordinates(4, -2), Coordinates(4, -2)), glm::vec3(0.0f));
    // The offset (3, 4) has length 5, and its y goes to z: (0.6, 0, 0.8).
    EXPECT_TRUE(vectorsNear(gut::getHorizontalDirection(Coordinates(0, 0), Coordinates(3, 4)), {0.6f, 0.0f, 0.8f}));
    EXPECT_TRUE(vectorsNear(gut::getHorizontalDirection(Coordinates(1, 1), Coordinates(1, -30)), {0, 0, -1}));
}

TEST(PlanHelpers, PlanHashFollowsTheContentToThreeDecimals)
{
    // A plan without blocks has this fixed hash, which the filled plan below must not share.
    EXPECT_EQ(gut::getPlanHash(BlockPlan()), 5431u);

    BlockPlan plan;
    addHull(plan, -1, 0, glm::vec3(0.0f));
    addHull(plan, 0, 1, {1, 0, 0});
    const uint64_t original = gut::getPlanHash(plan);
    EXPECT_NE(original, 5431u);
    EXPECT_EQ(gut::getPlanHash(BlockPlan(plan)), original);

    // Changes below the rounding, or of the ignored orientation of a type 0 block, leave it.
    const auto hashAfter = [&plan](const auto& change)
    {
        // Each change is made to a fresh copy, so the cases do not build on one another.
        BlockPlan changed = plan;
        change(changed.getBlock(0)->block);
        return gut::getPlanHash(changed);
    };
    EXPECT_EQ(hashAfter([](Block::Block& block) { block.box.position.x = 0.0004f; }), original);
    // A small negative value must round to the same zero as a positive one, with no trace of its
    // sign.
    EXPECT_EQ(hashAfter([](Block::Block& block) { block.box.position.x = -0.0004f; }), original);
    EXPECT_EQ(hashAfter([](Block::Block& block) { block.box.look = Direction(4); }), original);

    // 0.001 is the smallest step that survives rounding to three decimals.
    EXPECT_NE(hashAfter([](Block::Block& block) { block.box.position.x = 0.001f; }), original);
    EXPECT_NE(hashAfter([](Block::Block& block) { block.box.size.y = 1.001f; }), original);
    EXPECT_NE(hashAfter([](Block::Block& block) { block.color = Color(0xFF00FF00u); }), original);
    EXPECT_NE(hashAfter([](Block::Block& block) { block.material = Material(3); }), original);
    EXPECT_NE(hashAfter([](Block::Block& block) { block.blockIndex = 2; }), original);
    EXPECT_NE(hashAfter([](Block::Block& block) { block.box.type = Box::OrientedCube; }), original);
}

TEST(PlanHelpers, ValidatePlanFindsBrokenLinks)
{
    BlockPlan plan;
    addHull(plan, -1, 0, glm::vec3(0.0f));
    addHull(plan, 0, 1, {1, 0, 0});
    addHull(plan, 0, 2, {-1, 0, 0});

    BlockPlan listedTwice = plan;
    // Block 1 is now listed twice under the root, so a walk down the tree reaches it a second
    // time, which is reported just like a cycle.
    listedTwice.getRoot()->addChild(listedTwice.getBlock(1));
    EXPECT_EQ(runtimeErrorOf(listedTwice), "Circular dependency in graph!");

    BlockPlan wrongParent = plan;
    // The root still lists block 2 as its child, but the block's own link names block 1: the two
    // sides of the link disagree.
    wrongParent.getBlock(2)->parent = wrongParent.getBlock(1);
    EXPECT_EQ(runtimeErrorOf(wrongParent), "Faulty parent found!");

    BlockPlan empty;
    EXPECT_EQ(validationOutput(empty), "");
}

TEST(PlanHelpers, ValidatePlanReportsDurabilitiesThatDoNotAddUp)
{
    // With accumulated health every maximum is its subtree's total: nothing to report.
    BlockPlan plan;
    plan.accumulateHealth = true;
    addHull(plan, -1, 0, glm::vec3(0.0f));
    addHull(plan, 0, 1, {1, 0, 0});
    addHull(plan, 1, 2, {2, 0, 0});
    EXPECT_EQ(validationOutput(plan), "");

    // The three blocks are alike and form a chain, so the totals are 3, 2 and 1 times the
    // durability of the last. A root maximum of 1.5 times is wrong as a total and also less than
    // the 2 times of its child, which gives both messages.
    const double own = plan.getBlock(2)->getStatistics().durability;
    const float rootMaximum = float(own * 1.5);
    plan.getRoot()->maxDurability = rootMaximum;
    std::ostringstream expected;
    expected << "faulty item: 0\nHp are wrong. Expected: " << own * 3 << ", actual: " << rootMaximum << "\n"
             << "Faulty item, parent: 0 or child: 1\nParent has less HP (" << rootMaximum << "), than child ("
             << plan.getBlock(1)->maxDurability << ")\n";
    EXPECT_EQ(validationOutput(plan), expected.str());
}

TEST(PlanHelpers, RebuildPlanKeepsTheLargestTreeAndAttachesTouchingBlocks)
{
    // Below a common root: a chain 10-14 along x, and 20 with its child 21
    // and grandchild 22. 20 touches 14, 22 touches only 20, 21 lies far away.
    BlockPlan source;
    addHull(source, -1, 0, {0, -5, 0});
    for (int32_t index = 10; index < 15; ++index)
        addHull(source, index == 10 ? 0 : index - 1, index, {float(index - 10), 0, 0});
    addHull(source, 0, 20, {5, 0, 0});
    addHull(source, 20, 21, {20, 0, 0});
    addHull(source, 21, 22, {5.5f, 1, 0});

    // Damage and a changed maximum in the source, neither of which may carry over to the rebuilt
    // plan.
    source.getBlock(12)->damage(10.0f);
    source.getBlock(10)->maxDurability = 1000.0f;
    std::vector<BlockPlanItem*> selection;
    // Block 0 is not selected, so the selection falls into two trees, of five blocks from 10 and
    // three from 20. The mixed order shows that the result does not depend on it.
    for (const int32_t index : {22, 12, 20, 10, 21, 14, 11, 13})
        selection.push_back(source.getBlock(index));
    const BlockPlan rebuilt = gut::rebuildPlan(selection);

    // Kept in the order chain (by index), 20, 22; renumbered 0 to 6.
    ASSERT_EQ(rebuilt.size(), 7u);
    const glm::vec3 positions[7] = {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}, {4, 0, 0}, {5, 0, 0}, {5.5f, 1, 0}};
    // The chain keeps its links. Block 20 becomes a child of 14, and 22, whose old parent 21 is
    // dropped, becomes a child of 20.
    const int32_t parents[7] = {-1, 0, 1, 2, 3, 4, 5};
    for (int32_t index = 0; index < 7; ++index)
    {
        SCOPED_TRACE(index);
        const BlockPlanItem* item = rebuilt.getBlock(index);
        // Ends the test on a missing block, since the lines below dereference it.
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->block.box.position, positions[index]);
        EXPECT_EQ(item->parent != nullptr ? item->parent->index : -1, parents[index]);
        // Durabilities start afresh, from the block alone.
        EXPECT_EQ(item->maxDurability, float(item->getStatistics().durability));
        EXPECT_EQ(item->durability, item->maxDurability);
    }
    EXPECT_EQ(rebuilt.getRoot(), rebuilt.getBlock(0));

    // The selection itself is untouched.
    EXPECT_EQ(source.getBlock(20)->parent, source.getBlock(0));
    // In the rebuilt plan 20 hangs below 14, but the source block 14 must not have gained a child.
    EXPECT_EQ(childIndices(source.getBlock(14)), std::vector<int>{});
}

TEST(PlanHelpers, RebuildPlanEdgeCases)
{
    // An empty selection gives an empty plan without a root, not an error.
    const BlockPlan empty = gut::rebuildPlan({});
    EXPECT_EQ(empty.size(), 0u);
    EXPECT_EQ(empty.getRoot(), nullptr);

    // Two separate blocks of equal tree size: the lower index wins, the
    // other does not touch it and is left out.
    BlockPlan source;
    addHull(source, -1, 0, {0, 0, 0});
    addHull(source, 0, 7, {10, 0, 0});
    addHull(source, 0, 3, {-10, 0, 0});
    // Block 7 is passed first, yet block 3 at x = -10 is kept, so the index decides and not the
    // position in the list.
    const BlockPlan single = gut::rebuildPlan({source.getBlock(7), source.getBlock(3)});
    ASSERT_EQ(single.size(), 1u);
    EXPECT_EQ(single.getBlock(0)->block.box.position, glm::vec3(-10, 0, 0));

    // Of two inputs with one index the first is kept.
    BlockPlan other;
    addHull(other, -1, 7, {0, 3, 0});
    // The blocks come from two plans and share index 7. The one at (0, 3, 0) is passed first and
    // stays, renumbered to 0.
    const BlockPlan first = gut::rebuildPlan({other.getBlock(7), source.getBlock(7)});
    ASSERT_EQ(first.size(), 1u);
    EXPECT_EQ(first.getBlock(0)->block.box.position, glm::vec3(0, 3, 0));
}
