// The doors of a craft's hangar blocks (block type 10): the energy barriers
// across their openings, kept apart from the plan mesh's block geometry. The
// hangar blocks go into groups of at most 250, each with its own mesh, so
// that an edit rebuilds only the groups it touched.
//
// Connection: initialize joins the change receivers of the entity's cp::Plan
// ("Component Plan not found" written to the standard output and thrown as
// std::runtime_error when it has none). Only onBlockPlanChanged, which the
// plan sends after every change, regroups; colour and single-block notices
// change nothing.
//
// A group's mesh is rebuilt when one of its blocks left the plan, stopped
// being a hangar block or changed its box since the mesh was built (a plan
// replaced as a whole may reuse the indices), and when a block joined it.
// A group whose blocks give no geometry keeps a mesh without subsets.
//
// No stored form. A clone is a fresh, empty component without entity.
//
// Threads: the scene's thread, which is the thread of the GL context.
#pragma once

#include "Components/BaseComponent.h"
#include "Components/Plan.h"
#include "Plans/Box.h"

#include <cstddef>
#include <map>
#include <memory>
#include <set>
#include <vector>

class BlockPlanItem;
class Mesh;

namespace cp
{

class HangarDoorMesh final : public BaseComponent, public Plan::ChangeCallbackReceiver
{
public:
    static constexpr ComponentType componentType = ComponentType::HangarDoorMesh;

    static constexpr std::size_t maxGroupSize = 250;
    static constexpr int hangarBlockType = 10;

    struct DoorGroup
    {
        // Hangar block indices, ascending.
        std::set<int> blocks;
        // Null: to be rebuilt.
        std::shared_ptr<Mesh> mesh;
        // The box of each block as the mesh shows it.
        std::map<int, Box> builtBoxes;
    };

    explicit HangarDoorMesh(Entity* owner = nullptr);
    ~HangarDoorMesh() override;

    void initialize() override;
    BaseComponent* clone() const override;

    // Adds the plan's new hangar blocks, drops the ones that are gone and
    // rebuilds the groups that changed; meshes lists every group's mesh.
    void onBlockPlanChanged(Plan& plan) override;
    void onAllBlocksChanged(Plan& plan) override;
    void onBlockChanged(Plan& plan, BlockPlanItem& item) override;

    // The index joins the first group with room, else a new group; the
    // receiving group's mesh is released.
    void addBlock(const BlockPlanItem& item);
    bool hasBlock(const BlockPlanItem& item) const;

    // One mesh per group, in group order: what the plan renderer draws.
    std::vector<std::shared_ptr<Mesh>> meshes;
    std::vector<DoorGroup> groups;

private:
    bool holds(int index) const;
    // Takes out what left the plan or stopped being a hangar block and
    // releases the mesh of a group whose blocks changed.
    void dropStaleBlocks(const Plan& plan);
    void build(DoorGroup& group, const Plan& plan);
};

} // namespace cp
