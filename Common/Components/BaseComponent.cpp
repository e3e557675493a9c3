/*
 * Supplies empty defaults for the component hooks, so a derived class overrides just those it
 * needs, and passes update requests on to the scene. The scene is looked up through the owner at
 * each call and not kept here, so requests follow the entity into its current scene. A request
 * made without owner or scene is dropped, not remembered, and has to be made again later.
 */
#include "BaseComponent.h"

#include "Components/Entity.h"
#include "Scene/Scene.h"

namespace cp
{

BaseComponent::BaseComponent(Entity* owner, ComponentType type) : entity(owner), type(int(type))
{
}

// Pure in the class, yet defined here because every derived destructor calls it; without the body
// the program would not link.
BaseComponent::~BaseComponent() = default;

void BaseComponent::serialize(IOutDataStream&) const
{
}
void BaseComponent::deserialize(IInDataStream&)
{
}
void BaseComponent::initialize()
{
}
void BaseComponent::setup()
{
}
void BaseComponent::activate()
{
}
void BaseComponent::postInitialize()
{
}
void BaseComponent::postActivate()
{
}
void BaseComponent::onEntitySet()
{
}
void BaseComponent::lateInitialize()
{
}
void BaseComponent::deactivate()
{
}
void BaseComponent::onEntityAdded(Scene*, Entity*)
{
}
void BaseComponent::onEntityRemoved(Scene*, Entity*)
{
}
void BaseComponent::onSceneChanged(Scene*, Scene*)
{
}
void BaseComponent::onIndexChanged(int, int)
{
}
void BaseComponent::update(float)
{
}
void BaseComponent::serializeUpdate(IOutDataStream&) const
{
}
void BaseComponent::deserializeUpdate(IInDataStream&)
{
}
void BaseComponent::saveToTable(DataTable&) const
{
}
void BaseComponent::loadFromTable(const DataTable&)
{
}

bool BaseComponent::hasWeakUpdate() const
{
    return false;
}

void BaseComponent::setEntity(Entity* owner)
{
    if (owner == entity)
        return;
    // Stored before the hook runs, so an onEntitySet override already sees the new owner through
    // getEntity. Registrations with the former owner's scene are not withdrawn here.
    entity = owner;
    onEntitySet();
}

Scene* BaseComponent::getScene() const
{
    return entity ? entity->getScene() : nullptr;
}

void BaseComponent::registerForUpdate()
{
    if (Scene* scene = getScene())
        scene->registerForUpdate(this);
}

void BaseComponent::unregisterFromUpdate()
{
    if (Scene* scene = getScene())
        scene->unregisterFromUpdate(this);
}

void BaseComponent::registerForAwakeUpdate()
{
    if (Scene* scene = getScene())
        scene->registerForAwakeUpdate(this);
}

void BaseComponent::unregisterFromAwakeUpdate()
{
    if (Scene* scene = getScene())
        scene->unregisterFromAwakeUpdate(this);
}

void BaseComponent::scheduleUpdate(double delay)
{
    if (Scene* scene = getScene())
        scene->scheduleDeferredUpdate(this, delay);
}

} // namespace cp
