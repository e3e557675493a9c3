// The GPU meshes of an entity's block plan, kept current while the plan
// changes. Three kinds:
// - plain meshes, one per group of at most 250 blocks of one shading, built
//   here from the plan; an edit releases the meshes of the groups it touched,
//   and only those are built again;
// - ambient-occlusion meshes from a job on the ambient-occlusion pool
//   (AmbientOcclusionWork), which works on a copy of the plan: one
//   tessellated, high-resolution mesh per shading for a camera in range, and
//   low-resolution meshes that take the place of the plain ones;
// - in building mode (setAmbientOcclusion(true)), the job's shaded vertex
//   data kept here, so that edits show in the shaded meshes at once (added
//   blocks plain, removed ones gone) until the next job's result arrives.
//
// Connection: initialize joins the change receivers of the entity's cp::Plan
// ("Component Plan not found" written to the standard output and thrown as
// std::runtime_error when it has none; nothing is registered then). The plan
// renderer calls prepare for every entity it draws, each frame; the shadow
// maps draw getMeshes. prepare also needs the entity's cp::Position, and
// fails as initialize does without it.
//
// Range: prepare posts a job only for a camera near the plan
// (AmbientOcclusionRange.h), building mode at any distance; none is posted
// while Graphics.AmbientOcclusionEnabled (client.ini) is off. The
// camera is the current camera of Rendering; without a Rendering it counts as
// standing at the origin. A job's priority is minus the squared distance from
// the camera to the entity, so near craft are served first.
//
// Block vertex formats by category: cp::BlockVertexEx for the system blocks
// (2, 6, 8 to 14), none for category 21, cp::BlockVertex for the others.
//
// No stored form. A clone is a fresh, empty component without entity.
// Destroy it while the GL context lives.
//
// Threads: the scene's thread, which is the thread of the GL context. Only
// the job runs elsewhere: its results are read after isFinished() (acquire)
// and never after cancel; its priority changes through the pool's lock; the
// destructor cancels the job in flight.
#pragma once

#include "Components/BaseComponent.h"
#include "Components/Plan.h"
#include "Ildermoor/SceneRendering/Blocks/BlockShading.h"
#include "Ildermoor/SceneRendering/Blocks/PlanRenderer.h"
#include "Utilities/Color.h"

#include <cstddef>
#include <glm/vec3.hpp>
#include <map>
#include <memory>
#include <unordered_set>
#include <vector>

class AmbientOcclusionWork;
class BlockPlanItem;
class GameVertexData;
class Mesh;

// Meshes per shading, in shading order.
using ShadingMeshMap = std::map<BlockShading, std::vector<std::shared_ptr<Mesh>>>;

namespace cp
{

class PlanMesh final : public BaseComponent, public Plan::ChangeCallbackReceiver
{
public:
    static constexpr ComponentType componentType = ComponentType::PlanMesh;

    static constexpr std::size_t maxGroupSize = 250;

    struct BlockGroup
    {
        // Block indices.
        std::unordered_set<int> blocks;
        // Null: to be rebuilt.
        std::shared_ptr<Mesh> mesh;
    };

    using MeshList = std::vector<std::shared_ptr<Mesh>>;

    explicit PlanMesh(Entity* owner = nullptr);
    ~PlanMesh() override;

    void initialize() override;
    BaseComponent* clone() const override;

    // Adds the plan's blocks that no group of their shading holds and takes
    // out those the plan lost or whose shading changed; both flags set.
    void onBlockPlanChanged(Plan& plan) override;
    // Drops the kept data when a block moved or changed size, re-adds the
    // recoloured blocks, then regroups every block.
    void onAllBlocksChanged(Plan& plan) override;
    // Takes the block out of the first group that holds it and adds it anew.
    void onBlockChanged(Plan& plan, BlockPlanItem& item) override;

    // The per-frame step: posts a job when the camera is in range and one is
    // wanted, takes a finished job's results, refreshes the priority of an
    // unfinished one; returns the high-resolution meshes in range once there
    // are any, else the plain (or low-resolution) meshes.
    const ShadingMeshMap& prepare();
    // meshes, refilled from the groups when dirty.
    const ShadingMeshMap& getMeshes();
    // The shading's list of those, or an empty list.
    const MeshList& getMeshes(const BlockShading& shading);
    // prepare, then the prepared list of the renderer's (category, material);
    // the flags are not looked at. An empty list for an absent shading.
    const MeshList& getShadingMeshes(const PlanRenderer::Shading& shading);

    // Building mode's switch: on posts a job at once, whatever the camera's
    // distance; off drops the kept data (not the job in flight).
    void setAmbientOcclusion(bool enabled);
    bool isAmbientOcclusionEnabled() const { return ambientOcclusionEnabled; }
    // Cancels the job in flight and posts a new one with a copy of the
    // entity's plan; nothing while Graphics.AmbientOcclusionEnabled is off.
    void postAmbientOcclusionWork();

    // Into the first group of its shading with fewer than 250 blocks (its
    // mesh released), else a new group; with kept data, the block's plain
    // geometry unless recorded there, and its colour into blockColors.
    void addBlock(const BlockPlanItem& item);
    // Out of every group of the shading that holds it (their meshes released)
    // and out of the shading's kept data.
    void removeBlock(const BlockShading& shading, int index);
    // The same for the shading of the first group, in map and group order,
    // that holds the index; nothing when none does.
    void removeBlock(int index);
    bool hasBlock(const BlockPlanItem& item) const;

    // −|entity − camera|².
    double getPriority() const;
    // False while Graphics.AmbientOcclusionEnabled is off.
    bool isInAmbientOcclusionRange() const;

    // Builds the meshes of the groups whose mesh is null and lists every
    // group's mesh in meshes.
    void rebuildMeshes();
    // One mesh per shading of the kept data, with tangents computed again.
    void rebuildAmbientOcclusionMeshes();

    // A new mesh; its slot 0 holds the category's subset of the data, none
    // for empty data or category 21.
    static std::shared_ptr<Mesh> buildMesh(const GameVertexData& data, int category);
    // One mesh per entry; a null entry counts as empty data.
    static ShadingMeshMap buildMeshes(const ShadingVertexDataMap& data);

    // The plain meshes, one per group; after a job the low-resolution ones.
    ShadingMeshMap meshes;
    // The high-resolution meshes, one per shading.
    ShadingMeshMap ambientOcclusionMeshes;
    // The shaded vertex data kept in building mode.
    std::shared_ptr<ShadingVertexDataMap> ambientOcclusionData;
    // Block index to the colour last recorded, to find recoloured blocks.
    std::map<int, Color> blockColors;
    std::map<BlockShading, std::vector<BlockGroup>> groups;
    bool ambientOcclusionEnabled = false;
    bool meshesDirty = true;
    bool ambientOcclusionPending = true;
    bool ambientOcclusionMeshesDirty = false;
    // The job in flight.
    std::shared_ptr<AmbientOcclusionWork> work;

private:
    // The shading of the first group, in map and group order, holding the index.
    const BlockShading* findShadingOf(int index) const;
    // Whether a block of the kept data no longer lies where its vertices do.
    bool keptDataShowsAMovedBlock(const Plan& plan) const;
    // The finished job's meshes, kept data and colours; releases the job.
    void takeFinishedWork();
    void recordColors(const Plan& plan);
    glm::vec3 entityPosition() const;
};

} // namespace cp
