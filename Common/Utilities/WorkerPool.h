// A pool of worker threads serving one queue of work packets; Queue is
// ut::queue (first in, first out) or ut::priority_queue (greatest priority
// first).
//
// Shrinking sends one PoisonPill per surplus thread and never waits; ended
// threads stay in the pool until it is destroyed. Destruction sends a pill for
// every thread ever started and joins them, so queued work ahead of the pills
// runs first; a pool without threads drops its queued packets unrun.
//
// Threads: push() and changePriorities() from any thread; the constructor,
// resize() and the destructor from the one owner thread.
#pragma once

#include "PoisonPill.h"
#include "Worker.h"

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <thread>
#include <utility>
#include <vector>

namespace ut
{

// Makes the log (and the streams it writes to) outlive a pool that is being
// constructed: its workers may still log while static pools are destroyed.
void keepLogAliveLongerThanPool();

template <typename Queue>
class WorkerPool
{
public:
    explicit WorkerPool(int32_t count = 0)
    {
        keepLogAliveLongerThanPool();
        resize(count);
    }

    ~WorkerPool()
    {
        for (std::size_t i = 0; i < threads.size(); ++i)
            queue.push(std::make_shared<PoisonPill>());
        for (std::thread& thread : threads)
        {
            // A job that ends the process (fatalError) runs the destructors of
            // static pools on its own worker thread, which cannot join itself.
            if (thread.get_id() == std::this_thread::get_id())
                thread.detach();
            else if (thread.joinable())
                thread.join();
        }
    }

    WorkerPool(const WorkerPool&) = delete;
    WorkerPool& operator=(const WorkerPool&) = delete;

    void push(std::shared_ptr<WorkPacket> packet)
    {
        if (!packet)
            throw std::invalid_argument("Cannot queue an empty work packet");
        queue.push(std::move(packet));
    }

    // Changes the priorities of queued packets: change() runs under the
    // queue mutex, and the queue is reordered afterwards
    // (WorkQueue::changePriorities).
    template <typename Change> void changePriorities(Change&& change)
    {
        queue.changePriorities(std::forward<Change>(change));
    }

    // Starts threads, or sends pills to as many workers as are too many.
    void resize(int32_t count)
    {
        if (count < 0)
            throw std::invalid_argument("Worker count must not be negative: " + std::to_string(count));

        for (int32_t started = threadCount; started < count; ++started)
            threads.emplace_back(Worker<Queue>(&queue));
        for (int32_t surplus = count; surplus < threadCount; ++surplus)
            queue.push(std::make_shared<PoisonPill>());
        threadCount = count;
    }

    // The number of workers the pool is meant to have.
    int32_t getThreadCount() const { return threadCount; }
    // Every thread ever started, the ended ones included.
    std::size_t getStartedThreadCount() const { return threads.size(); }

private:
    int32_t threadCount = 0;
    Queue queue;
    std::vector<std::thread> threads;
};

} // namespace ut
