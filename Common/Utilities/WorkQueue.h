// The queues of work packets that the workers of a pool share:
// ut::queue hands packets out first in, first out; ut::priority_queue hands
// out the packet of the greatest priority first (WorkPacket::getPriority),
// packets of equal priority in no particular order. A packet's priority may
// change while it is queued only inside changePriorities, which reorders the
// queue under its mutex.
//
// Threads: push, pop and changePriorities from any thread. pop() blocks until
// a packet is there.
#pragma once

#include "PacketHeap.h"
#include "WorkPacket.h"

#include <condition_variable>
#include <memory>
#include <mutex>
#include <queue>
#include <vector>

namespace ut
{

// Storage is a standard queue adapter of shared pointers to packets.
template <typename Storage>
class WorkQueue
{
public:
    // Wakes one waiting worker. The packet must not be null.
    void push(std::shared_ptr<WorkPacket> packet)
    {
        {
            std::lock_guard lock(mutex);
            items.push(std::move(packet));
        }
        condition.notify_one();
    }

    std::shared_ptr<WorkPacket> pop()
    {
        std::unique_lock lock(mutex);
        condition.wait(lock, [this] { return !items.empty(); });
        std::shared_ptr<WorkPacket> packet;
        if constexpr (requires { items.top(); })
            packet = items.top();
        else
            packet = std::move(items.front());
        items.pop();
        return packet;
    }

    // Runs change() under the queue mutex, then restores the queue's order,
    // so that packets whose getPriority() the change altered are handed out
    // by their new priorities (also when the change throws part way). The
    // change must neither push nor pop. A queue without order only runs it.
    template <typename Change> void changePriorities(Change&& change)
    {
        std::lock_guard lock(mutex);
        try
        {
            change();
        }
        catch (...)
        {
            restoreOrder();
            throw;
        }
        restoreOrder();
    }

private:
    void restoreOrder()
    {
        if constexpr (requires { items.restoreOrder(); })
            items.restoreOrder();
    }

    Storage items;
    std::mutex mutex;
    std::condition_variable condition;
};

using queue = WorkQueue<std::queue<std::shared_ptr<WorkPacket>>>;
using priority_queue = WorkQueue<PacketHeap>;

} // namespace ut
