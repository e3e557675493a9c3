/*
 * Checks that hangar door meshes are kept in groups of blocks and that a change of the plan
 * rebuilds only the group it touches. Each test starts an entity with a small plan and the door
 * component, changes the plan through cp::Plan and compares the mesh pointers from before and
 * after. An equal pointer means that the group was left alone, a different one that it was
 * rebuilt. The tests make no update call between change and check, so the meshes have to be
 * current as soon as the plan's call returns.
 */
#include "Components/Entity.h"
#include "Components/Plan.h"
#include "Ildermoor/Rendering/Geometry/Mesh.h"
#include "Ildermoor/Rendering/Geometry/MeshSubSet.h"
#include "Ildermoor/SceneRendering/Blocks/GameVertexData.h"
#include "Ildermoor/SceneRendering/Craft/HangarDoorMesh.h"
#include "Plans/Block.h"
#include "Plans/BlockPlan.h"
#include "Plans/Material.h"

#include <cstddef>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace
{

constexpr int hangarDoorHull = 1;
constexpr int hangarDoorHangar = cp::HangarDoorMesh::hangarBlockType;

// A hull root (index 0) with blocks of the type in a row behind it, indices 1 to count.
BlockPlan rowOfBlocks(int count, int blockType)
{
    BlockPlan plan;
    plan.addBlock({0, 0, 0}, {1, 1, 1}, -1, 0, Color(), Material(0), Matrix(), hangarDoorHull);
    // The centres are 2 apart and the blocks 1 wide, so neighbours never touch. Every block hangs
    // on the root, so removing one leaves no other block without its parent.
    for (int index = 1; index <= count; ++index)
        plan.addBlock({2.0f * float(index), 0, 0}, {1, 1, 1}, 0, index, Color(), Material(0), Matrix(), blockType);
    return plan;
}

// The indices one hangar block's doors take.
uint32_t doorIndicesPerHangar()
{
    // Counted from the barrier geometry itself, so the expected totals follow when the shape of a
    // door changes.
    GameVertexData doors;
    doors.addHangarBarrier(Block::Block(hangarDoorHangar));
    return uint32_t(doors.indices.size());
}

// An entity outside any scene with the plan and the door mesh, started up.
struct HangarCraft
{
    explicit HangarCraft(const BlockPlan& body) : entity(nullptr)
    {
        // The plan has its blocks before the components are initialised, so the groups a test sees
        // right after construction come from the start-up and not from a later change.
        cp::Plan plan;
        plan.setPlan(body);
        entity.addComponent(plan);
        entity.addComponent(cp::HangarDoorMesh());
        entity.initializeComponents();
    }

    cp::Plan& plan() { return entity.get<cp::Plan>(); }
    cp::HangarDoorMesh& doors() { return entity.get<cp::HangarDoorMesh>(); }

    Entity entity;
};

// How many groups got a new mesh since the meshes were the earlier ones.
std::size_t rebuiltSince(const std::vector<std::shared_ptr<Mesh>>& earlier,
                         const std::vector<std::shared_ptr<Mesh>>& now)
{
    // Compares slot by slot and by pointer. A slot that the earlier list lacks counts as rebuilt,
    // a slot that has gone does not: {a, b} against {a, c, d} gives 2.
    std::size_t rebuilt = 0;
    for (std::size_t k = 0; k < now.size(); ++k)
        if (k >= earlier.size() || now[k] != earlier[k])
            ++rebuilt;
    return rebuilt;
}

} // namespace

TEST(HangarDoorMesh, APlanWithoutHangarsHasNoGroupsAndNoMeshes)
{
    HangarCraft craft(rowOfBlocks(5, hangarDoorHull));

    EXPECT_TRUE(craft.doors().groups.empty());
    EXPECT_TRUE(craft.doors().meshes.empty());
}

