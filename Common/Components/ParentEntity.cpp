/*
 * Keeps a child's link to its parent in step with the parent's list of children. The index is what
 * gets stored; the pointer is found from it on activation, when the parent enters the scene, or on
 * demand. Every attachment goes through setParent, which lists the child before it records the
 * parent, and deactivate removes the listing before the child goes away.
 */
#include "ParentEntity.h"

#include "Components/Children.h"
#include "Components/ComponentRegistrar.h"
#include "Components/Entity.h"
#include "Persistence/DataTable.h"
#include "Persistence/ValueEncoding.h"
#include "Scene/Scene.h"

#include <stdexcept>
#include <utility>

namespace cp
{

ParentEntity::ParentEntity(Entity* owner) : BaseComponent(owner, componentType)
{
}

ParentEntity::ParentEntity(const ParentEntity& other) : BaseComponent(other), parentIndex(other.parentIndex)
{
}

void ParentEntity::serialize(IOutDataStream& stream) const
{
    stream << parentIndex;
}

void ParentEntity::deserialize(IInDataStream& stream)
{
    stream >> parentIndex;
}

void ParentEntity::activate()
{
    resolveParent();
}

void ParentEntity::deactivate()
{
    // After setParent(null) the pointer is gone but the listing remains, so the parent is then
    // found through the index.
    Entity* former = parent ? parent : listingParent();
    if (former != nullptr)
        former->get<Children>().removeChild(getEntity());
}

void ParentEntity::onEntityAdded(Scene*, Entity* entity)
{
    // A held parent is left alone; only an unresolved link reacts to an entity that carries its
    // index.
    if (parent == nullptr && entity->getIndex() == parentIndex)
        setParent(entity);
}

void ParentEntity::onSceneChanged(Scene*, Scene* current)
{
    if (current != nullptr)
        current->registerEntityAddedReceiver(this);
}

void ParentEntity::saveToTable(DataTable& table) const
{
    table.set("parent", parentIndex);
}

void ParentEntity::loadFromTable(const DataTable& table)
{
    parentIndex = table.get("parent", -1);
}

BaseComponent* ParentEntity::clone() const
{
    return new ParentEntity(*this);
}

void ParentEntity::setParent(Entity* newParent)
{
    if (newParent == nullptr)
    {
        // The pointer is cleared before the receivers hear of it, and a second null call tells
        // nobody. As the index stays, a later getParent can attach the same parent again.
        if (std::exchange(parent, nullptr) != nullptr)
            notifyParentChanged(nullptr);
        return;
    }
    if (parent == newParent)
    {
        parentIndex = newParent->getIndex();
        return;
    }
    if (parent != nullptr)
        throw std::invalid_argument("Component already has a different parent entity assigned");

    // Listing comes before the fields are written: if the parent has no Children and the lookup
    // throws, this link stays as it was.
    if (Entity* child = getEntity())
        newParent->get<Children>().addChild(child);
    parent = newParent;
    parentIndex = newParent->getIndex();
    notifyParentChanged(newParent);
}

void ParentEntity::resolveParent()
{
    Scene* scene = getScene();
    setParent(scene ? scene->getEntity(parentIndex) : nullptr);
}

void ParentEntity::setParentIndex(int index)
{
    parentIndex = index;
    resolveParent();
}

void ParentEntity::detach()
{
    Entity* const former = parent;
    if (former != nullptr && getEntity() != nullptr)
        former->get<Children>().removeChild(getEntity());
    // Both fields are cleared before the notification, so receivers see the detached state. Unlike
    // setParent(null), this also gives up the index.
    parentIndex = -1;
    parent = nullptr;
    if (former != nullptr)
        notifyParentChanged(nullptr);
}

int ParentEntity::getDepth() const
{
    int depth = 0;
    // A turret on a turret on a ship gives 2: the first pass counts the lower turret, the second
    // the ship, whose missing or unattached link ends the loop. Links must not form a circle, and
    // unresolved ones are not resolved here.
    for (const ParentEntity* link = this; link != nullptr && link->parent != nullptr;
         link = link->parent->tryGet<ParentEntity>())
        ++depth;
    return depth;
}

void ParentEntity::notifyParentChanged(Entity* current)
{
    for (CallbackReceiver* receiver : receivers)
        receiver->onParentChanged(*this, current);
}

Entity* ParentEntity::listingParent() const
{
    const Scene* scene = getScene();
    Entity* candidate = scene ? scene->getEntity(parentIndex) : nullptr;
    const Children* children = candidate ? candidate->tryGet<Children>() : nullptr;
    // An index alone does not prove a listing, because a link that was never resolved was never
    // listed; the parent's own set decides.
    return children && children->getChildren().count(getEntity()) > 0 ? candidate : nullptr;
}

} // namespace cp

const cp::ComponentRegistrar<cp::ParentEntity> parentEntityInFactory(cp::ComponentType::ParentEntity);
