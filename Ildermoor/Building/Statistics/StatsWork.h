// The job that measures building mode's preview copy of a craft with the
// ghost plans of the active brush added, on the one thread of
// statsWorkerPool, and the pool itself.
//
// The copy is a craft of its own sandbox scene. Whoever claims it first owns
// it for good: the job claims it when it starts, and the panel that posted
// the job may claim it back while the job has not started (after cancelling
// it), so that a superseded job never touches it. A copy the job has claimed
// belongs to the job until the pool lets go of the job.
//
// Work: the statistics of the copy's blocks (in storage order) followed by
// the blocks of each ghost plan (in list order) become the cached statistics
// of the copy's plan, which tells the copy's components, and the craft
// statistics of the copy are measured into result, where Blocks counts the
// ghosts' blocks as well. Units are those of the plan and of CraftStatistics.
//
// Errors: a copy without a plan component throws the lookup's
// std::runtime_error "Component Plan not found"; the pool's worker logs it
// and the job is never finished.
//
// Threads: work runs on the pool's thread; setFinished there too, under the
// packet's mutex. done is stored with release and read with acquire: result
// may be read once done has been seen. claimCopy and the constructor are for
// any thread; every other member belongs to the main thread while the job is
// not yet posted or after done has been seen.
#pragma once

#include "Game/CraftStatistics.h"
#include "Utilities/WorkPacket.h"
#include "Utilities/WorkQueue.h"
#include "Utilities/WorkerPool.h"

#include <atomic>
#include <memory>
#include <vector>

class BlockPlan;
class Entity;
class UISandboxScene;

class StatsWork : public ut::WorkPacket
{
public:
    StatsWork(std::shared_ptr<UISandboxScene> previewScene, Entity* previewCraft,
              std::vector<std::shared_ptr<BlockPlan>> ghostPlans);

    void work() override;
    void setFinished() override;

    // True for the first caller only: the job (when it starts) or its poster
    // (taking the copy back from a job that never started).
    bool claimCopy();
    bool isDone() const { return done.load(std::memory_order_acquire); }

    // Keeps the copy's scene alive while the job holds the copy.
    std::shared_ptr<UISandboxScene> previewScene;
    // Owned by previewScene.
    Entity* previewCraft;
    CraftStatistics result;
    // Shared with the brush that made them; never changed here.
    std::vector<std::shared_ptr<BlockPlan>> ghostPlans;
    std::atomic<bool> done{false};

private:
    std::atomic<bool> copyClaimed{false};
};

// First in, first out, one thread from the start of the program; a new job
// cancels the one before it, so the queue holds at most one job that runs.
extern ut::WorkerPool<ut::queue> statsWorkerPool;
