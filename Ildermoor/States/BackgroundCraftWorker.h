// The one worker thread with which the loading screen or the main menu state
// grows its next background craft, and the hand-over of the finished plan.
//
// start runs a job on a new thread, unless a worker exists already or a plan
// waits. The job's plan, in a new shared BlockPlan, is stored as the worker's
// last step and waits there until the owner takes it (takePendingPlan), which
// joins the worker at once, since storing was all that was left of it.
//
// A job that throws does not end the process: the worker writes one line,
// "Background craft not built: " and the error, to the console log, stores no
// plan and marks itself failed as its last step. The owner's next
// collectFailure joins it, after which start works again. Nothing is retried
// by itself, so a failing generator neither blocks later ones nor spins.
//
// The destructor joins a running worker: deleting the owner while a craft is
// being built waits until that craft is done.
//
// Threads: the owner's thread calls every operation; the job runs on the
// worker and must touch nothing of the owner. The waiting plan and the
// failure mark are shared, read and written only under the mutex, locked
// through TrackedMutex with the name given to the constructor.
#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

class BlockPlan;

class BackgroundCraftWorker
{
public:
    using Job = std::function<BlockPlan()>;

    explicit BackgroundCraftWorker(std::string mutexName);
    ~BackgroundCraftWorker();
    BackgroundCraftWorker(const BackgroundCraftWorker&) = delete;
    BackgroundCraftWorker& operator=(const BackgroundCraftWorker&) = delete;

    // Starts the job on a new worker when neither a worker nor a waiting plan
    // exists; true when it did.
    bool start(Job job);
    // When a plan waits: takes it, joins the worker and forgets it. Null when
    // none waits, and then nothing changes.
    std::shared_ptr<BlockPlan> takePendingPlan();
    // When the worker failed: joins and forgets it; true when it did.
    bool collectFailure();
    // Waits for a running worker to end and forgets it with its failure; a
    // plan it stored keeps waiting.
    void join();

    // A worker exists: running, or ended with its plan or failure not yet
    // collected.
    bool hasWorker() const { return thread != nullptr; }
    bool hasPendingPlan();

private:
    const std::string mutexName;
    std::shared_ptr<std::thread> thread;
    std::shared_ptr<BlockPlan> pendingPlan;
    bool failed = false;
    std::mutex mutex;

    void run(const Job& job);
};
