/*
 * Checks what happens to the tree when one block is removed and its children lose their parent. A
 * child that still touches the remaining blocks is hung below one of them; the others leave as
 * separate plans. Each scenario gives explicit indices, parents and positions, because being a
 * child and touching are independent here: a block may hang under one it does not touch. Besides
 * the removal itself, the tests hold the prediction of the affected blocks to the actual outcome,
 * first on chosen layouts and then on random ones.
 */
#include "Plans/BlockPlan.h"

#include "PlanTesting.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <iterator>
#include <random>
#include <set>
#include <tuple>

namespace
{

// Unit blocks with explicit indices; parent -1 makes the root.
struct Placed
{
    int32_t index;
    int32_t parent;
    glm::vec3 position;
    int blockTypeId = hullId;
};

// Blocks are added in the order listed, so a parent must come before its children. The
// accumulation flag is set while the plan is empty, so it holds from the first block on.
BlockPlan makePlan(const std::vector<Placed>& blocks, bool accumulateHealth = false)
{
    BlockPlan plan;
    plan.accumulateHealth = accumulateHealth;
    for (const Placed& block : blocks)
        plan.addBlock(block.position, glm::vec3(1.0f), block.parent, block.index, Color(0xFFFFFFFFu), Material(0),
                      Matrix(), block.blockTypeId);
    return plan;
}

std::set<int32_t> indicesOf(const BlockPlan& plan)
{
    std::set<int32_t> result;
    for (const BlockPlanItem& item : plan.getItems())
        result.insert(item.index);
    return result;
}

std::set<int32_t> indicesOf(const std::set<const BlockPlanItem*>& items)
{
    std::set<int32_t> result;
    for (const BlockPlanItem* item : items)
        result.insert(item->index);
    return result;
}

int32_t parentIndex(const BlockPlan& plan, int32_t index)
{
    const BlockPlanItem* parent = plan.getBlock(index)->parent;
    return parent != nullptr ? parent->index : -1;
}

} // namespace

TEST(BlockRemoval, LeafAndUnknownIndices)
{
    BlockPlan plan = makePlan({{0, -1, {0, 0, 0}}, {1, 0, {1, 0, 0}}, {2, 0, {-1, 0, 0}}});
    EXPECT_TRUE(plan.getRemovedBlocks(9).empty());
    plan.removeBlock(9);
    EXPECT_EQ(indicesOf(plan), (std::set<int32_t>{0, 1, 2}));

    // The prediction includes the removed block itself, but the parts below do not: a leaf leaves
    // nothing behind to separate.
    EXPECT_EQ(indicesOf(plan.getRemovedBlocks(2)), std::set<int32_t>{2});
    std::vector<BlockPlan> parts;
    plan.removeBlock(2, &parts);
    EXPECT_EQ(indicesOf(plan), (std::set<int32_t>{0, 1}));
    EXPECT_TRUE(parts.empty());
    EXPECT_EQ(plan.indexCounter, 3);
    // Blocks 0 and 1 remain and span x from -0.5 to 1.5, so the centre moves from 0 to 0.5.
    EXPECT_FLOAT_EQ(plan.boundingBox.position.x, 0.5f);

    BlockPlan single = makePlan({{0, -1, {0, 0, 0}}});
    single.removeBlock(0);
    EXPECT_EQ(single.size(), 0u);
    EXPECT_EQ(single.getRoot(), nullptr);
}

TEST(BlockRemoval, AChildThatTouchesOnlyTheRemovedBlockIsSeparated)
{
    // Without block 1, block 2 starts at x = 1.5 while the root ends at 0.5, so nothing holds it.
    BlockPlan plan = makePlan({{0, -1, {0, 0, 0}}, {1, 0, {1, 0, 0}}, {2, 1, {2, 0, 0}}}, true);
    plan.getBlock(2)->damage(1.0f);
    const float damaged = plan.getBlock(2)->durability;
    // Block 2 is a leaf, so even with accumulation its maximum is just its own share.
    const float own = plan.getBlock(2)->maxDurability;
    EXPECT_EQ(indicesOf(plan.getRemovedBlocks(1)), (std::set<int32_t>{1, 2}));

    std::vector<BlockPlan> parts;
    plan.removeBlock(1, &parts);
    EXPECT_EQ(indicesOf(plan), std::set<int32_t>{0});
    EXPECT_FLOAT_EQ(plan.getBlock(0)->maxDurability, own);
    ASSERT_EQ(parts.size(), 1u);
    EXPECT_EQ(indicesOf(parts[0]), std::set<int32_t>{2});
    // A separated part keeps its damage and takes over the accumulation flag. A block that is hung
    // elsewhere in the same accumulating plan is refilled instead, as the next test shows.
    EXPECT_FLOAT_EQ(parts[0].getBlock(2)->durability, damaged);
    EXPECT_EQ(parts[0].indexCounter, 3);
    EXPECT_TRUE(parts[0].accumulateHealth);
}

