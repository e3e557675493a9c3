/*
 * Owns components through raw pointers in an ordered map and stamps the holder with a new revision
 * whenever the set changes. Additions keep the new component in a unique_ptr until the map has its
 * entry, so a failure on the way leaks nothing. Code that changes the map directly must also call
 * noteComponentsChanged, or lookups cached by revision go stale.
 */
#include "ComponentHolder.h"

#include "Components/ComponentFactory.h"

#include <atomic>
#include <iostream>
#include <memory>
#include <stdexcept>
#include <string>

ComponentHolder::ComponentHolder(const ComponentHolder& other)
{
    // The destructor does not run for an object whose constructor throws, so the clones stored so
    // far are deleted here.
    try
    {
        for (const auto& [type, component] : other.components)
        {
            cp::BaseComponent* clone = component->clone();
            components[clone->getType()] = clone;
        }
        noteComponentsChanged();
    }
    catch (...)
    {
        clear();
        throw;
    }
}

ComponentHolder::~ComponentHolder()
{
    clear();
}

cp::BaseComponent* ComponentHolder::addComponent(int type)
{
    std::unique_ptr<cp::BaseComponent> made(cp::createComponent(type));
    if (!made)
        throw std::invalid_argument("unknown component type: " + std::to_string(type));
    // A new id gets a null slot, and deleting null does nothing. The old component goes only after
    // the factory has delivered, so an unknown id leaves it in place.
    cp::BaseComponent*& slot = components[type];
    delete slot;
    slot = made.release();
    noteComponentsChanged();
    return slot;
}

cp::BaseComponent* ComponentHolder::addComponent(const cp::BaseComponent& component)
{
    // Cloned first: the component may be the held one that is removed.
    std::unique_ptr<cp::BaseComponent> clone(component.clone());
    const int type = component.getType();
    if (components.count(type) > 0)
        removeComponent(type);
    components[type] = clone.get();
    noteComponentsChanged();
    return clone.release();
}

void ComponentHolder::replaceComponent(const cp::BaseComponent& component)
{
    removeComponent(component.getType());
    addComponent(component);
}

void ComponentHolder::removeComponent(int type)
{
    const auto found = components.find(type);
    if (found == components.end())
        return;
    delete found->second;
    components.erase(found);
    noteComponentsChanged();
}

void ComponentHolder::clear()
{
    for (auto& [type, component] : components)
    {
        // The entry is set to null at once, so that a destructor running later in this loop finds
        // no dangling pointer in the map.
        delete component;
        component = nullptr;
    }
    components.clear();
    noteComponentsChanged();
}

void ComponentHolder::swapComponents(ComponentHolder& other) noexcept
{
    components.swap(other.components);
    noteComponentsChanged();
    other.noteComponentsChanged();
}

// One counter for all holders, so that a holder made later at the address of
// a deleted one never repeats a revision a cache may still hold.
void ComponentHolder::noteComponentsChanged() noexcept
{
    static std::atomic<uint64_t> lastRevision{0};
    // Relaxed order is enough, since only the uniqueness of the number matters. The first number
    // given is 1; 0 belongs to holders whose set has not changed yet.
    revision = lastRevision.fetch_add(1, std::memory_order_relaxed) + 1;
}

void ComponentHolder::throwMissing(int type)
{
    const std::string text = "Component " + cp::componentName(type) + " not found";
    std::cout << text << std::endl;
    throw std::runtime_error(text);
}
