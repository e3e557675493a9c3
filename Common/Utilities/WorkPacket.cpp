/*
 * Runs a packet's job and settles, under its mutex, whether completion or cancellation came first.
 */
#include "WorkPacket.h"

#include "TrackedMutex.h"

namespace ut
{

void WorkPacket::cancel()
{
    TrackedMutex lock(mutex, TRACKED_LOCK_SITE, "mutex");
    cancelled.store(true);
}

void WorkPacket::runUnlessCancelled()
{
    {
        TrackedMutex lock(mutex, TRACKED_LOCK_SITE, "work->mutex");
        if (cancelled)
            return;
    }

    // Unlocked, so cancel() need not wait for a long job.
    work();

    TrackedMutex lock(mutex, TRACKED_LOCK_SITE, "work->mutex");
    if (!cancelled)
        setFinished();
}

} // namespace ut
