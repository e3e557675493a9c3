// The plan component's edits of single blocks and parts, each in the order
// in which its receivers and the replication hook hear of it.

#include "Components/Plan.h"

#include "Plans/BlockPlan.h"

namespace cp
{

BlockPlanItem* Plan::addBlock(const glm::vec3& position, const glm::vec3& size, int parentIndex, int index,
                              const Color& color, const Material& material, const Matrix& orientation, int blockType)
{
    BlockPlanItem* added = plan->addBlock(position, size, parentIndex, index, color, material, orientation, blockType);
    onBlockPlanChanged();
    notifyBlockAdded(*added);
    sendBlocksAdded({added});
    return added;
}

BlockPlanItem* Plan::addPlan(int parentIndex, const BlockPlan& part, int rootIndex)
{
    BlockPlanItem* attached = plan->addPlan(parentIndex, part, rootIndex);
    onBlockPlanChanged();
    notifyBlockAdded(*attached);
    // Breadth first puts each parent before its children, so within the record a parent index
    // never points to an attached block listed later.
    sendBlocksAdded(attached->getSubTree());
    return attached;
}

void Plan::removeBlock(int index)
{
    if (BlockPlanItem* item = plan->getBlock(index))
        notifyBlockRemove(*item);
    // No parts list is passed, so blocks that lose their connection go with the block and the
    // split receivers hear nothing; destroyBlock is the edit that hands them over.
    plan->removeBlock(index);
    onBlockPlanChanged();
    notifyBlockRemoved(index);
    sendBlockRemoved(index);
}

// Build receivers are not told: whoever follows onBlockRemoved gets no call here, only the change
// receivers do.
void Plan::removeSubTree(int index)
{
    plan->removeSubTree(index);
    onBlockPlanChanged();
    sendSubTreeRemoved(index);
}

void Plan::changeBlock(int index, int blockType)
{
    BlockPlanItem* item = plan->getBlock(index);
    if (item == nullptr)
        return;
    plan->setBlockType(index, blockType);
    onBlockPlanChanged();
    notifyBlockChanged(*item);
}

void Plan::setBlockColor(int index, const Color& color)
{
    BlockPlanItem* item = plan->getBlock(index);
    if (item == nullptr)
        return;
    item->block.color = color;
    onBlockPlanChanged();
    notifyBlockChanged(*item);
    sendBlockColor(index, color);
}

void Plan::inflictDamage(float amount, int index, int tag)
{
    BlockPlanItem* item = plan->getBlock(index);
    if (item == nullptr || isInvincible())
        return;
    const float durability = isHeldByIntegrityField(index) ? item->durability : item->damage(amount);
    // The receivers hear the full amount; the hull takes its damage from here.
    notifyBlockDamaged(amount, *item, tag);
    // Decided by the value taken before the receivers ran. destroyBlock looks the index up again,
    // so a block that a receiver has already removed is not destroyed twice.
    if (durability <= 0.0f)
        destroyBlock(index);
}

void Plan::healBlock(float amount, int index, int tag)
{
    BlockPlanItem* item = plan->getBlock(index);
    if (item == nullptr)
        return;
    item->heal(amount);
    notifyBlockHealed(amount, *item, tag);
}

void Plan::destroyBlock(int index)
{
    if (isInvincible() || !removeDestroyedBlock(index))
        return;
    onBlockPlanChanged();
}

// Receivers rebuild from the plan on every change, so many destroyed blocks
// cost them one rebuild.
void Plan::destroyBlocks(const std::vector<int>& indices)
{
    if (isInvincible())
        return;
    // An index given twice, or one whose block went with an earlier removal, finds no block any
    // more and is skipped. The notification below is sent even if no index matched.
    for (const int index : indices)
        removeDestroyedBlock(index);
    onBlockPlanChanged();
}

// The caller must send onBlockPlanChanged afterwards; until then the BspTree still describes the
// plan with the block, also while the split receivers run.
bool Plan::removeDestroyedBlock(int index)
{
    BlockPlanItem* item = plan->getBlock(index);
    if (item == nullptr)
        return false;
    notifyBlockDestroyed(*item);
    if (splitReceivers.empty())
    {
        plan->removeBlock(index);
        return true;
    }
    std::vector<BlockPlan> parts;
    plan->removeBlock(index, &parts);
    // Called even when nothing split off, with an empty list. The parts end with this function, so
    // a receiver has to move or copy what it keeps.
    notifyPartsSplitOff(parts);
    return true;
}

} // namespace cp
