#include "BuildingStats.h"

#include "Ildermoor/Building/PlayerBuildingState.h"
#include "StatsWork.h"

#include "Components/Entity.h"
#include "Components/Plan.h"
#include "Components/Turrets.h"
#include "Game/CraftStatValues.h"
#include "Game/TurretTemplate.h"
#include "Ildermoor/Rendering/Text/TextRenderer.h"
#include "Ildermoor/Session/Player/ClientPlayer.h"
#include "Ildermoor/Session/Player/PlayerState.h"
#include "Ildermoor/Session/Session.h"
#include "Ildermoor/UI/UISandboxScene.h"
#include "Plans/BlockPlan.h"
#include "Plans/BlockPlanItem.h"
#include "Plans/PlanStatistics.h"
#include "Utilities/Matrix.h"
#include "Utilities/Rect.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <stdexcept>
#include <thread>
#include <utility>

namespace
{

// The entity building mode edits, else the player's craft.
Entity* craftDescribedInSession(const Session& session)
{
    Entity* craft = session.getCraft();
    const ClientPlayer* player = session.getPlayer();
    if (craft == nullptr || player == nullptr || player->getStateKind() != PlayerState::building)
        return craft;
    const auto* building = dynamic_cast<const PlayerBuildingState*>(&player->getState());
    return building != nullptr ? building->getEntity() : craft;
}

// The copy's plan statistics of its own blocks again, after a job left those
// of its ghosts there.
void restorePlanStatistics(Entity& copy)
{
    cp::Plan& plan = copy.get<cp::Plan>();
    std::vector<const BlockPlanItem*> items;
    for (const BlockPlanItem& item : plan.getItems())
        items.push_back(&item);
    plan.applyToPlan(computePlanStatistics(items));
}

// Whether two measures of a craft agree; a value that is not a number agrees
// with another such, so that it cannot make every frame a change.
bool buildingStatsValuesAgree(const CraftStatValues& a, const CraftStatValues& b)
{
    const auto agree = [](const auto& x, const auto& y)
    { return x.first == y.first && (x.second == y.second || (std::isnan(x.second) && std::isnan(y.second))); };
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), agree);
}

} // namespace

BuildingStats::BuildingStats(Session* session)
    : BuildingStats([session]() -> Entity* { return session != nullptr ? craftDescribedInSession(*session) : nullptr; })
{
    this->session = session;
}

BuildingStats::BuildingStats(CraftSource describedCraft) : describedCraft(std::move(describedCraft))
{
    resetPreviewScene();
}