TEST(HangarDoorMesh, RemovingOrAddingAHangarRebuildsOnlyItsGroup)
{
    // A group takes up to 250 blocks, so 300 hangars give one full group and one of 50.
    HangarCraft craft(rowOfBlocks(300, hangarDoorHangar));
    cp::HangarDoorMesh& doors = craft.doors();
    ASSERT_EQ(doors.groups.size(), 2u);
    EXPECT_EQ(doors.groups[0].blocks.size(), 250u);
    EXPECT_EQ(doors.groups[1].blocks.size(), 50u);
    ASSERT_EQ(doors.meshes.size(), 2u);
    EXPECT_EQ(doors.meshes[0]->getSubSet(0)->getNumIndices(), 250 * doorIndicesPerHangar());
    EXPECT_EQ(doors.meshes[1]->getSubSet(0)->getNumIndices(), 50 * doorIndicesPerHangar());

    // The copied shared pointers keep the old meshes alive. Otherwise a new mesh could get the
    // address of a freed one and pass for unchanged.
    std::vector<std::shared_ptr<Mesh>> before = doors.meshes;
    craft.plan().removeBlock(280);
    EXPECT_EQ(rebuiltSince(before, doors.meshes), 1u);
    EXPECT_NE(doors.meshes[1], before[1]);
    EXPECT_FALSE(doors.groups[1].blocks.contains(280));
    EXPECT_EQ(doors.meshes[1]->getSubSet(0)->getNumIndices(), 49 * doorIndicesPerHangar());

    // Taken again after each step, so that the next count covers one change only.
    before = doors.meshes;
    craft.plan().removeBlock(5);
    EXPECT_EQ(rebuiltSince(before, doors.meshes), 1u);
    EXPECT_NE(doors.meshes[0], before[0]);

    // The first group has room again.
    before = doors.meshes;
    // By now the groups hold 249 and 49 blocks. Both have room and the first one takes the block.
    // Its place at x = 700 is clear of the row, which ends at 600.
    craft.plan().addBlock({700, 0, 0}, {1, 1, 1}, 0, 301, Color(), Material(0), Matrix(), hangarDoorHangar);
    EXPECT_EQ(rebuiltSince(before, doors.meshes), 1u);
    EXPECT_TRUE(doors.groups[0].blocks.contains(301));
    EXPECT_TRUE(doors.hasBlock(*craft.plan().getBlock(301)));
    EXPECT_FALSE(doors.hasBlock(*craft.plan().getBlock(0)));
}

TEST(HangarDoorMesh, ColourAndMaterialChangesLeaveTheMeshes)
{
    HangarCraft craft(rowOfBlocks(3, hangarDoorHangar));
    const std::vector<std::shared_ptr<Mesh>> before = craft.doors().meshes;
    ASSERT_EQ(before.size(), 1u);

    // Neither colour nor material is part of the door geometry, and a notification for a block
    // whose shape and type are the same must not cause a rebuild either. The comparison below
    // covers the number of meshes and each pointer.
    craft.plan().setBlockColor(2, Color(0.5f, 0.0f, 0.0f));
    craft.plan().notifyBlockChanged(*craft.plan().getBlock(1));
    craft.plan().setMaterial(Material(3));

    EXPECT_EQ(craft.doors().meshes, before);
}

TEST(HangarDoorMesh, AGroupWithoutDoorsKeepsAMeshWithoutSubsets)
{
    HangarCraft craft(rowOfBlocks(1, hangarDoorHangar));
    ASSERT_NE(craft.doors().meshes.at(0)->getSubSet(0), nullptr);

    // This was the only hangar. The emptied group stays in place with a mesh that is not null, so
    // whoever draws it has to check the subset and not just the mesh.
    craft.plan().removeBlock(1);

    ASSERT_EQ(craft.doors().groups.size(), 1u);
    EXPECT_TRUE(craft.doors().groups[0].blocks.empty());
    ASSERT_EQ(craft.doors().meshes.size(), 1u);
    ASSERT_NE(craft.doors().meshes[0], nullptr);
    EXPECT_EQ(craft.doors().meshes[0]->getSubSet(0), nullptr);
}

// The plan reports a change of type, and a plan replaced as a whole, only as
// a change of the plan, with the same block indices.
TEST(HangarDoorMesh, AHangarThatBecameAnotherBlockOrMovedIsRebuilt)
{
    HangarCraft craft(rowOfBlocks(2, hangarDoorHangar));
    std::vector<std::shared_ptr<Mesh>> before = craft.doors().meshes;

    // Replacing the plan by an equal one must keep the pointers, so the component has to compare
    // the blocks' content rather than react to every report.
    craft.plan().setPlan(rowOfBlocks(2, hangarDoorHangar));
    EXPECT_EQ(craft.doors().meshes, before) << "the same plan again";

    BlockPlan moved = rowOfBlocks(2, hangarDoorHangar);
    // Only the position of block 2 differs. Index and type are the same, so comparing those alone
    // would leave the doors at the old place.
    moved.getBlock(2)->block.box.position.y = 5.0f;
    craft.plan().setPlan(moved);
    EXPECT_EQ(rebuiltSince(before, craft.doors().meshes), 1u);
    EXPECT_EQ(craft.doors().groups[0].blocks.size(), 2u);

    // The move has already replaced the mesh. With the older list the next count would be 1 even
    // if changeBlock had no effect.
    before = craft.doors().meshes;
    // Block 2 still exists in the plan under its index, but has to leave the group because it is
    // no hangar any more.
    craft.plan().changeBlock(2, hangarDoorHull);
    EXPECT_EQ(rebuiltSince(before, craft.doors().meshes), 1u);
    EXPECT_FALSE(craft.doors().groups[0].blocks.contains(2));
    EXPECT_EQ(craft.doors().meshes[0]->getSubSet(0)->getNumIndices(), doorIndicesPerHangar());
}
