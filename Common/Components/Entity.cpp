/*
 * Ties a set of components to one entity: whatever enters gets the entity as its owner, and
 * changes of scene and index are passed on to it. Components enter as copies through addComponent
 * and createComponents, or by a swap with a descriptor through adoptComponents and takeComponents.
 * Only createComponents and takeComponents also initialize them. Activation is a separate, later
 * step; EnergySystem, for one, connects to its siblings in initialize and collects its consumers
 * in activate.
 */
#include "Entity.h"

#include "Components/EntityDescriptor.h"

#include <stdexcept>
#include <string>

Entity::Entity(Scene* scene) : scene(scene)
{
}

Entity::Entity(const Entity& other) : ComponentHolder(other), scene(other.scene), index(other.index)
{
    ownAllComponents();
}

Entity::Entity(Entity&& other) : scene(other.scene), index(other.index)
{
    // The swapped components still name the other entity as their owner until ownAllComponents
    // corrects it.
    swapComponents(other);
    ownAllComponents();
}

Entity::~Entity() = default;

cp::BaseComponent* Entity::addComponent(int type)
{
    // Checked before the holder adds anything, so a throw leaves the entity unchanged.
    checkNotHeld(type);
    cp::BaseComponent* component = ComponentHolder::addComponent(type);
    component->setEntity(this);
    return component;
}

cp::BaseComponent* Entity::addComponent(const cp::BaseComponent& component)
{
    checkNotHeld(component.getType());
    cp::BaseComponent* clone = ComponentHolder::addComponent(component);
    clone->setEntity(this);
    return clone;
}

void Entity::removeComponent(int)
{
    throw std::runtime_error("Removing components from entities is not allowed");
}

void Entity::createComponents(const EntityDescriptor& descriptor)
{
    index = descriptor.index;
    // Without this, a type held from before would make checkNotHeld throw.
    clear();
    for (const auto& [type, component] : descriptor.getComponents())
        addComponent(*component);
    initializeComponents();
}

void Entity::takeComponents(EntityDescriptor& descriptor)
{
    adoptComponents(descriptor);
    initializeComponents();
}

void Entity::adoptComponents(EntityDescriptor& descriptor)
{
    index = descriptor.index;
    // Nothing is cloned: the descriptor's components move in, and the descriptor gets what the
    // entity held before.
    swapComponents(descriptor);
    ownAllComponents();
}

void Entity::initializeComponents()
{
    // Each stage finishes for all components before the next begins, so in setup a component can
    // count on every sibling having been through initialize and the scene and index calls. Merging
    // the loops would break that.
    for (const auto& [type, component] : components)
        component->initialize();
    for (const auto& [type, component] : components)
    {
        component->onSceneChanged(nullptr, scene);
        component->onIndexChanged(-1, index);
    }
    for (const auto& [type, component] : components)
        component->setup();
    for (const auto& [type, component] : components)
        component->postInitialize();
    for (const auto& [type, component] : components)
        component->lateInitialize();
}

void Entity::activateComponents()
{
    for (const auto& [type, component] : components)
        component->activate();
    for (const auto& [type, component] : components)
        component->postActivate();
}

void Entity::deactivateComponents()
{
    for (const auto& [type, component] : components)
        component->deactivate();
}

void Entity::setScene(Scene* current)
{
    Scene* const previous = scene;
    // Stored before the calls, so a component that asks its entity meanwhile finds the new scene;
    // setIndex keeps the same order.
    scene = current;
    for (const auto& [type, component] : components)
        component->onSceneChanged(previous, current);
}

void Entity::setIndex(int current)
{
    const int previous = index;
    index = current;
    for (const auto& [type, component] : components)
        component->onIndexChanged(previous, current);
}

void Entity::makeDescriptor(EntityDescriptor& descriptor) const
{
    descriptor.index = index;
    descriptor.clear();
    for (const auto& [type, component] : components)
        descriptor.addComponent(*component);
}

void Entity::checkNotHeld(int type) const
{
    if (components.count(type) > 0)
        throw std::runtime_error("component " + std::to_string(type) + " is already registered in entity " +
                                 std::to_string(index));
}

void Entity::ownAllComponents()
{
    for (const auto& [type, component] : components)
        component->setEntity(this);
}
