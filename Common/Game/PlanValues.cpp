/*
 * Adds up what blocks are worth over a plan item and everything below it, and takes a share of
 * such a total. The whole-plan functions start at the plan's root, the subtree functions at the
 * given item, and both end in the same four summing functions. Totals gather in 64 bit integers
 * and are narrowed to int32 after the walk. The shares build on undamaged values, so damage does
 * not lower them.
 */
#include "Game/PlanValues.h"

#include "Game/BalancingConstants.h"
#include "Plans/BlockPlan.h"
#include "Plans/BlockPlanItem.h"
#include "Plans/Int32Truncation.h"
#include "Utilities/SaturatingTruncation.h"

#include <cstdint>
#include <vector>

namespace plan_values
{

// Visits the subtree breadth first. A vector read from the front serves as
// the queue: the same order as a queue, without an allocation per block.
template <typename Visit> void walkBreadthFirst(const BlockPlanItem& top, std::size_t expectedSize, Visit&& visit)
{
    // The pointers are borrowed from the tree, which must not change during the walk. No child
    // list may lead back to an item above it, or the loop would not end.
    std::vector<const BlockPlanItem*> queue;
    queue.reserve(expectedSize);
    queue.push_back(&top);
    for (std::size_t next = 0; next < queue.size(); ++next)
    {
        // Refers to the item itself, not to the queue's slot, so it stays valid when the insert
        // below moves the queue to larger memory.
        const BlockPlanItem& item = *queue[next];
        visit(item);
        queue.insert(queue.end(), item.children.begin(), item.children.end());
    }
}

// The share of a block's value that is left: durability / max durability,
// or nothing to scale by for a block without max durability.
bool hasDamageScale(const BlockPlanItem& item)
{
    // Ask this before damageScale, which divides by the same value. A NaN fails the comparison
    // too, so such a block counts in full.
    return item.maxDurability > 0.0f;
}

float damageScale(const BlockPlanItem& item)
{
    return item.durability / item.maxDurability;
}

// Seven (or more) running sums, wide enough for any plan.
class WideResources
{
public:
    void add(const Resources& resources)
    {
        const std::vector<int32_t>& amounts = resources.getAmounts();
        // Growing first keeps the index within sums when this list is longer than those before it;
        // a shorter list leaves the later sums alone.
        growTo(amounts.size());
        for (std::size_t tier = 0; tier < amounts.size(); ++tier)
            sums[tier] += amounts[tier];
    }

    // Cuts each block's product to an integer before adding it: two blocks of 7 at half durability
    // give 3 + 3 = 6, not 7.
    void addScaled(const Resources& resources, float scale)
    {
        const std::vector<int32_t>& amounts = resources.getAmounts();
        growTo(amounts.size());
        for (std::size_t tier = 0; tier < amounts.size(); ++tier)
            sums[tier] += truncateToInt32(double(float(amounts[tier]) * scale));
    }

    // The result has as many amounts as the longest list added, and at least the seven that sums
    // starts with.
    Resources saturated() const
    {
        std::vector<int32_t> amounts;
        amounts.reserve(sums.size());
        for (int64_t sum : sums)
            amounts.push_back(truncateToInt32(double(sum)));
        return Resources(amounts);
    }

private:
    void growTo(std::size_t count)
    {
        if (sums.size() < count)
            sums.resize(count, 0);
    }

