// Lets a test read what components hand to the replication hooks, which
// otherwise drop it. Installed and removed by the test; no lock.
#pragma once

class Coordinates;
class DataStream;

namespace cp
{

class BaseComponent;
class HyperspaceEngine;

struct ReplicationObserver
{
    virtual void onComponentUpdate(BaseComponent* component, bool important) = 0;
    virtual void onComponentMessage(BaseComponent* component, const DataStream& record, bool important) = 0;
    // Observers that do not follow jumps ignore them.
    virtual void onHyperspaceJump(HyperspaceEngine&, const Coordinates&) {}

protected:
    ~ReplicationObserver() = default;
};

// Null removes the observer. The observer is not owned.
void observeReplication(ReplicationObserver* observer);

} // namespace cp
