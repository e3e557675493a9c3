// Helpers shared by the tests of plan items and plans.
#pragma once

#include "Plans/BlockPlanItem.h"

#include <vector>

// Block type ids the plan tests build with: plain hull, and a hologram,
// which is intangible.
constexpr int hullId = 1;
constexpr int hologramId = 190;

// The indices of the item's children in child-list order.
inline std::vector<int> childIndices(const BlockPlanItem* item)
{
    std::vector<int> result;
    for (const BlockPlanItem* child : item->children)
        result.push_back(child->index);
    return result;
}
