/*
 * Checks a part one block at a time through a shared helper, which moves a copy of the block so
 * that the part's own plan keeps its positions. One function stops at the first refusal, the other
 * goes through all blocks.
 */
#include "PlanPlacement.h"

#include "Components/BlockPlacement.h"
#include "Plans/BlockPlan.h"
#include "Utilities/StringUtilities.h"

namespace gut
{
namespace plan_placement
{

// The code of one block of the part, moved into the entity's frame.
int checkPartBlock(const Entity& entity, const BlockPlanItem& item, const glm::vec3& offset, int rootIndex,
                   std::string& error)
{
    Block::Block moved = item.block;
    moved.setPosition(moved.box.position + offset);
    // The index passed on is the item's own in the part's plan, the same numbering as rootIndex,
    // not an index of the entity's plan.
    return checkBlockPlacement(entity, moved, item.index, rootIndex, error);
}

} // namespace plan_placement

int checkPlanPlacement(const Entity& entity, const BlockPlan& plan, const glm::vec3& offset, int rootIndex,
                       std::string& error)
{
    for (const BlockPlanItem& item : plan.getItems())
        if (const int code = plan_placement::checkPartBlock(entity, item, offset, rootIndex, error); code != 0)
        {
            error = replaceAll(error, "The block", "A block");
            return code;
        }
    return BlockPlaceable;
}

std::set<int> getPlaceableBlocks(const Entity& entity, const BlockPlan& plan, const glm::vec3& offset, int rootIndex)
{
    std::set<int> placeable;
    // Only fills the helper's parameter; the texts are dropped, and a refused block is simply left
    // out.
    std::string error;
    for (const BlockPlanItem& item : plan.getItems())
        if (plan_placement::checkPartBlock(entity, item, offset, rootIndex, error) == BlockPlaceable)
            placeable.insert(item.index);
    return placeable;
}

} // namespace gut
