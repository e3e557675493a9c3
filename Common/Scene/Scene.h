// The container and simulation of one sector. This part holds the component
// updates of a frame: the registrations through which a component asks to be
// updated every step, only while its entity is awake, or once after a delay,
// and the update pass over them.
//
// Times are seconds; the scene time is a double that starts at 0 and grows
// by every time step handed to updateComponents. Sets of components are
// ordered by pointer value and walked in that order; the maps by type keep a
// key once it was made.
//
// Threads: the main thread only; no lock. Components register and unregister
// from inside the scene's own update.
#pragma once

#include "Scene/DeferredUpdate.h"

#include <map>
#include <set>
#include <vector>

class Scene
{
public:
    using ComponentSet = std::set<cp::BaseComponent*>;
    using ComponentsByType = std::map<int, ComponentSet>;

    // The longest sub-step of updateComponents, in seconds.
    static constexpr float maximumStep = 0.05f;

    Scene() = default;
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;
    virtual ~Scene() = default;

    // Each adds the component under its type id; adding it again keeps one
    // entry. Removing one that is absent changes nothing.
    void registerForUpdate(cp::BaseComponent* component);
    void unregisterFromUpdate(cp::BaseComponent* component);
    // Joins the registrations from which waking the entity fills the awake
    // updates; leaving them does not take the component out of the awake
    // updates, which happens when the entity falls asleep.
    void registerForAwakeUpdate(cp::BaseComponent* component);
    void unregisterFromAwakeUpdate(cp::BaseComponent* component);
    // Updates the component once when the scene time has advanced by delay,
    // with the scene time passed since this call. Two calls give two updates.
    void scheduleDeferredUpdate(cp::BaseComponent* component, double delay);

    // Cuts timeStep into sub-steps of maximumStep and a last shorter one (in
    // float arithmetic). Before each sub-step the every-step sets and the
    // awake updates are merged anew, so a component registered during one
    // sub-step is updated from the next on; the merged sets are walked in
    // ascending type id. Then the scene time advances by the whole timeStep
    // and every due deferred update runs. A time step of 0 or less updates
    // no component but still advances the time.
    virtual void updateComponents(float timeStep);

    double getTime() const { return time; }

protected:
    // Every-step registrations, by type id.
    ComponentsByType updates;
    // Components that want updates while their entity is awake, by type id.
    ComponentsByType awakeUpdateRegistrations;
    // The awake-registered components of the awake entities; these are updated.
    ComponentsByType awakeUpdates;
    // A min-heap on the due time (DeferredUpdate::isDueLater).
    std::vector<DeferredUpdate> deferredUpdates;
    // The components that may still receive deferred updates; an entry of the
    // heap whose component left this set is dropped when it falls due.
    ComponentSet deferredComponents;
    double time = 0.0;

private:
    // The every-step sets with the awake updates merged in.
    ComponentsByType collectStepUpdates() const;
    void runDeferredUpdates(float timeStep);
};
