/*
 * Keeps the barrier meshes of hangar blocks in step with the plan by comparing stored block
 * indices and boxes with the current ones. A plan change first places new blocks, then removes
 * stale ones, then rebuilds the groups left without a mesh. A null group mesh is the only mark for
 * a rebuild, so code that alters a group's blocks must reset it.
 */
#include "HangarDoorMesh.h"

#include "Components/SiblingLookup.h"
#include "Ildermoor/Rendering/Geometry/IndexedSubSet.h"
#include "Ildermoor/Rendering/Geometry/IndexedUtilVertex.h"
#include "Ildermoor/Rendering/Geometry/Mesh.h"
#include "Ildermoor/SceneRendering/Blocks/GameVertexData.h"
#include "Plans/BlockPlanItem.h"

#include <memory>
#include <utility>
#include <vector>

namespace cp
{

namespace hangarDoorBoxes
{

bool sameBox(const Box& a, const Box& b)
{
    return a.position == b.position && a.size == b.size && a.type == b.type && a.look == b.look && a.up == b.up;
}

} // namespace hangarDoorBoxes

HangarDoorMesh::HangarDoorMesh(Entity* owner) : BaseComponent(owner, componentType)
{
}

HangarDoorMesh::~HangarDoorMesh() = default;

void HangarDoorMesh::initialize()
{
    requireSibling<Plan>(*this).changeReceivers.insert(this);
}

BaseComponent* HangarDoorMesh::clone() const
{
    return new HangarDoorMesh();
}

void HangarDoorMesh::onBlockPlanChanged(Plan& plan)
{
    // New blocks are placed while stale ones still count: a group of 250 with one block gone takes
    // no newcomer in this pass, only at a later change.
    for (const BlockPlanItem* item : plan.getBlocksByType(hangarBlockType))
        if (!hasBlock(*item))
            addBlock(*item);
    dropStaleBlocks(plan);

    // Clearing drops only this list's references; the groups still own their meshes, so unchanged
    // ones are listed again without a rebuild.
    meshes.clear();
    for (DoorGroup& group : groups)
    {
        if (group.mesh == nullptr)
            build(group, plan);
        meshes.push_back(group.mesh);
    }
}

void HangarDoorMesh::onAllBlocksChanged(Plan&)
{
}

void HangarDoorMesh::onBlockChanged(Plan&, BlockPlanItem&)
{
}

void HangarDoorMesh::addBlock(const BlockPlanItem& item)
{
    for (DoorGroup& group : groups)
        if (group.blocks.size() < maxGroupSize)
        {
            group.blocks.insert(item.index);
            group.mesh.reset();
            return;
        }
    groups.emplace_back().blocks.insert(item.index);
}

bool HangarDoorMesh::hasBlock(const BlockPlanItem& item) const
{
    return holds(item.index);
}

bool HangarDoorMesh::holds(int index) const
{
    for (const DoorGroup& group : groups)
        if (group.blocks.contains(index))
            return true;
    return false;
}

void HangarDoorMesh::dropStaleBlocks(const Plan& plan)
{
    for (DoorGroup& group : groups)
        for (auto index = group.blocks.begin(); index != group.blocks.end();)
        {
            const BlockPlanItem* item = plan.getBlock(*index);
            if (item == nullptr || item->block.blockIndex != hangarBlockType)
            {
                // The box goes first because its key is read through the iterator, which the next
                // line invalidates and replaces with the following element.
                group.builtBoxes.erase(*index);
                index = group.blocks.erase(index);
                group.mesh.reset();
                continue;
            }
            // A block that has just joined has no built box yet; addBlock has already reset its
            // group's mesh.
            const auto built = group.builtBoxes.find(*index);
            if (built != group.builtBoxes.end() && !hangarDoorBoxes::sameBox(built->second, item->block.box))
                group.mesh.reset();
            ++index;
        }
}

void HangarDoorMesh::build(DoorGroup& group, const Plan& plan)
{
    std::vector<BlockPlanItem*> items;
    items.reserve(group.blocks.size());
    group.builtBoxes.clear();
    for (const int index : group.blocks)
    {
        // The item is dereferenced without a null check, which relies on dropStaleBlocks having
        // run on the same plan just before.
        BlockPlanItem* item = plan.getBlock(index);
        items.push_back(item);
        group.builtBoxes.emplace(index, item->block.box);
    }
    GameVertexData doors;
    doors.addHangarBarriers(items);

    auto mesh = std::make_shared<Mesh>();
    if (!doors.isEmpty())
    {
        // The unique_ptr lets go only after setSubSet has returned, so an exception there still
        // frees the subset.
        auto subset = std::make_unique<IndexedSubSet<IndexedUtilVertex>>(doors);
        mesh->setSubSet(0, subset.get());
        subset.release();
    }
    group.mesh = std::move(mesh);
}

} // namespace cp
