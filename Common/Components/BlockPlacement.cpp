#include "BlockPlacement.h"

#include "Components/BlockOverlap.h"
#include "Components/BspTree.h"
#include "Components/Entity.h"
#include "Components/Plan.h"
#include "Components/TurretBoxes.h"
#include "Plans/Block.h"
#include "Plans/BlockPlanItem.h"
#include "Plans/ConvexShapeTests.h"
#include "Plans/IntersectionTests.h"

namespace gut
{
namespace block_placement
{

// More than this share of either block inside the other is an overlap.
constexpr float overlapTolerance = 0.25f;
// Grows a block just enough to reach a neighbour that shares a face with it.
constexpr float touchGrowth = 1.0005f;

bool overlapsPlacedBlock(const cp::BspTree& tree, const Box& box)
{
    for (const BlockPlanItem* near : tree.getIntersectingBlocks(box))
        if (blocksOverlap(near->block.box, box, overlapTolerance))
            return true;
    return false;
}

// Holograms are not in the tree, so a hologram block finds its hologram
// neighbours in the plan itself.
bool touchesHologram(const cp::Plan& plan, const Box& grown)
{
    const Matrix identity;
    for (const BlockPlanItem& item : plan.getItems())
        if (item.block.getType().intangible && satIntersects(grown, item.block.box, identity))
            return true;
    return false;
}

bool touchesPlacedBlock(const cp::Plan& plan, const cp::BspTree& tree, const Block::Block& block)
{
    Box grown = block.box;
    grown.size *= touchGrowth;
    if (tree.intersects(grown, nullptr))
        return true;
    return block.getType().intangible && touchesHologram(plan, grown);
}

bool touchesTurret(const Entity& entity, const Box& box)
{
    for (const Box& turret : getTurretBoxes(entity, 0.5f))
        if (boxesIntersect(turret, box))
            return true;
    return false;
}

} // namespace block_placement

int checkBlockPlacement(const Entity& entity, const Block::Block& block, std::string& error)
{
    using namespace block_placement;
    const cp::Plan* plan = entity.tryGet<cp::Plan>();
    if (!plan)
        return BlockPlanMissing;
    const cp::BspTree* tree = entity.tryGet<cp::BspTree>();
    if (!tree)
        return BlockTreeMissing;

    if (overlapsPlacedBlock(*tree, block.box))
    {
        error = "The block overlaps too much with another block.";
        return BlockOverlapsBlock;
    }
    if (!touchesPlacedBlock(*plan, *tree, block))
    {
        error = "The block does not touch another block.";
        return BlockTouchesNothing;
    }
    if (touchesTurret(entity, block.box))
    {
        error = "The block must not touch a turret.";
        return BlockTouchesTurret;
    }
    return BlockPlaceable;
}

int checkBlockPlacement(const Entity& entity, const Block::Block& block, int index, int rootIndex, std::string& error)
{
    error.clear();
    const int code = checkBlockPlacement(entity, block, error);
    if (code == BlockTouchesNothing && index != rootIndex)
    {
        // Allowed, so without a refusal to quote.
        error.clear();
        return BlockPlaceable;
    }
    return code;
}

} // namespace gut