TEST(BlockRemoval, AChildThatTouchesTheRestIsHungBelowWhatItTouches)
{
    // c sits above the seam of a and b.
    BlockPlan plan = makePlan({{0, -1, {0, 0, 0}}, {1, 0, {1, 0, 0}}, {3, 0, {-1, 0, 0}}, {2, 1, {0.5f, 1, 0}}}, true);
    plan.getBlock(2)->damage(1.0f);
    const float own = plan.getBlock(2)->block.getStatistics().durability;
    EXPECT_EQ(indicesOf(plan.getRemovedBlocks(1)), std::set<int32_t>{1});

    std::vector<BlockPlan> parts;
    plan.removeBlock(1, &parts);
    EXPECT_TRUE(parts.empty());
    // Block 2 is appended behind the children the root already had, so the order is 3, 2 and not
    // sorted.
    EXPECT_EQ(childIndices(plan.getBlock(0)), (std::vector<int>{3, 2}));
    EXPECT_FLOAT_EQ(plan.getBlock(2)->durability, own);
    EXPECT_FLOAT_EQ(plan.getBlock(0)->maxDurability, 3.0f * own);
}

TEST(BlockRemoval, RemovingTheRootPromotesTheSmallestChild)
{
    // Child order is 3, 1, 2, so promoting the first child would give another root than promoting
    // the smallest index. The three stand in a column, with 3 between 1 and 2.
    BlockPlan plan = makePlan({{0, -1, {0, 0, 0}}, {3, 0, {1, 0, 0}}, {1, 0, {1, 1, 0}}, {2, 0, {1, -1, 0}}});
    EXPECT_EQ(indicesOf(plan.getRemovedBlocks(0)), std::set<int32_t>{0});
    plan.removeBlock(0);
    EXPECT_EQ(plan.getRoot()->index, 1);
    EXPECT_EQ(parentIndex(plan, 3), 1);
    EXPECT_EQ(parentIndex(plan, 2), 3); // it touches only 3
    EXPECT_EQ(plan.size(), 3u);
}

TEST(BlockRemoval, NoPartHangsOnAnIntangibleBlockButAnIntangibleBlockHangsOnAnything)
{
    // 1 is removed; its child 3 touches only the hologram 2, its hologram child 4 touches the root.
    BlockPlan plan = makePlan({{0, -1, {0, 0, 0}},
                               {1, 0, {0, 3, 0}},
                               {2, 0, {1, 0, 0}, hologramId},
                               {3, 1, {2, 0, 0}},
                               {4, 1, {-1, 0, 0}, hologramId}});
    EXPECT_EQ(indicesOf(plan.getRemovedBlocks(1)), (std::set<int32_t>{1, 3}));
    std::vector<BlockPlan> parts;
    // Block 3 leaves although the hologram it touches stays in the plan, whereas hologram 4 finds
    // the root solid enough to hang on.
    plan.removeBlock(1, &parts);
    EXPECT_EQ(indicesOf(plan), (std::set<int32_t>{0, 2, 4}));
    EXPECT_EQ(parentIndex(plan, 4), 0);
    ASSERT_EQ(parts.size(), 1u);
    EXPECT_EQ(indicesOf(parts[0]), std::set<int32_t>{3});
}

TEST(BlockRemoval, APartBridgedByAnotherReconnectedPartStays)
{
    // 2 touches only 3, which touches the root.
    BlockPlan plan = makePlan({{0, -1, {0, 0, 0}}, {1, 0, {0, 3, 0}}, {2, 1, {2, 0, 0}}, {3, 1, {1, 0, 0}}});
    EXPECT_EQ(indicesOf(plan.getRemovedBlocks(1)), std::set<int32_t>{1});
    plan.removeBlock(1);
    EXPECT_EQ(parentIndex(plan, 3), 0);
    EXPECT_EQ(parentIndex(plan, 2), 3);
}

