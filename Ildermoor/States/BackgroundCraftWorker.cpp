/*
 * Runs one job at a time on a thread and hands its plan, or the mark of its failure, to the owner
 * under a mutex. The worker's last step sets exactly one of the two. The owner polls for both, and
 * whichever it finds leads to join, which makes room for the next start.
 */
#include "BackgroundCraftWorker.h"

#include "Plans/BlockPlan.h"
#include "Utilities/ConsoleLog.h"
#include "Utilities/TrackedMutex.h"

#include <exception>
#include <ostream>
#include <utility>

BackgroundCraftWorker::BackgroundCraftWorker(std::string mutexName) : mutexName(std::move(mutexName))
{
}

BackgroundCraftWorker::~BackgroundCraftWorker()
{
    join();
}

bool BackgroundCraftWorker::start(Job job)
{
    if (thread != nullptr || hasPendingPlan())
        return false;
    // The lambda owns the job, so nothing of the caller's has to outlive this call.
    thread = std::make_shared<std::thread>([this, job = std::move(job)] { run(job); });
    return true;
}

void BackgroundCraftWorker::run(const Job& job)
{
    std::shared_ptr<BlockPlan> plan;
    try
    {
        plan = std::make_shared<BlockPlan>(job());
    }
    catch (const std::exception& error)
    {
        consoleLog << "Background craft not built: " + std::string(error.what()) << std::endl;
    }
    catch (...)
    {
        consoleLog << "Background craft not built: unknown error" << std::endl;
    }
    TrackedMutex<std::mutex> lock(mutex, TRACKED_LOCK_SITE, mutexName);
    if (plan)
        pendingPlan = std::move(plan);
    else
        failed = true;
}

std::shared_ptr<BlockPlan> BackgroundCraftWorker::takePendingPlan()
{
    std::shared_ptr<BlockPlan> plan;
    {
        // The lock must end before join, which takes the same non-recursive mutex itself.
        TrackedMutex<std::mutex> lock(mutex, TRACKED_LOCK_SITE, mutexName);
        plan = std::move(pendingPlan);
        pendingPlan.reset();
    }
    if (plan)
        join();
    return plan;
}

bool BackgroundCraftWorker::collectFailure()
{
    {
        TrackedMutex<std::mutex> lock(mutex, TRACKED_LOCK_SITE, mutexName);
        if (!failed)
            return false;
    }
    join();
    return true;
}

void BackgroundCraftWorker::join()
{
    if (thread == nullptr)
        return;
    if (thread->joinable())
        thread->join();
    thread.reset();
    // Cleared only after the thread has ended, so a failure marked during the wait cannot outlive
    // its worker.
    TrackedMutex<std::mutex> lock(mutex, TRACKED_LOCK_SITE, mutexName);
    failed = false;
}

bool BackgroundCraftWorker::hasPendingPlan()
{
    TrackedMutex<std::mutex> lock(mutex, TRACKED_LOCK_SITE, mutexName);
    return pendingPlan != nullptr;
}
