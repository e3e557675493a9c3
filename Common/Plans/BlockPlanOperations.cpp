// The operations of BlockPlan that act on every block at once or change one
// block's type or material, and the merging of neighbouring blocks.

#include "Plans/BlockMaterialRules.h"
#include "Plans/BlockPlan.h"
#include "Plans/BspTreeBuilders.h"
#include "Utilities/Transforms.h"

#include <cmath>

namespace
{

constexpr float quarterTurn = 1.570795f;

// Whole quarter turns in -1..2 that come to the same as steps quarter turns.
int normalizeQuarterTurns(int steps)
{
    const int turns = ((steps % 4) + 4) % 4;
    return turns == 3 ? -1 : turns;
}

bool withinTolerance(double a, double b, double tolerance)
{
    return std::abs(a - b) <= tolerance;
}

bool withinTolerance(const glm::vec3& a, const glm::vec3& b, double tolerance)
{
    for (int axis = 0; axis < 3; ++axis)
    {
        if (!withinTolerance(a[axis], b[axis], tolerance))
            return false;
    }
    return true;
}

} // namespace

void BlockPlan::displace(const glm::vec3& offset)
{
    for (BlockPlanItem& item : items)
        item.block.setPosition(item.block.box.position + offset);
    updateBounds();
    clearStatisticsCache();
}

void BlockPlan::center()
{
    displace(-boundingSphere.center);
}

void BlockPlan::rotate(Direction axis, int steps)
{
    // Scripts may pass any number of steps; positions and orientations must
    // turn by the same amount, or blocks would face away from where they sit.
    const int turns = normalizeQuarterTurns(steps);
    if (turns == 0)
        return;
    const int sense = turns < 0 ? -1 : 1;
    const Matrix turn = ::rotate(Matrix(), static_cast<float>(turns) * quarterTurn, axis.getAxis());
    for (BlockPlanItem& item : items)
    {
        Box box = item.block.box;
        for (int i = 0; i < std::abs(turns); ++i)
            box.rotate(axis, sense);
        item.block.setBox(box);
        item.block.setOrientation(item.block.getOrientation() * turn);
    }
    updateBounds();
    clearStatisticsCache();
}

void BlockPlan::mirror(Direction axis, const glm::vec3& point)
{
    // getAxis refuses a direction outside 0..5 before any block changes.
    const glm::vec3 unitAxis = axis.getAxis();
    const glm::length_t component = unitAxis.x > 0.0f ? 0 : unitAxis.y > 0.0f ? 1 : 2;
    for (BlockPlanItem& item : items)
    {
        glm::vec3 position = item.block.box.position;
        position[component] = 2.0f * point[component] - position[component];
        item.block.setPosition(position);
        item.block.setOrientation(Box::getMirroredOrientation(item.block.box, axis));
    }
    updateBounds();
    clearStatisticsCache();
}

void BlockPlan::scale(const glm::vec3& factors)
{
    for (BlockPlanItem& item : items)
        item.block.setBox(Box(item.block.box.position * factors, item.block.box.size * factors));
    updateBounds();
    clearStatisticsCache();
    resetDurability();
}

void BlockPlan::setColor(const Color& color)
{
    for (BlockPlanItem& item : items)
        item.block.color = color;
}

void BlockPlan::setMaterial(const Material& material)
{
    for (BlockPlanItem& item : items)
    {
        if (!gut::isBlockMaterialAllowed(item.block.blockIndex, material))
            continue;
        unregisterItem(&item);
        item.block.material = material;
        registerItem(&item);
    }
    clearStatisticsCache();
    resetDurability();
}

void BlockPlan::setBlockMaterial(int32_t index, const Material& material)
{
    BlockPlanItem* item = getBlock(index);
    if (item == nullptr)
        return;
    unregisterItem(item);
    item->block.material = material;
    registerItem(item);
    clearStatisticsCache();
    refreshChangedBlock(item);
}

void BlockPlan::setBlockType(int32_t index, int blockTypeId)
{
    BlockPlanItem* item = getBlock(index);
    if (item == nullptr)
        return;
    unregisterItem(item);
    item->block.setBlockIndex(blockTypeId);
    registerItem(item);
    clearStatisticsCache();
    refreshChangedBlock(item);
}

void BlockPlan::refreshChangedBlock(BlockPlanItem* item)
{
    if (accumulateHealth)
    {
        resetDurability();
        return;
    }
    const auto total = static_cast<float>(item->block.getStatistics().durability);
    item->maxDurability = total;
    item->durability = total;
}

void BlockPlan::setAccumulateHealth(bool value)
{
    if (accumulateHealth == value)
        return;
    accumulateHealth = value;
    resetDurability();
}

void BlockPlan::resetDurability()
{
    if (root != nullptr)
        refreshDurability(root);
}

