// An object of a sector: a component holder that knows its scene and its
// index there, is the owner of all its components, refuses a second
// component of one type and any removal, and drives its components through
// their phases (BaseComponent.h), each pass in ascending type id.
//
// Deleting an entity deletes its components without deactivate: the scene
// calls deactivateComponents first.
//
// Threads: the scene's thread only; no lock.
#pragma once

#include "Components/ComponentHolder.h"

class EntityDescriptor;
class Scene;

class Entity : public ComponentHolder
{
public:
    // No components, index 0.
    explicit Entity(Scene* scene);
    // Clones every component, same scene and index; the clones are owned by
    // the copy. No start-up pass runs.
    Entity(const Entity& other);
    // Takes the source's components, scene and index; the source keeps no component.
    Entity(Entity&& other);
    ~Entity() override;

    // Both throw std::runtime_error "component <type> is already registered
    // in entity <index>" when a component of the type is held; the entity is
    // unchanged then. The new component is owned by this entity.
    cp::BaseComponent* addComponent(int type) override;
    cp::BaseComponent* addComponent(const cp::BaseComponent& component) override;
    // Always throws std::runtime_error "Removing components from entities is
    // not allowed", and so does replaceComponent.
    void removeComponent(int type) override;

    // Takes the descriptor's index (no onIndexChanged), deletes the held
    // components without deactivate, stores clones of the descriptor's and
    // runs initializeComponents. The descriptor is not changed.
    void createComponents(const EntityDescriptor& descriptor);
    // The same without clones: the entity and the descriptor exchange their
    // component sets, so the descriptor gets what the entity held.
    void takeComponents(EntityDescriptor& descriptor);
    // The exchange of takeComponents without the start-up passes, for an
    // entity that never enters a scene (a descriptor that scripts build).
    void adoptComponents(EntityDescriptor& descriptor);
    // The five start-up passes: initialize; onSceneChanged (null, scene) with
    // onIndexChanged (-1, index) on each component; setup; postInitialize;
    // lateInitialize. Each pass is finished for all components before the next.
    // A component that throws leaves the passes partly done.
    void initializeComponents();
    // activate on every component, then postActivate on every component.
    void activateComponents();
    void deactivateComponents();

    // Stores the scene or index, then tells every component (previous, current).
    void setScene(Scene* scene);
    void setIndex(int index);
    Scene* getScene() const { return scene; }
    int getIndex() const { return index; }

    // Fills the descriptor with this entity's index and clones of its
    // components, after deleting the descriptor's own.
    void makeDescriptor(EntityDescriptor& descriptor) const;

private:
    // Throws the duplicate text when a component of the type is held.
    void checkNotHeld(int type) const;
    void ownAllComponents();

    Scene* scene;
    int index = 0;
};
