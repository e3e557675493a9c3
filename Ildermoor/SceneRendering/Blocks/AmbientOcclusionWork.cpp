/*
 * Computes ambient occlusion for a block plan as a pool job. post sizes the shared pool and queues
 * the job; work then builds the two trees, splits the plan into shading groups and passes each to
 * shadeGroup, which fills both result maps. The groups point into the plan's own items, so the
 * plan must stay unchanged while work runs.
 */
#include "AmbientOcclusionWork.h"

#include "AmbientOcclusionTuning.h"
#include "GameVertexData.h"
#include "TesselatedGameVertexData.h"

#include "Ildermoor/Settings/GraphicsTuning.h"
#include "Plans/BlockPlan.h"
#include "Plans/BlockPlanItem.h"
#include "Plans/BspTree.h"
#include "Plans/BspTreeBuilders.h"
#include "Utilities/WorkerPool.h"

#include <map>
#include <utility>

namespace
{

// A key is created together with its first item, so no group is empty; shadeGroup relies on this
// when it reads the front item.
std::map<BlockShading, std::vector<const BlockPlanItem*>> itemsByShading(const BlockPlan& plan)
{
    std::map<BlockShading, std::vector<const BlockPlanItem*>> groups;
    for (const BlockPlanItem& item : plan.getItems())
        groups[BlockShading(getBlockGroupKey(item.block))].push_back(&item);
    return groups;
}

std::vector<const BlockPlanItem*> lightSources(const BlockPlan& plan)
{
    std::vector<const BlockPlanItem*> sources;
    for (const int category : AmbientOcclusionWork::lightSourceCategories)
    {
        const BlockPlan::ItemList& items = plan.getBlocksByCategory(category);
        sources.insert(sources.end(), items.begin(), items.end());
    }
    return sources;
}

} // namespace

const std::vector<int> AmbientOcclusionWork::lightSourceCategories = {15, 2, 9, 8, 10, 12, 11, 20};

AmbientOcclusionWork::AmbientOcclusionWork(std::shared_ptr<BlockPlan> plan, double priority)
    : plan(std::move(plan)), priority(priority)
{
}

AmbientOcclusionWork::~AmbientOcclusionWork() = default;

void AmbientOcclusionWork::work()
{
    // The maps are filled in place, so a cancelled job leaves them with just the groups reached
    // before the cancellation.
    highResolution = std::make_shared<ShadingVertexDataMap>();
    lowResolution = std::make_shared<ShadingVertexDataMap>();

    const BlockTree occluders = gut::constBspTree(plan->getItems());
    const BlockTree lights = gut::constBspTree(lightSources(*plan));
    const GraphicsTuning& tuning = GraphicsTuning::instance();
    const Surroundings surroundings{occluders, lights, tesselationSizeFromTuning(), int(tuning.HiResAOSamples),
                                    int(tuning.LoResAOSamples)};

    for (const auto& [shading, items] : itemsByShading(*plan))
    {
        // Checked between groups, so cancelling does not cut short a group already begun.
        if (isCancelled())
            return;
        shadeGroup(shading, items, surroundings);
    }
}

void AmbientOcclusionWork::shadeGroup(const BlockShading& shading, const std::vector<const BlockPlanItem*>& items,
                                      const Surroundings& surroundings)
{
    // The map shares ownership of the still empty object, so everything filled in below appears
    // there too.
    auto plain = std::make_shared<GameVertexData>();
    (*lowResolution)[shading] = plain;
    // The first block's type decides for the whole group.
    if (!items.front()->block.getType().shaded)
    {
        (*highResolution)[shading] = plain;
        plain->reserveForBlocks(items);
        plain->calculateTangents();
        return;
    }

    auto tesselated = std::make_shared<TesselatedGameVertexData>();
    (*highResolution)[shading] = tesselated;
    // Cell size and tree must be set before reserveForBlocks, the one call made while the tree
    // pointer is in place.
    tesselated->tesselationSize = surroundings.tesselationSize;
    tesselated->bspTree = &surroundings.occluders;
    tesselated->reserveForBlocks(items);
    plain->reserveForBlocks(items);
    // The tree goes with the job; the result must not point to it.
    tesselated->bspTree = nullptr;

    tesselated->calculateTangents();
    plain->calculateTangents();
    // Occlusion gets the trees as arguments, not through the pointer cleared above.
    tesselated->computeOcclusion(surroundings.occluders, surroundings.lights, surroundings.highResolutionSamples);
    plain->computeOcclusion(surroundings.occluders, surroundings.lights, surroundings.lowResolutionSamples);
}

void AmbientOcclusionWork::setFinished()
{
    finished.store(true, std::memory_order_seq_cst);
}

double AmbientOcclusionWork::getPriority() const
{
    return priority.load();
}

bool AmbientOcclusionWork::isFinished() const
{
    return finished.load(std::memory_order_acquire);
}

void AmbientOcclusionWork::changePriority(double value)
{
    // A plain store would change the key of a waiting job without the queue being put back in
    // order.
    pool().changePriorities([this, value] { priority.store(value); });
}

void AmbientOcclusionWork::post(std::shared_ptr<AmbientOcclusionWork> work)
{
    const int32_t threads = aoWorkerThreadsFromTuning();
    Pool& workers = pool();
    // The pool starts without threads, so this gives it its first ones; a changed setting takes
    // effect with the next job posted.
    workers.resize(threads);
    workers.push(std::move(work));
}

AmbientOcclusionWork::Pool& AmbientOcclusionWork::pool()
{
    // The jobs read the graphics tuning, so it is made first: it then
    // outlives the pool, whose destruction at exit still runs queued jobs.
    static const bool tuningMadeFirst = (GraphicsTuning::instance(), true);
    // Function statics are destroyed in reverse order of construction, so this line must stay
    // below the tuning's.
    static Pool workers(0);
    (void)tuningMadeFirst;
    return workers;
}
