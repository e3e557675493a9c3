// What a block plan is worth in money and in resources (Resources.h), at full
// durability or with the damage its blocks have taken, and the share of that
// value that the balancing constants hand out (valueShare, 0.05).
//
// A subtree value walks the tree breadth first from the given item (itself
// included), each item's children in their stored order. Damage scales each
// block's value by durability / max durability in single precision, the
// money as a running sum truncated after every block: three blocks worth 3
// at half durability give 1, 2, then 3. A block whose max durability is 0 or
// less counts in full. Sums are kept in 64 bits and saturate at the int32
// range, so a huge plan is worth 2147483647, never a wrapped negative value.
// A plan without root is worth 0 and seven zero amounts.
//
// Reads the plan only: any thread, while nobody changes the plan.
#pragma once

#include "Plans/Resources.h"

class BlockPlan;
class BlockPlanItem;

namespace Block
{
class Block;
}

int getPlanMoneyValue(const BlockPlan& plan);
int getPlanUndamagedMoneyValue(const BlockPlan& plan);
Resources getPlanResourceValue(const BlockPlan& plan);
Resources getPlanUndamagedResourceValue(const BlockPlan& plan);

int getSubtreeMoneyValue(const BlockPlanItem& item);
int getSubtreeUndamagedMoneyValue(const BlockPlanItem& item);
Resources getSubtreeResourceValue(const BlockPlanItem& item);
Resources getSubtreeUndamagedResourceValue(const BlockPlanItem& item);

// The integer part of the undamaged money value times valueShare.
int getBlockMoneyShare(const Block::Block& block);
int getSubtreeMoneyShare(const BlockPlanItem& item);
int getPlanMoneyShare(const BlockPlan& plan);
// The undamaged resources times valueShare, each amount truncated.
Resources getBlockResourceShare(const Block::Block& block);
Resources getSubtreeResourceShare(const BlockPlanItem& item);
Resources getPlanResourceShare(const BlockPlan& plan);