BuildingStats::~BuildingStats()
{
    // Nothing may be torn down on the pool's thread: every job is cancelled
    // (no result is wanted any more), and the one that runs is waited for.
    for (const LentCopy& lent : lentCopies)
        lent.job->cancel();
    currentJob.reset();
    for (const LentCopy& lent : lentCopies)
        while (lent.job.use_count() > 1)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

Entity* BuildingStats::getDescribedCraft() const
{
    return describedCraft ? describedCraft() : nullptr;
}

void BuildingStats::setGhostPlans(const std::vector<std::shared_ptr<BlockPlan>>& plans)
{
    if (getPreviewCraft() == nullptr)
        return;
    if (plans.empty() && ghostsEmpty)
        return;
    ghostsEmpty = plans.empty();
    ghostPlans = plans;
    ghostTurretBlocks.clear();
    ghostTurretTemplates.clear();
    if (currentJob)
    {
        currentJob->cancel();
        currentJob.reset();
    }

    PreviewCopy copy = takeFreeCopy();
    measuredGeneration = copy.generation;
    auto job = std::make_shared<StatsWork>(copy.scene, copy.craft, plans);
    lentCopies.push_back({job, std::move(copy)});
    currentJob = job;
    statsWorkerPool.push(std::move(job));
}

void BuildingStats::clearGhostPlans()
{
    setGhostPlans({});
}

void BuildingStats::setGhostTurrets(const std::vector<int>& blockIndices, const std::vector<TurretTemplate>& templates)
{
    if (blockIndices.size() != templates.size())
        throw std::invalid_argument("collections must all have the same size");
    const Entity* described = getDescribedCraft();
    if (described == nullptr || described->tryGet<cp::Turrets>() == nullptr || getPreviewCraft() == nullptr)
        return;
    ghostsEmpty = templates.empty();
    // The turrets replace any ghost plans: a plan job still running would
    // otherwise overwrite their preview when it finishes.
    ghostPlans.clear();
    // Kept to be measured again when the craft changes; the panel hands
    // these very lists in then.
    ghostTurretBlocks = blockIndices;
    ghostTurretTemplates = templates;
    if (currentJob)
    {
        currentJob->cancel();
        currentJob.reset();
    }

    PreviewCopy copy = takeFreeCopy();
    measuredGeneration = copy.generation;
    try
    {
        measureWithGhostTurrets(copy, blockIndices, templates);
    }
    catch (...)
    {
        giveBack(std::move(copy));
        throw;
    }
    giveBack(std::move(copy));
}

void BuildingStats::measureWithGhostTurrets(PreviewCopy& copy, const std::vector<int>& blockIndices,
                                            const std::vector<TurretTemplate>& templates)
{
    if (copy.carriesGhostStatistics)
    {
        restorePlanStatistics(*copy.craft);
        copy.carriesGhostStatistics = false;
    }

    std::vector<Entity*> added;
    const auto removeAdded = [&]
    {
        for (Entity* turret : added)
            copy.scene->deleteEntityNow(turret);
        copy.scene->collectGarbage();
    };
    try
    {
        auto& turrets = copy.craft->get<cp::Turrets>();
        for (std::size_t i = 0; i < templates.size(); ++i)
            if (Entity* turret = turrets.addTurret(templates[i], Matrix(), blockIndices[i]))
                added.push_back(turret);
        previewStats.compute(*copy.craft);
    }
    catch (...)
    {
        removeAdded();
        throw;
    }
    removeAdded();
}

void BuildingStats::update()
{
    UIElement::update();
    const Entity* described = getDescribedCraft();
    const bool measurable = described != nullptr && described->tryGet<cp::Plan>() != nullptr;
    if (measurable)
        currentStats.compute(*described);
    // A change that keeps the structure can still change the statistics (a
    // block of another material in place of one): the copy is stale then too.
    if (getPreviewCraft() != nullptr && measurable &&
        !buildingStatsValuesAgree(currentStats.values, previewCraftValues))
        renewPreviewCopy(*described, CraftStructure::measure(*described));
    if (currentJob && currentJob->isDone())
    {
        previewStats = currentJob->result;
        currentJob.reset();
    }
    if (ghostsEmpty)
        previewStats = currentStats;
    else if (measuredGeneration != generation)
        measureGhostsAgain();
    collectLentCopies();
    markDirtyWhenShapeChanges();
}

void BuildingStats::measureGhostsAgain()
{
    if (!ghostPlans.empty())
        setGhostPlans(ghostPlans);
    else if (!ghostTurretTemplates.empty())
        setGhostTurrets(ghostTurretBlocks, ghostTurretTemplates);
}

void BuildingStats::onShow()
{
    clearGhostPlans();
    if (const Entity* described = getDescribedCraft(); described != nullptr && described->tryGet<cp::Plan>())
        currentStats.compute(*described);
    previewStats = currentStats;
}

glm::vec2 BuildingStats::getPreferredSize(const Rect& cell) const
{
    return cell.upper - cell.lower;
}

Entity* BuildingStats::getPreviewCraft()
{
    const Entity* described = getDescribedCraft();
    if (described == nullptr)
        return nullptr;
    CraftStructure structure = CraftStructure::measure(*described);
    if (previewCraft == nullptr || !structure.matches(previewStructure))
        renewPreviewCopy(*described, std::move(structure));
    return previewCraft;
}

void BuildingStats::renewPreviewCopy(const Entity& described, CraftStructure structure)
{
    // Copies of the old craft still lent to jobs are dropped when they come back.
    ++generation;
    freeCopies.clear();
    previewCraft = nullptr;
    previewStructure = std::move(structure);
    previewCraftValues = described.tryGet<cp::Plan>() != nullptr ? measureCraftStats(described) : CraftStatValues();
    freeCopies.push_back(makeCopy(described));
}

void BuildingStats::resetPreviewScene()
{
    previewScene = std::make_shared<UISandboxScene>();
    // What a copy needs for its statistics: no physics, scripted callbacks,
    // meshes, sounds, shadows or interface notices.
    previewScene->excludedComponents = {
        8, 11, 13, 10000, 10001, 10002, 10003, 10004, 10201, 10202, 10203, 10204, 10502, 11000, 11001,
    };
}

BuildingStats::PreviewCopy BuildingStats::makeCopy(const Entity& described)
{
    resetPreviewScene();
    previewCraft = previewScene->copyEntity(described);
    return {previewScene, previewCraft, generation, false};
}

BuildingStats::PreviewCopy BuildingStats::takeFreeCopy()
{
    collectLentCopies();
    if (freeCopies.empty())
        return makeCopy(*getDescribedCraft());
    PreviewCopy copy = std::move(freeCopies.back());
    freeCopies.pop_back();
    return copy;
}

void BuildingStats::giveBack(PreviewCopy copy)
{
    if (copy.generation == generation)
        freeCopies.push_back(std::move(copy));
}

void BuildingStats::collectLentCopies()
{
    for (LentCopy& lent : lentCopies)
    {
        if (lent.job == currentJob || lent.returned || !lent.job->isCancelled() || !lent.job->claimCopy())
            continue;
        lent.returned = true;
        giveBack(lent.copy);
    }
    // A job held by nothing but this list has left the pool for good; a copy
    // it claimed carries its ghosts' statistics.
    const auto released = [this](LentCopy& lent)
    {
        if (lent.job == currentJob || lent.job.use_count() > 1)
            return false;
        if (!lent.returned)
        {
            lent.copy.carriesGhostStatistics = true;
            giveBack(std::move(lent.copy));
        }
        return true;
    };
    lentCopies.erase(std::remove_if(lentCopies.begin(), lentCopies.end(), released), lentCopies.end());
}
