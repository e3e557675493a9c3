// One pending deferred update of a scene: when the scene time reaches
// dueTime, the component is updated once with the scene time passed since
// scheduledAt. Times are seconds of scene time.
#pragma once

namespace cp
{
class BaseComponent;
}

struct DeferredUpdate
{
    double dueTime = 0.0;
    double scheduledAt = 0.0;
    cp::BaseComponent* component = nullptr;

    // Orders a std heap so that the earliest due time is at the front.
    static bool isDueLater(const DeferredUpdate& a, const DeferredUpdate& b) { return a.dueTime > b.dueTime; }
};