    std::vector<int64_t> sums = std::vector<int64_t>(Resources::materialCount, 0);
};

int undamagedMoney(const BlockPlanItem& top, std::size_t expectedSize)
{
    int64_t sum = 0;
    walkBreadthFirst(top, expectedSize, [&](const BlockPlanItem& item) { sum += item.block.getMoneyValue(); });
    return truncateToInt32(double(sum));
}

int damagedMoney(const BlockPlanItem& top, std::size_t expectedSize)
{
    int64_t sum = 0;
    walkBreadthFirst(top, expectedSize,
                     [&](const BlockPlanItem& item)
                     {
                         const int money = item.block.getMoneyValue();
                         if (!hasDamageScale(item))
                         {
                             sum += money;
                             return;
                         }
                         // Single precision throughout, the running sum truncated per block.
                         const float scaled = damageScale(item) * float(money) + float(sum);
                         // A float holds 24 significant bits, so past 16777216 a small addition
                         // can be rounded away: 16777216 + 1 stays 16777216. The order of the walk
                         // is therefore part of the result, and a large plan at full durability
                         // can differ from undamagedMoney.
                         sum = saturatingTruncation<int64_t>(double(scaled));
                     });
    return truncateToInt32(double(sum));
}

Resources undamagedResources(const BlockPlanItem& top, std::size_t expectedSize)
{
    WideResources sum;
    walkBreadthFirst(top, expectedSize, [&](const BlockPlanItem& item) { sum.add(item.block.getResourceValue()); });
    return sum.saturated();
}

Resources damagedResources(const BlockPlanItem& top, std::size_t expectedSize)
{
    WideResources sum;
    walkBreadthFirst(top, expectedSize,
                     [&](const BlockPlanItem& item)
                     {
                         if (hasDamageScale(item))
                             sum.addScaled(item.block.getResourceValue(), damageScale(item));
                         else
                             sum.add(item.block.getResourceValue());
                     });
    return sum.saturated();
}

// Subtrees of unknown size start with room for a few levels.
constexpr std::size_t subtreeGuess = 64;

// The cast drops the fraction: 999 at a share of 0.05 is 49.95 and gives 49, while 19 gives 0.
int moneyShare(int value)
{
    return int(double(value) * balancingConstants().valueShare);
}

} // namespace plan_values

int getPlanMoneyValue(const BlockPlan& plan)
{
    const BlockPlanItem* root = plan.getRoot();
    // The plan's size only sets how much room the queue reserves; the total does not depend on it.
    return root != nullptr ? plan_values::damagedMoney(*root, plan.size()) : 0;
}

int getPlanUndamagedMoneyValue(const BlockPlan& plan)
{
    const BlockPlanItem* root = plan.getRoot();
    return root != nullptr ? plan_values::undamagedMoney(*root, plan.size()) : 0;
}

Resources getPlanResourceValue(const BlockPlan& plan)
{
    const BlockPlanItem* root = plan.getRoot();
    return root != nullptr ? plan_values::damagedResources(*root, plan.size()) : Resources();
}

Resources getPlanUndamagedResourceValue(const BlockPlan& plan)
{
    const BlockPlanItem* root = plan.getRoot();
    return root != nullptr ? plan_values::undamagedResources(*root, plan.size()) : Resources();
}

int getSubtreeMoneyValue(const BlockPlanItem& item)
{
    return plan_values::damagedMoney(item, plan_values::subtreeGuess);
}

int getSubtreeUndamagedMoneyValue(const BlockPlanItem& item)
{
    return plan_values::undamagedMoney(item, plan_values::subtreeGuess);
}

Resources getSubtreeResourceValue(const BlockPlanItem& item)
{
    return plan_values::damagedResources(item, plan_values::subtreeGuess);
}

Resources getSubtreeUndamagedResourceValue(const BlockPlanItem& item)
{
    return plan_values::undamagedResources(item, plan_values::subtreeGuess);
}

int getBlockMoneyShare(const Block::Block& block)
{
    return plan_values::moneyShare(block.getMoneyValue());
}

// Takes the share once from the whole total: two blocks worth 15 give 30 * 0.05 = 1.5, so 1, where
// two single block shares would add up to 0.
int getSubtreeMoneyShare(const BlockPlanItem& item)
{
    return plan_values::moneyShare(getSubtreeUndamagedMoneyValue(item));
}

int getPlanMoneyShare(const BlockPlan& plan)
{
    return plan_values::moneyShare(getPlanUndamagedMoneyValue(plan));
}

Resources getBlockResourceShare(const Block::Block& block)
{
    return block.getResourceValue() * balancingConstants().valueShare;
}

Resources getSubtreeResourceShare(const BlockPlanItem& item)
{
    return getSubtreeUndamagedResourceValue(item) * balancingConstants().valueShare;
}

Resources getPlanResourceShare(const BlockPlan& plan)
{
    return getPlanUndamagedResourceValue(plan) * balancingConstants().valueShare;
}