void BlockPlan::refreshDurability(BlockPlanItem* top)
{
    const std::vector<BlockPlanItem*> members = top->getSubTree();
    const std::vector<double> subTreeTotals =
        accumulateHealth ? sumSubTreeDurabilities(members) : std::vector<double>();
    for (std::size_t i = 0; i < members.size(); ++i)
    {
        BlockPlanItem* member = members[i];
        const auto total =
            static_cast<float>(accumulateHealth ? subTreeTotals[i] : member->block.getStatistics().durability);
        member->maxDurability = total;
        member->durability = total;
    }
}

bool BlockPlan::propertiesEqual(const BlockPlan& other) const
{
    constexpr double tolerance = 0.01;
    if (!withinTolerance(boundingBox.position, other.boundingBox.position, tolerance) ||
        !withinTolerance(boundingBox.size, other.boundingBox.size, tolerance) || items.size() != other.items.size())
        return false;
    for (std::size_t slot = 0; slot < items.size(); ++slot)
    {
        const BlockPlanItem& mine = items[slot];
        const BlockPlanItem& theirs = other.items[slot];
        const Block::Block& a = mine.block;
        const Block::Block& b = theirs.block;
        if (!withinTolerance(mine.maxDurability, theirs.maxDurability, double(0.01f)) || mine.index != theirs.index ||
            !(a.color == b.color) || a.blockIndex != b.blockIndex || a.material.tier != b.material.tier ||
            !withinTolerance(a.box.position, b.box.position, tolerance) ||
            !withinTolerance(a.box.size, b.box.size, tolerance) || mine.children.size() != theirs.children.size())
            return false;
    }
    return true;
}

namespace
{

// The two boxes meet or overlap along the axis; the other two axes are
// checked apart. Upper and lower are the faces at position -/+ size / 2.
bool meetAlongAxis(const Box& p, const Box& o, glm::length_t axis)
{
    constexpr double tolerance = double(0.005f);
    const float pLower = p.position[axis] - p.size[axis] / 2.0f;
    const float pUpper = p.position[axis] + p.size[axis] / 2.0f;
    const float oLower = o.position[axis] - o.size[axis] / 2.0f;
    const float oUpper = o.position[axis] + o.size[axis] / 2.0f;
    return withinTolerance(pLower, oUpper, tolerance) || withinTolerance(pUpper, oLower, tolerance) ||
           (pUpper >= oLower && oUpper > pLower);
}

// On the two other axes the faces must match: equal size and position.
bool matchAcrossAxis(const Box& p, const Box& o, glm::length_t axis)
{
    constexpr double tolerance = double(0.005f);
    for (glm::length_t other = 0; other < 3; ++other)
    {
        if (other != axis && (!withinTolerance(p.size[other], o.size[other], tolerance) ||
                              !withinTolerance(p.position[other], o.position[other], tolerance)))
            return false;
    }
    return true;
}

bool isCubeShaped(const Block::Block& block)
{
    const int shape = block.getType().shape;
    return shape == 0 || shape == 1;
}

bool lookAlike(const Block::Block& a, const Block::Block& b)
{
    return a.blockIndex == b.blockIndex && a.color == b.color && a.material.tier == b.material.tier;
}

} // namespace

void BlockPlan::mergeBlocks(const std::set<int32_t>& allowed)
{
    if (items.empty())
        return;
    const auto takesPart = [&allowed](const BlockPlanItem& item)
    { return allowed.empty() || allowed.count(item.index) != 0; };

    // The tree knows the boxes as they are now; blocks that grow keep their
    // old entry, and absorbed ones are skipped through `merged`. Items are
    // only marked while searching, so slots and pointers stay put. Holograms
    // are not in the tree, so they never merge. Pointers into the item array
    // order like slots, so candidates come in slot order.
    const BspTree<BlockPlanItem*> tree = gut::bspTree(items);

    std::set<int32_t> merged;
    bool changed = true;
    while (changed)
    {
        changed = false;
        for (glm::length_t axis = 0; axis < 3; ++axis)
        {
            for (BlockPlanItem& keeper : items)
            {
                if (merged.count(keeper.index) != 0 || !takesPart(keeper) || !isCubeShaped(keeper.block))
                    continue;
                Box reach = keeper.block.box;
                reach.size += glm::vec3(0.01f);
                for (BlockPlanItem* candidate : tree.query(reach))
                {
                    BlockPlanItem& other = *candidate;
                    if (merged.count(other.index) != 0 || other.index == keeper.index || &other == root ||
                        !takesPart(other) || !lookAlike(keeper.block, other.block))
                        continue;
                    if (!meetAlongAxis(keeper.block.box, other.block.box, axis) ||
                        !matchAcrossAxis(keeper.block.box, other.block.box, axis))
                        continue;
                    BlockPlanItem::mergeItems(&keeper, &other);
                    merged.insert(other.index);
                    changed = true;
                }
            }
        }
    }

    for (int32_t index : merged)
        removeItem(getItem(index));
    updateIndexCounter();
}