TEST(BlockRemoval, FacesEdgesAndCornersTouchButGapsSeparate)
{
    struct Case
    {
        glm::vec3 position;
        bool stays;
    };
    // Two unit boxes touch up to a small gap: 0.0004 still counts and 0.0007 does not. The removed
    // block stands 5 above the root and plays no part in the contact.
    const Case cases[] = {
        {{1, 0, 0}, true},       {{1, 1, 0}, true},        {{-1, -1, -1}, true},
        {{1.0004f, 0, 0}, true}, {{1.0007f, 0, 0}, false}, {{0, 0, -1.0007f}, false},
    };
    for (const Case& c : cases)
    {
        BlockPlan plan = makePlan({{0, -1, {0, 0, 0}}, {1, 0, {0, 5, 0}}, {2, 1, c.position}});
        plan.removeBlock(1);
        EXPECT_EQ(plan.getBlock(2) != nullptr, c.stays) << c.position.x << " " << c.position.z;
    }
}

// Random plans on a small grid: the prediction names exactly what a removal takes.
TEST(BlockRemoval, GetRemovedBlocksAgreesWithRemoveBlock)
{
    // A fixed seed, so that a failure shows up again in the next run.
    std::mt19937 random(7);
    int separations = 0;
    int reconnections = 0;
    for (int round = 0; round < 40; ++round)
    {
        std::vector<Placed> blocks;
        std::set<std::tuple<int, int, int>> taken;
        // Between 3 and 16 blocks on 4 * 4 * 3 = 48 cells, so the loop below can always find a
        // free cell.
        const int count = 3 + int(random() % 14);
        while (int(blocks.size()) < count)
        {
            const auto cell = std::make_tuple(int(random() % 4), int(random() % 4), int(random() % 3));
            if (!taken.insert(cell).second)
                continue;
            const int32_t parent = blocks.empty() ? -1 : blocks[random() % blocks.size()].index;
            const int type = random() % 5 == 0 ? hologramId : hullId;
            // Since 3 and 17 share no factor, up to 17 blocks get distinct indices, here 0, 3, 6,
            // 9, 12, 15, 1 and so on. That keeps index order and slot order apart.
            blocks.push_back({int32_t(blocks.size() * 3 % 17), parent,
                              glm::vec3(std::get<0>(cell), std::get<1>(cell), std::get<2>(cell)), type});
        }
        const BlockPlan plan = makePlan(blocks, round % 2 == 0);
        for (const Placed& block : blocks)
        {
            const std::set<int32_t> predicted = indicesOf(plan.getRemovedBlocks(block.index));
            // Each removal works on a fresh copy, so one outcome does not influence the next.
            BlockPlan changed = plan;
            std::vector<BlockPlan> parts;
            changed.removeBlock(block.index, &parts);
            const std::set<int32_t> before = indicesOf(plan);
            const std::set<int32_t> after = indicesOf(changed);
            std::set<int32_t> removed;
            std::set_difference(before.begin(), before.end(), after.begin(), after.end(),
                                std::inserter(removed, removed.end()));
            EXPECT_EQ(predicted, removed) << "round " << round << ", block " << block.index;
            std::size_t separated = 0;
            for (const BlockPlan& part : parts)
                separated += part.size();
            // The separated parts hold all that left except the removed block itself, hence the 1.
            EXPECT_EQ(separated + 1, removed.size());
            separations += separated > 0 ? 1 : 0;
            // Counts removals where the block had children and none of them was lost.
            reconnections += separated == 0 && !plan.getBlock(block.index)->children.empty() ? 1 : 0;
            if (changed.size() > 0)
            {
                // Every block left must be reachable from the root; a forgotten link would make
                // the subtree smaller than the plan.
                EXPECT_EQ(changed.getRoot()->getSubTree().size(), changed.size());
            }
        }
    }
    // Both outcomes must have been exercised.
    EXPECT_GT(separations, 10);
    EXPECT_GT(reconnections, 10);
}
