// The storage of ut::priority_queue: a standard priority queue of work
// packets, greatest WorkPacket::getPriority on top, whose heap is a vector
// that can be put back in order after the priorities of packets in it changed.
//
// Threads: none of its own; WorkQueue guards it with the queue mutex.
#pragma once

#include "WorkPacket.h"

#include <algorithm>
#include <memory>
#include <queue>
#include <vector>

namespace ut
{

class PacketHeap : public std::priority_queue<std::shared_ptr<WorkPacket>, std::vector<std::shared_ptr<WorkPacket>>,
                                              WorkPacket::HighPriorityFirst>
{
public:
    // Rebuilds the heap from the packets' current priorities.
    void restoreOrder() { std::make_heap(c.begin(), c.end(), comp); }
};

} // namespace ut
