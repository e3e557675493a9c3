// The child entities of a parent (the turrets of a ship or station), and the
// receivers that hear when a child arrives or leaves.
//
// Children are known by pointer once resolved, or by entity index while
// pending: an index whose entity has not entered the scene yet. Pending
// children are resolved when this component activates and when the scene
// reports a new entity (registered for entity-added events in
// onSceneChanged). Only the children store the link (ParentEntity); this
// component has no stored forms and rebuilds its lists from them. A clone
// lists every child of the original, resolved or not, as pending.
//
// When the parent is about to be deleted, deactivate detaches every resolved
// child and marks it for deletion, so the scene's garbage collection deletes
// them in the same call.
//
// Receivers insert themselves into the receivers set and are never removed;
// each is told once per event, in address order.
//
// Threads: the scene's thread only; no lock.
#pragma once

#include "Components/BaseComponent.h"

#include <set>

namespace cp
{

class Children final : public BaseComponent
{
public:
    static constexpr ComponentType componentType = ComponentType::Children;

    class ChildRegistrationReceiver
    {
    public:
        virtual void onChildRegistered(Children& children, Entity* child) = 0;
        virtual void onChildUnregistered(Children& children, Entity* child) = 0;

    protected:
        ~ChildRegistrationReceiver() = default;
    };

    explicit Children(Entity* owner = nullptr);

    void activate() override;
    void deactivate() override;
    void onEntityAdded(Scene* scene, Entity* entity) override;
    void onSceneChanged(Scene* previous, Scene* current) override;
    void onIndexChanged(int previous, int current) override;
    BaseComponent* clone() const override;

    // Lists the child as resolved, drops its index from the pending ones and
    // tells every receiver, even when the child was listed already.
    void addChild(Entity* child);
    // The scene's entity of that index as above, else the index as pending.
    void addChild(int index);
    // Drops the child's index from the pending ones; a listed child is
    // unlisted and the receivers told, an unlisted one tells nobody.
    void removeChild(Entity* child);
    // The first listed child of that index (in address order) as above;
    // without one the index leaves the pending ones.
    void removeChild(int index);

    const std::set<Entity*>& getChildren() const { return children; }
    const std::set<int>& getPendingChildren() const { return pending; }

    std::set<ChildRegistrationReceiver*> receivers;

private:
    // A clone's children are all pending; it has no receivers.
    Children(const Children& other);

    std::set<Entity*> children;
    std::set<int> pending;
};

} // namespace cp
