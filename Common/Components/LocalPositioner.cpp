/*
 * Recomputes an entity's position from its parent's in each update, using sibling and parent
 * pointers that are looked up late and then kept. Those pointers are valid for one owner and one
 * start-up only, so both events clear them. Only the local transform is stored, loaded or cloned.
 */
#include "LocalPositioner.h"

#include "Components/ComponentRegistrar.h"
#include "Components/Entity.h"
#include "Components/ParentEntity.h"
#include "Components/Position.h"
#include "Persistence/DataTable.h"
#include "Persistence/GeometryEncoding.h"

namespace cp
{

LocalPositioner::LocalPositioner(Entity* owner) : BaseComponent(owner, componentType)
{
}

// Copied pointers would make the clone move the source's entity, so they stay null here.
LocalPositioner::LocalPositioner(const LocalPositioner& other)
    : BaseComponent(other), localTransform(other.localTransform)
{
}

void LocalPositioner::serialize(IOutDataStream& stream) const
{
    stream << localTransform;
}

void LocalPositioner::deserialize(IInDataStream& stream)
{
    stream >> localTransform;
}

void LocalPositioner::initialize()
{
    forgetSiblings();
}

void LocalPositioner::onEntitySet()
{
    forgetSiblings();
}

void LocalPositioner::onSceneChanged(Scene*, Scene*)
{
    registerForUpdate();
}

void LocalPositioner::update(float)
{
    if (link == nullptr)
        link = &getEntity()->get<ParentEntity>();
    // getParent tries to resolve a missing parent itself, so an unresolved link is tried again on
    // every update.
    const Entity* parent = link->getParent();
    if (parent == nullptr)
        return;
    if (position == nullptr)
        position = &getEntity()->get<Position>();
    // The order matters: the local transform applies first, within the parent's frame, and the
    // parent's transform then carries the result into the scene.
    position->setTransform(localTransform * positionOf(*parent).getCurrent().getTransform());
}

const Position& LocalPositioner::positionOf(const Entity& parent)
{
    // The remembered revision guards the raw pointer: it is used only while the same parent still
    // matches, otherwise the lookup runs again.
    if (!parentPositionFoundIn.matches(&parent))
    {
        parentPosition = &parent.get<Position>();
        parentPositionFoundIn.remember(&parent);
    }
    return *parentPosition;
}

void LocalPositioner::saveToTable(DataTable& table) const
{
    table.set("local_position", localTransform);
}

void LocalPositioner::loadFromTable(const DataTable& table)
{
    localTransform = table.get("local_position", Matrix());
}

BaseComponent* LocalPositioner::clone() const
{
    return new LocalPositioner(*this);
}

bool LocalPositioner::hasWeakUpdate() const
{
    return true;
}

void LocalPositioner::forgetSiblings()
{
    link = nullptr;
    position = nullptr;
    // The revision must be forgotten together with the pointer; a match left standing would let
    // positionOf dereference null.
    parentPositionFoundIn.forget();
    parentPosition = nullptr;
}

} // namespace cp

const cp::ComponentRegistrar<cp::LocalPositioner> localPositionerInFactory(cp::ComponentType::LocalPositioner);
