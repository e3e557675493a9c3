/*
 * Builds entities for a scene that answers its own context queries with empty results. Creating
 * and copying share two steps: components are cloned through the exclusion filter, then admit
 * inserts and activates the entity. Copying also walks down the children and ties each copy to its
 * new parent.
 */
#include "UISandboxScene.h"

#include "Components/Children.h"
#include "Components/Entity.h"
#include "Components/EntityDescriptor.h"
#include "Components/ParentEntity.h"
#include "Scripting/ClientScriptAPI.h"
#include "Utilities/Coordinates.h"

#include <algorithm>
#include <memory>
#include <vector>

// Scene is constructed before IGameContext, so its constructor may keep this pointer but must not
// call through it yet.
UISandboxScene::UISandboxScene() : Scene(this, Coordinates(0, 0))
{
}

Entity* UISandboxScene::createEntity(const EntityDescriptor& descriptor)
{
    // Starting at 0 makes the first index 1. With 2 and 7 held the next is 8; gaps are not filled.
    int largest = 0;
    for (const Entity* held : getEntities())
        largest = std::max(largest, held->getIndex());
    auto entity = std::make_unique<Entity>(this);
    addIncludedComponents(*entity, descriptor);
    entity->initializeComponents();
    entity->setIndex(largest + 1);
    return admit(std::move(entity));
}

Entity* UISandboxScene::copyEntity(const Entity& source)
{
    auto entity = std::make_unique<Entity>(this);
    // No check is made here whether the index is already held.
    entity->setIndex(source.getIndex());
    addIncludedComponents(*entity, source);
    entity->initializeComponents();
    Entity* copy = admit(std::move(entity));

    // A source without this component ends the recursion.
    if (const auto* children = source.tryGet<cp::Children>())
    {
        // A copy of the set: copying a child must not disturb the walk.
        const std::vector<Entity*> sourceChildren(children->getChildren().begin(), children->getChildren().end());
        for (const Entity* child : sourceChildren)
            copyEntity(*child)->get<cp::ParentEntity>().setParent(copy);
    }
    return copy;
}

void UISandboxScene::addIncludedComponents(Entity& entity, const ComponentHolder& source) const
{
    for (const auto& [type, component] : source.getComponents())
    {
        // Skipped before cloning, so an excluded component never exists in the copy, not even
        // during initialisation.
        if (excludedComponents.count(type) == 0)
            entity.addComponent(*component);
    }
}

Entity* UISandboxScene::admit(std::unique_ptr<Entity> entity)
{
    // Owned here until the scene holds it, so a throwing start-up pass leaks nothing.
    insertEntity(entity.get());
    // Release comes after the insertion: from here on the scene is the owner, and an activation
    // that throws leaves the entity in it.
    Entity* held = entity.release();
    held->activateComponents();
    return held;
}

ScriptAPI& UISandboxScene::getScriptAPI()
{
    return ClientScriptAPI::shared();
}

int UISandboxScene::getRelation(int /*factionA*/, int /*factionB*/)
{
    return 0;
}

IPlayer* UISandboxScene::getPlayer(int /*factionIndex*/)
{
    return nullptr;
}

IFaction* UISandboxScene::getFaction(int /*factionIndex*/)
{
    return nullptr;
}

IFaction* UISandboxScene::findFaction(const std::string& /*name*/)
{
    return nullptr;
}

bool UISandboxScene::isPlayer(const IFaction& /*faction*/)
{
    return false;
}

bool UISandboxScene::isPlayer(int /*factionIndex*/)
{
    return false;
}
