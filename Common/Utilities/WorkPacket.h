// A job for a worker pool.
//
// Derive from it, put the job into work() and, to learn of completion,
// override setFinished() (it usually sets an atomic done flag that the
// submitter polls). Packets are always held by shared pointers made with
// make_shared: the submitter, the queue and a worker may hold one at once.
//
// Threads: cancel() may be called from any thread at any time. Once it has
// returned, setFinished() is never called for the packet, though a job body
// already under way runs to its end.
#pragma once

#include <atomic>
#include <memory>
#include <mutex>

namespace ut
{

class WorkPacket
{
public:
    // Orders a heap so that the packet with the greatest priority is on top.
    struct HighPriorityFirst
    {
        bool operator()(const std::shared_ptr<WorkPacket>& a, const std::shared_ptr<WorkPacket>& b) const
        {
            return a->getPriority() < b->getPriority();
        }
    };

    WorkPacket() = default;
    virtual ~WorkPacket() = default;

    WorkPacket(const WorkPacket&) = delete;
    WorkPacket& operator=(const WorkPacket&) = delete;

    // The job body; runs on a worker thread with no lock held.
    virtual void work() = 0;
    // Runs on the worker thread after work(), with the packet's mutex held,
    // unless the packet was cancelled. The base does nothing.
    virtual void setFinished() {}
    // Greater priorities leave a priority queue first. The base gives 0.
    virtual double getPriority() const { return 0.0; }

    void cancel();
    bool isCancelled() const { return cancelled.load(); }

    // What a worker does with a packet it has taken from the queue: the job
    // body unless cancelled, then setFinished() unless cancelled meanwhile.
    // Exceptions of work() and setFinished() reach the caller.
    void runUnlessCancelled();

private:
    // Guards completion: the cancelled test and setFinished() exclude cancel().
    std::mutex mutex;
    std::atomic<bool> cancelled{false};
};

} // namespace ut
