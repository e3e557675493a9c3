/*
 * Checks the money and resource values of whole plans, of subtrees and of single blocks, both
 * undamaged and scaled by the durability left. The plans are chains, so the subtree of block 1 is
 * everything but the first block. The tests fix where fractions are cut off, how blocks without
 * max durability count, that shares are 0.05 of the undamaged value, and that sums stop at the
 * int32 limit.
 */
#include "Game/PlanValues.h"

#include "Plans/BlockPlan.h"

#include <glm/vec3.hpp>
#include <gtest/gtest.h>
#include <limits>
#include <vector>

namespace
{

constexpr int hullType = 1;
// Holograms have no durability: their max durability is 0.
constexpr int hologramType = 190;

struct BlockSpec
{
    int type;
    glm::vec3 size;
    int tier = 0;
};

// Each block a child of the one before, side by side along x.
BlockPlan planOf(const std::vector<BlockSpec>& blocks)
{
    BlockPlan plan;
    float x = 0.0f;
    for (std::size_t index = 0; index < blocks.size(); ++index)
    {
        const BlockSpec& spec = blocks[index];
        // The position is the block's centre: widths of 0.2 give centres at 0.1, 0.3 and 0.5.
        // Index 0 gets the parent -1, meaning none, and every later block hangs on the one before
        // it.
        plan.addBlock(glm::vec3(x + spec.size.x * 0.5f, 0.0f, 0.0f), spec.size, int32_t(index) - 1, int32_t(index),
                      Color(0xFFFFFFFFu), Material(spec.tier), Matrix(), spec.type);
        x += spec.size.x;
    }
    return plan;
}

// Every block keeps this part of its max durability.
void damageAll(BlockPlan& plan, float remaining)
{
    for (int32_t index = 0; index < int32_t(plan.size()); ++index)
    {
        BlockPlanItem& item = *plan.getBlock(index);
        // A block with a max durability of 0 stays at 0 whatever part is asked for.
        item.durability = item.maxDurability * remaining;
    }
}

// A hull block worth 3 (15 x 0.2 volume + 0.5, truncated).
const BlockSpec hullOf3{hullType, glm::vec3(0.2f, 1.0f, 1.0f)};
// A hull block worth more than the int32 range by itself (saturated to its
// top), with 10^9 of its material; five of them pass the range even at half
// durability.
const BlockSpec hugeHull{hullType, glm::vec3(1000.0f, 1000.0f, 200.0f)};

constexpr int int32Top = std::numeric_limits<int32_t>::max();

} // namespace

TEST(PlanValues, TruncateTheDamagedMoneyAfterEveryBlock)
{
    BlockPlan plan = planOf({hullOf3, hullOf3, hullOf3});
    // These checks guard the numbers below: the value must be exactly 3, and without max
    // durability a block would ignore the damage.
    ASSERT_EQ(plan.getBlock(0)->block.getMoneyValue(), 3);
    ASSERT_GT(plan.getBlock(0)->maxDurability, 0.0f);
    damageAll(plan, 0.5f);

    // Running sums 1, 2, 3: each step truncates 1.5 plus the sum.
    EXPECT_EQ(getPlanMoneyValue(plan), 3);
    EXPECT_EQ(getPlanUndamagedMoneyValue(plan), 9);
    // From the second block on: 1.5 truncated, then 1.5 + 1.
    EXPECT_EQ(getSubtreeMoneyValue(*plan.getBlock(1)), 2);
    EXPECT_EQ(getSubtreeUndamagedMoneyValue(*plan.getBlock(1)), 6);
    EXPECT_EQ(getSubtreeMoneyValue(*plan.getBlock(2)), 1);
}

TEST(PlanValues, ScaleEachResourceAmountByTheDurabilityLeft)
{
    const BlockSpec block{hullType, glm::vec3(2.0f, 1.0f, 1.0f), 2};
    BlockPlan plan = planOf({block, block});
    const Resources one = plan.getBlock(0)->block.getResourceValue();
    ASSERT_EQ(one[2], 10); // 5 x 2 volume + 0.5, truncated
    damageAll(plan, 0.25f);

    Resources undamaged;
    undamaged[2] = 20;
    Resources damaged;
    damaged[2] = 4; // 10 x 0.25 = 2.5 per block, truncated
    EXPECT_EQ(getPlanUndamagedResourceValue(plan), undamaged);
    // Truncating the total once would give 5 instead of 4.
    EXPECT_EQ(getPlanResourceValue(plan), damaged);
    Resources second;
    second[2] = 2;
    EXPECT_EQ(getSubtreeResourceValue(*plan.getBlock(1)), second);
}

