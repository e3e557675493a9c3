/*
 * Links a parent to its child entities, held as pointers once found in the scene and as indices
 * until then. Both activate and onEntityAdded resolve pending indices through addChild, which
 * moves them over and tells the receivers.
 */
#include "Children.h"

#include "Components/ComponentRegistrar.h"
#include "Components/Entity.h"
#include "Components/ParentEntity.h"
#include "Scene/Scene.h"

namespace cp
{

Children::Children(Entity* owner) : BaseComponent(owner, componentType)
{
}

Children::Children(const Children& other) : BaseComponent(other), pending(other.pending)
{
    for (const Entity* child : other.children)
        pending.insert(child->getIndex());
}

void Children::activate()
{
    Scene* scene = getScene();
    if (scene == nullptr)
        return;
    // Loops over a copy, because addChild erases the resolved index from pending.
    for (int index : std::set<int>(pending))
    {
        if (Entity* child = scene->getEntity(index))
            addChild(child);
    }
}

void Children::deactivate()
{
    // The copy keeps the loop valid should setParent lead back into removeChild. The link is cut
    // before the child is handed to its scene for deletion.
    for (Entity* child : std::set<Entity*>(children))
    {
        child->get<ParentEntity>().setParent(nullptr);
        if (Scene* scene = child->getScene())
            scene->deleteEntity(child);
    }
}

void Children::onEntityAdded(Scene*, Entity* entity)
{
    if (pending.count(entity->getIndex()) > 0)
        addChild(entity);
}

void Children::onSceneChanged(Scene*, Scene* current)
{
    if (current != nullptr)
        current->registerEntityAddedReceiver(this);
}

// A child's link holds the parent's index: every child takes the new one.
void Children::onIndexChanged(int, int)
{
    for (Entity* child : std::set<Entity*>(children))
        child->get<ParentEntity>().setParent(getEntity());
}

BaseComponent* Children::clone() const
{
    return new Children(*this);
}

void Children::addChild(Entity* child)
{
    children.insert(child);
    // Both lists are settled before the receivers are told, so a callback finds the child listed
    // and no longer pending.
    pending.erase(child->getIndex());
    for (ChildRegistrationReceiver* receiver : receivers)
        receiver->onChildRegistered(*this, child);
}

void Children::addChild(int index)
{
    Scene* scene = getScene();
    if (Entity* child = scene ? scene->getEntity(index) : nullptr)
        addChild(child);
    else
        pending.insert(index);
}

void Children::removeChild(Entity* child)
{
    pending.erase(child->getIndex());
    if (children.erase(child) == 0)
        return;
    for (ChildRegistrationReceiver* receiver : receivers)
        receiver->onChildUnregistered(*this, child);
}

void Children::removeChild(int index)
{
    for (Entity* child : children)
    {
        if (child->getIndex() == index)
        {
            // The call erases the element the loop stands on, so the loop must end here; going on
            // would use an invalid iterator.
            removeChild(child);
            return;
        }
    }
    pending.erase(index);
}

} // namespace cp

const cp::ComponentRegistrar<cp::Children> childrenInFactory(cp::ComponentType::Children);
