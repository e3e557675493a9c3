/*
 * Copies entity recipes and moves them through streams. Writing walks the component map in its key
 * order; reading looks each type id up through componentToRead and lets that component parse its
 * own data.
 */
#include "EntityDescriptor.h"

#include "Components/ClientHooks.h"
#include "Components/ComponentFactory.h"
#include "Persistence/ValueEncoding.h"

#include <memory>
#include <stdexcept>
#include <string>

EntityDescriptor& EntityDescriptor::operator=(const EntityDescriptor& other)
{
    if (this != &other)
    {
        // All clones are made before anything held is touched, so a clone that throws leaves this
        // descriptor as it was.
        EntityDescriptor copy(other);
        swapComponents(copy);
        index = other.index;
    }
    return *this;
}

void EntityDescriptor::serialize(IOutDataStream& stream) const
{
    stream << int32_t(index) << uint32_t(components.size());
    for (const auto& [type, component] : components)
    {
        stream << int32_t(type);
        component->serialize(stream);
    }
}

void EntityDescriptor::deserialize(IInDataStream& stream)
{
    int32_t readIndex = 0;
    stream >> readIndex;
    // Assigned only after the read succeeded, so a stream that throws here leaves the old index in
    // place.
    index = readIndex;
    uint32_t count = 0;
    stream >> count;
    for (uint32_t i = 0; i < count; ++i)
    {
        int32_t type = 0;
        stream >> type;
        componentToRead(type).deserialize(stream);
    }
}

void EntityDescriptor::addClientComponents()
{
    if (const auto hook = cp::installedClientHooks().addClientComponents)
        hook(*this);
}

void EntityDescriptor::addScripts()
{
    if (const auto hook = cp::installedClientHooks().addScripts)
        hook(*this);
}

cp::BaseComponent& EntityDescriptor::componentToRead(int type)
{
    const auto held = components.find(type);
    if (held != components.end())
        return *held->second;
    std::unique_ptr<cp::BaseComponent> made(cp::createComponent(type));
    if (!made)
        throw std::runtime_error("unknown component type in entity record: " + std::to_string(type));
    // made still owns the component while emplace may throw, so a failed insertion frees it
    // instead of leaking it.
    components.emplace(type, made.get());
    noteComponentsChanged();
    return *made.release();
}
