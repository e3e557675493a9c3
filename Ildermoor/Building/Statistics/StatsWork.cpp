/*
 * Measures a preview craft with ghost blocks counted as if they were placed. The job claims the
 * copy, gathers pointers to the copy's own blocks and then the ghosts', computes one set of plan
 * statistics from them, writes it into the copy's plan and measures the craft from there.
 */
#include "StatsWork.h"

#include "Components/Entity.h"
#include "Components/Plan.h"
#include "Game/CraftStat.h"
#include "Ildermoor/UI/UISandboxScene.h"
#include "Plans/BlockPlan.h"
#include "Plans/BlockPlanItem.h"
#include "Plans/PlanStatistics.h"

#include <utility>

ut::WorkerPool<ut::queue> statsWorkerPool(1);

StatsWork::StatsWork(std::shared_ptr<UISandboxScene> previewScene, Entity* previewCraft,
                     std::vector<std::shared_ptr<BlockPlan>> ghostPlans)
    : previewScene(std::move(previewScene)), previewCraft(previewCraft), ghostPlans(std::move(ghostPlans))
{
}

void StatsWork::work()
{
    // The claim comes first, so a job without a craft still uses it up. When the poster has taken
    // the copy back, result stays empty.
    if (!claimCopy() || previewCraft == nullptr)
        return;

    cp::Plan& plan = previewCraft->get<cp::Plan>();
    std::vector<const BlockPlanItem*> items;
    for (const BlockPlanItem& item : plan.getItems())
        items.push_back(&item);
    for (const std::shared_ptr<BlockPlan>& ghost : ghostPlans)
        for (const BlockPlanItem& item : ghost->getItems())
            items.push_back(&item);

    plan.applyToPlan(computePlanStatistics(items));
    result.compute(*previewCraft);
    // The copy's plan holds only the craft's own blocks; the ghosts' count as
    // placed.
    result.values[CraftStat::Blocks] = double(items.size());
}

void StatsWork::setFinished()
{
    done.store(true, std::memory_order_release);
}

bool StatsWork::claimCopy()
{
    return !copyClaimed.exchange(true, std::memory_order_acq_rel);
}
