// The body of one worker thread of a pool: takes packets from the pool's queue
// and runs them until it takes a PoisonPill.
//
// Whatever a packet throws is logged as one line, "Exception in WorkPool
// worker thread: " and the message, and the worker goes on with the next
// packet; that packet's setFinished() is not called.
#pragma once

#include "PoisonPill.h"
#include "WorkPacket.h"

#include <cxxabi.h>
#include <exception>
#include <memory>
#include <string>

namespace ut
{

// Writes the worker's line for a failed packet to the console and the log.
void logWorkerException(const std::string& message);

template <typename Queue>
class Worker
{
public:
    explicit Worker(Queue* queue) : queue(queue) {}

    void operator()()
    {
        for (;;)
        {
            // Held outside the try block: a failed packet is let go only
            // after its failure was logged, so whoever waits for the packet
            // to be released finds the log line already written.
            std::shared_ptr<WorkPacket> packet;
            try
            {
                packet = queue->pop();
                if (dynamic_cast<const PoisonPill*>(packet.get()))
                    return;
                packet->runUnlessCancelled();
            }
            catch (abi::__forced_unwind&)
            {
                throw; // the thread is being cancelled: unwinding must go on
            }
            catch (const std::exception& exception)
            {
                logWorkerException(exception.what());
            }
            catch (...)
            {
                logWorkerException("unknown exception");
            }
        }
    }

private:
    Queue* queue;
};

} // namespace ut
