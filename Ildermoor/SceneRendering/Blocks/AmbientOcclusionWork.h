// The ambient occlusion of one craft, computed on a worker thread from a
// copy of its plan: for every shading of the plan a tessellated,
// high-resolution vertex data set for near views and a plain, low-resolution
// one, both shaded by GameVertexData::computeOcclusion.
//
// work(), in order: new, empty result maps; a tree over every block of the
// plan copy and one over its light sources (the blocks of
// lightSourceCategories, category by category; empty without such blocks);
// then the plan's blocks grouped by shading (getBlockGroupKey), in ascending
// (category, material) order, each group's blocks in item order, and per
// group, unless the job was cancelled before it:
// - shaded block types: a TesselatedGameVertexData (Graphics.TesselationSize
//   as its cell size, the tree for culling) into highResolution and a plain
//   GameVertexData into lowResolution, both with tangents, then occlusion
//   with Graphics.HiResAOSamples and Graphics.LoResAOSamples rays;
// - the others (Glow, Hologram): one plain vertex data with tangents, no
//   occlusion, stored in both maps.
// The settings are read once, as the job starts (AmbientOcclusionTuning.h).
// The trees live only while work() runs; no result keeps a pointer to them.
//
// The jobs run on one pool of their own, made with no thread. Posting sets
// its thread count to Graphics.AOWorkerThreads (at most 64), then queues the
// job; the pool hands out the job of the greatest priority first, and ends
// threads it has too many of once no real job is queued. The pool is
// destroyed at exit: queued jobs run first, then every thread is joined.
//
// Errors: whatever work() throws (an invalid block orientation, say) the
// worker logs as "Exception in WorkPool worker thread: " and the message; the
// job then never becomes finished. post() throws std::system_error when the
// queue mutex cannot be locked or a thread cannot be started.
//
// Threads: the poster's thread (the main thread) constructs, posts, cancels,
// changes the priority and, once isFinished() is true, reads the results; a
// pool thread runs work() and setFinished(). The results are complete before
// finished is set (sequentially consistent store, acquire load); the priority
// is an atomic that changes only under the pool's queue mutex.
#pragma once

#include "Ildermoor/SceneRendering/Blocks/BlockShading.h"
#include "Utilities/WorkPacket.h"
#include "Utilities/WorkQueue.h"

#include <atomic>
#include <memory>
#include <vector>

class BlockPlan;
class BlockPlanItem;
template <typename T> class BspTree;

namespace ut
{
template <typename Queue> class WorkerPool;
}

class AmbientOcclusionWork : public ut::WorkPacket
{
public:
    using Pool = ut::WorkerPool<ut::priority_queue>;
    using BlockTree = BspTree<const BlockPlanItem*>;

    // The block categories that give light, in the order in which the light
    // tree takes their blocks: glow, engine, generator, shield generator,
    // energy container, computer core, integrity field generator, hologram.
    static const std::vector<int> lightSourceCategories;

    // The job's own copy of the plan, made by the poster.
    std::shared_ptr<BlockPlan> plan;
    std::atomic<bool> finished{false};
    // Per shading: tessellated, shaded; plain, shaded.
    std::shared_ptr<ShadingVertexDataMap> highResolution;
    std::shared_ptr<ShadingVertexDataMap> lowResolution;

    // The priority: minus the squared camera distance, so near craft go first.
    AmbientOcclusionWork(std::shared_ptr<BlockPlan> plan, double priority);
    ~AmbientOcclusionWork() override;

    void work() override;
    // Sets finished.
    void setFinished() override;
    double getPriority() const override;

    // finished, read with acquire ordering: true means the results may be read.
    bool isFinished() const;
    // Sets the priority under the pool's queue mutex, reordering the queue
    // should the job wait in it; any thread.
    void changePriority(double value);

    // Sets the pool's thread count from the tuning, then queues the job.
    static void post(std::shared_ptr<AmbientOcclusionWork> work);
    // The one pool of the ambient-occlusion jobs, made on first use.
    static Pool& pool();

protected:
    // What work() reads besides the plan, fixed as it starts.
    struct Surroundings
    {
        const BlockTree& occluders;
        const BlockTree& lights;
        float tesselationSize;
        int highResolutionSamples;
        int lowResolutionSamples;
    };

    // The results of one group of blocks of one shading.
    virtual void shadeGroup(const BlockShading& shading, const std::vector<const BlockPlanItem*>& items,
                            const Surroundings& surroundings);

private:
    std::atomic<double> priority;
};
