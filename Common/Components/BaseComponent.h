// The base of every component: one piece of an entity's state or behaviour,
// known by its type id (ComponentType).
//
// Owner: the Entity that holds the component, null for a component just made
// by the factory or a constructor, or held by an EntityDescriptor. The holder
// owns and deletes it; copies are made only by clone, which copies the data,
// the type id and the owner reference but no registration with siblings.
//
// Life: the entity calls the start-up passes initialize, onSceneChanged with
// onIndexChanged, setup, postInitialize and lateInitialize, each for all its
// components before the next; activate and postActivate once the scene holds
// the entity; deactivate before it is deleted. Updates come from the scene
// for components that asked for them (registerForUpdate and the others), as
// a rule from onSceneChanged. Times are in seconds.
//
// Stored forms: the full form (serialize, deserialize; written after the type
// id in the entity record, with no length, so it must read exactly what it
// wrote), the update form (serializeUpdate, deserializeUpdate) and the table
// form (saveToTable, loadFromTable; snake_case columns at the current row).
// Each defaults to nothing.
//
// Threads: the scene's thread only; no lock.
#pragma once

#include "Components/ComponentType.h"
#include "Persistence/Serializable.h"

class DataTable;
class Entity;
class Scene;

namespace cp
{

class BaseComponent : public Serializable
{
public:
    // Every component destructor runs this empty body last.
    ~BaseComponent() override = 0;

    void serialize(IOutDataStream& stream) const override;
    void deserialize(IInDataStream& stream) override;
    // Start-up pass 1, once every component of the entity exists: find the
    // siblings and register with them.
    virtual void initialize();
    // Start-up pass 3.
    virtual void setup();
    // After the scene has inserted the entity; first of two activation passes.
    virtual void activate();
    // Start-up pass 4.
    virtual void postInitialize();
    // Second activation pass, after activate of every component.
    virtual void postActivate();
    // After setEntity has changed the owner.
    virtual void onEntitySet();
    // Start-up pass 5, the last.
    virtual void lateInitialize();
    // Before the entity is deleted.
    virtual void deactivate();
    // For components that registered with the scene for these events.
    virtual void onEntityAdded(Scene* scene, Entity* entity);
    virtual void onEntityRemoved(Scene* scene, Entity* entity);
    // Start-up pass 2 (null, scene) and whenever the entity changes scene;
    // the entity already holds the current one.
    virtual void onSceneChanged(Scene* previous, Scene* current);
    // Start-up pass 2 (-1, index) and whenever the entity's index changes.
    virtual void onIndexChanged(int previous, int current);
    // The scene's update of a registered component; timeStep in seconds.
    virtual void update(float timeStep);
    virtual void serializeUpdate(IOutDataStream& stream) const;
    virtual void deserializeUpdate(IInDataStream& stream);
    virtual void saveToTable(DataTable& table) const;
    virtual void loadFromTable(const DataTable& table);
    // A new copy owned by the caller (see the file comment).
    virtual BaseComponent* clone() const = 0;
    // True for components that the scene's reduced update also updates.
    virtual bool hasWeakUpdate() const;

    // Calls onEntitySet only when the owner changes.
    void setEntity(Entity* owner);
    Entity* getEntity() const { return entity; }
    int getType() const { return type; }
    // The owner's scene; null without owner.
    Scene* getScene() const;

    // Each asks the owner's scene and does nothing while the component has no
    // owner or the owner no scene. Every step, asleep or not:
    void registerForUpdate();
    void unregisterFromUpdate();
    // Only in the steps while the entity is awake:
    void registerForAwakeUpdate();
    void unregisterFromAwakeUpdate();
    // Once, when the scene time has advanced by delay seconds, with the scene
    // time passed since this call; a periodic update schedules the next one.
    void scheduleUpdate(double delay);

protected:
    BaseComponent(Entity* owner, ComponentType type);
    BaseComponent(const BaseComponent&) = default;
    BaseComponent& operator=(const BaseComponent&) = delete;

private:
    Entity* entity;
    int type;
};

} // namespace cp