TEST(PlanValues, CountBlocksWithoutMaxDurabilityInFull)
{
    const BlockSpec hologram{hologramType, glm::vec3(10.0f, 1.0f, 1.0f)};
    BlockPlan plan = planOf({hullOf3, hologram});
    ASSERT_EQ(plan.getBlock(1)->maxDurability, 0.0f);
    const int hologramMoney = plan.getBlock(1)->block.getMoneyValue();
    const Resources hologramResources = plan.getBlock(1)->block.getResourceValue();
    damageAll(plan, 0.0f);

    // The hull has no durability left and adds nothing. The hologram has no max durability to take
    // a ratio of, so its full value is all that remains.
    EXPECT_EQ(getPlanMoneyValue(plan), hologramMoney);
    EXPECT_EQ(getPlanResourceValue(plan), hologramResources);
    EXPECT_EQ(getPlanUndamagedMoneyValue(plan), 3 + hologramMoney);
}

TEST(PlanValues, ValueAPlanWithoutBlocksAtNothing)
{
    const BlockPlan empty;
    const Resources nothing;
    EXPECT_EQ(nothing.getAmounts().size(), 7u);
    EXPECT_EQ(getPlanMoneyValue(empty), 0);
    EXPECT_EQ(getPlanUndamagedMoneyValue(empty), 0);
    EXPECT_EQ(getPlanResourceValue(empty), nothing);
    EXPECT_EQ(getPlanUndamagedResourceValue(empty), nothing);
    EXPECT_EQ(getPlanMoneyShare(empty), 0);
    EXPECT_EQ(getPlanResourceShare(empty), nothing);
}

TEST(PlanValues, ShareTheUndamagedValue)
{
    const BlockSpec block{hullType, glm::vec3(10.0f, 1.0f, 1.0f), 1};
    BlockPlan plan = planOf({block, block, block});
    const Block::Block& one = plan.getBlock(0)->block;
    const int money = one.getMoneyValue();
    const Resources resources = one.getResourceValue();
    // Half the durability is taken away, yet every share below is worked out from the full values.
    damageAll(plan, 0.5f);

    EXPECT_EQ(getBlockMoneyShare(one), int(money * 0.05));
    // The fraction is dropped once, from the share of the summed value, not from each block's
    // share.
    EXPECT_EQ(getSubtreeMoneyShare(*plan.getBlock(1)), int(2 * money * 0.05));
    EXPECT_EQ(getPlanMoneyShare(plan), int(3 * money * 0.05));
    EXPECT_EQ(getBlockResourceShare(one), resources * 0.05);
    EXPECT_EQ(getSubtreeResourceShare(*plan.getBlock(1)), (resources + resources) * 0.05);
    EXPECT_EQ(getPlanResourceShare(plan), (resources + resources + resources) * 0.05);
}

TEST(PlanValues, SaturateAtTheInt32RangeInsteadOfWrapping)
{
    BlockPlan plan = planOf({hugeHull, hugeHull, hugeHull, hugeHull, hugeHull});
    ASSERT_EQ(plan.getBlock(0)->block.getMoneyValue(), int32Top);
    Resources saturated;
    saturated[0] = int32Top;

    EXPECT_EQ(getPlanUndamagedMoneyValue(plan), int32Top);
    EXPECT_EQ(getPlanUndamagedResourceValue(plan), saturated);
    // Each block still counts for about 1.07 x 10^9 money and 5 x 10^8 material, so five give
    // about 5.4 x 10^9 and 2.5 x 10^9, both above 2147483647.
    damageAll(plan, 0.5f);
    EXPECT_EQ(getPlanMoneyValue(plan), int32Top);
    EXPECT_EQ(getPlanResourceValue(plan), saturated);
    // The share is taken from the saturated sum: 2147483647 x 0.05 gives 107374182.
    EXPECT_EQ(getPlanMoneyShare(plan), int(int32Top * 0.05));

    // Values below the limits are the plain sums.
    BlockPlan twoBlocks = planOf({hullOf3, hugeHull});
    // Shrinks the block from 2 x 10^8 to 10^6 volume. At 15 per volume it is worth about 15
    // million, so the sum with the small block stays far from the limit.
    twoBlocks.getBlock(1)->block.box.size = glm::vec3(100.0f, 100.0f, 100.0f);
    const int big = twoBlocks.getBlock(1)->block.getMoneyValue();
    EXPECT_EQ(getPlanUndamagedMoneyValue(twoBlocks), 3 + big);
}
