/*
 * Passes each announcement to the one installed observer and drops it when there is none.
 */
#include "Replication.h"

#include "ReplicationObserver.h"

namespace cp
{

namespace
{

// Shared by the whole process. An observer must be replaced or removed here before it is
// destroyed, or the next announcement calls a dead object.
ReplicationObserver* observer = nullptr;

} // namespace

void observeReplication(ReplicationObserver* replacement)
{
    observer = replacement;
}

void sendComponentUpdate(BaseComponent* component, bool important)
{
    if (observer)
        observer->onComponentUpdate(component, important);
}

bool isReplicationObserved()
{
    return observer != nullptr;
}

void sendComponentMessage(BaseComponent* component, const DataStream& record, bool important)
{
    if (observer)
        observer->onComponentMessage(component, record, important);
}

void sendHyperspaceJump(HyperspaceEngine& engine, const Coordinates& target)
{
    if (observer)
        observer->onHyperspaceJump(engine, target);
}

} // namespace cp
