#include "Scene.h"

#include "Components/BaseComponent.h"
#include "Components/BoundingSphere.h"
#include "Components/Entity.h"
#include "Scripting/SceneNaming.h"

#include <algorithm>
#include <sstream>
#include <stdexcept>
#include <utility>

Scene::Scene(IGameContext* context, const Coordinates& sector) : context(context), sector(sector)
{
    scene = this;
}

Scene::~Scene()
{
    // The subclass part is gone already, so the scene's own removal runs,
    // not an override.
    const EntitySet held = entities;
    for (Entity* member : held)
    {
        Scene::removeEntity(member);
        delete member;
    }
}

void Scene::update(float timeStep)
{
    updateComponents(timeStep);
    collectGarbage();
}

void Scene::weakUpdate(float timeStep)
{
    weakUpdateComponents(timeStep);
    collectGarbage();
}

void Scene::collectGarbage()
{
    while (!markedForDeletion.empty())
    {
        const EntitySet pass = std::exchange(markedForDeletion, {});
        for (Entity* marked : pass)
            deleteEntityNow(marked);
    }
}

void Scene::deleteEntityNow(Entity* member)
{
    if (entities.count(member) == 0)
        return;
    member->deactivateComponents();
    removeEntity(member);
    delete member;
}

void Scene::addEntity(Entity* added)
{
    added->setScene(this);
    insertEntity(added);
}

void Scene::insertEntity(Entity* added)
{
    entities.insert(added);
    entitiesByIndex[added->getIndex()] = added;
    updateInOctree(added);
    notifyEntityAdded(added);
    wakeUp(added);
}

void Scene::removeEntity(Entity* removed)
{
    putToSleep(removed);
    entities.erase(removed);
    const auto filed = entitiesByIndex.find(removed->getIndex());
    if (filed != entitiesByIndex.end() && filed->second == removed)
        entitiesByIndex.erase(filed);
    filedSpheres.erase(removed);
    notifyEntityRemoved(removed);
    forgetComponents(*removed);
    removed->setScene(nullptr);
}

void Scene::deleteEntity(Entity* marked)
{
    putToSleep(marked);
    unregisterComponents(*marked);
    markedForDeletion.insert(marked);
}

void Scene::wakeUp(Entity* woken)
{
    if (markedForDeletion.count(woken) > 0)
        return;
    awakeEntities.insert(woken);
    for (const auto& [type, component] : woken->getComponents())
        if (awakeUpdateRegistrations[type].count(component) > 0)
            awakeUpdates[type].insert(component);
}

void Scene::putToSleep(Entity* sleeper)
{
    awakeEntities.erase(sleeper);
    for (const auto& [type, component] : sleeper->getComponents())
        awakeUpdates[type].erase(component);
}

Entity* Scene::getEntity(int index) const
{
    const auto found = entitiesByIndex.find(index);
    return found == entitiesByIndex.end() ? nullptr : found->second;
}

void Scene::updateInOctree(Entity* member)
{
    if (entities.count(member) == 0)
        return;
    if (const cp::BoundingSphere* bounds = member->tryGet<cp::BoundingSphere>())
        filedSpheres[member] = bounds->getSphere();
}

std::vector<Entity*> Scene::getEntitiesInSphere(const Sphere& sphere) const
{
    std::vector<Entity*> found;
    for (const auto& [member, filed] : filedSpheres)
        if (filed.intersects(sphere))
            found.push_back(member);
    return found;
}

void Scene::registerEntityAddedReceiver(cp::BaseComponent* component)
{
    requireEntityInScene(*component);
    entityAddedReceivers.insert(component);
}

void Scene::registerEntityRemovedReceiver(cp::BaseComponent* component)
{
    requireEntityInScene(*component);
    entityRemovedReceivers.insert(component);
}

void Scene::registerForUpdate(cp::BaseComponent* component)
{
    updates[component->getType()].insert(component);
}

void Scene::unregisterFromUpdate(cp::BaseComponent* component)
{
    updates[component->getType()].erase(component);
}

void Scene::registerForAwakeUpdate(cp::BaseComponent* component)
{
    awakeUpdateRegistrations[component->getType()].insert(component);
}

void Scene::unregisterFromAwakeUpdate(cp::BaseComponent* component)
{
    awakeUpdateRegistrations[component->getType()].erase(component);
}

void Scene::scheduleDeferredUpdate(cp::BaseComponent* component, double delay)
{
    deferredUpdates.push_back({time + delay, time, component});
    std::push_heap(deferredUpdates.begin(), deferredUpdates.end(), DeferredUpdate::isDueLater);
    deferredComponents.insert(component);
}

void Scene::updateComponents(float timeStep)
{
    float remaining = timeStep;
    while (remaining > 0.0f)
    {
        const ComponentsByType stepUpdates = collectStepUpdates();
        const float step = std::min(remaining, maximumStep);
        remaining -= step;
        for (const auto& [type, components] : stepUpdates)
            for (cp::BaseComponent* component : components)
                component->update(step);
    }
    runDeferredUpdates(timeStep);
}

void Scene::weakUpdateComponents(float timeStep)
{
    for (const auto& [type, components] : collectStepUpdates())
        weakUpdateType(components, timeStep);
    runDeferredUpdates(timeStep);
}

Scene::ComponentsByType Scene::collectStepUpdates() const
{
    ComponentsByType merged = updates;
    for (const auto& [type, components] : awakeUpdates)
        merged[type].insert(components.begin(), components.end());
    return merged;
}

void Scene::runDeferredUpdates(float timeStep)
{
    time += timeStep;
    while (!deferredUpdates.empty() && time >= deferredUpdates.front().dueTime)
    {
        std::pop_heap(deferredUpdates.begin(), deferredUpdates.end(), DeferredUpdate::isDueLater);
        const DeferredUpdate due = deferredUpdates.back();
        deferredUpdates.pop_back();
        if (deferredComponents.count(due.component) > 0)
            due.component->update(float(time - due.scheduledAt));
    }
}

void Scene::weakUpdateType(const ComponentSet& components, float timeStep)
{
    for (cp::BaseComponent* component : components)
    {
        if (!component->hasWeakUpdate())
            return;
        component->update(timeStep);
    }
}

// A receiver whose class keeps the empty default does nothing when called,
// so every receiver is called.
void Scene::notifyEntityAdded(Entity* added)
{
    for (cp::BaseComponent* receiver : ComponentSet(entityAddedReceivers))
        receiver->onEntityAdded(this, added);
}

void Scene::notifyEntityRemoved(Entity* removed)
{
    for (cp::BaseComponent* receiver : ComponentSet(entityRemovedReceivers))
        receiver->onEntityRemoved(this, removed);
}

void Scene::forgetComponents(const Entity& removed)
{
    for (const auto& [type, component] : removed.getComponents())
    {
        entityAddedReceivers.erase(component);
        entityRemovedReceivers.erase(component);
        deferredComponents.erase(component);
        awakeUpdateRegistrations[type].erase(component);
        updates[type].erase(component);
    }
}

void Scene::unregisterComponents(const Entity& marked)
{
    for (const auto& [type, component] : marked.getComponents())
    {
        updates[type].erase(component);
        awakeUpdateRegistrations[type].erase(component);
    }
}

void Scene::requireEntityInScene(const cp::BaseComponent& component) const
{
    if (component.getScene() != this)
        throw std::runtime_error("Only entities inside the scene may register callbacks");
}

namespace
{

// The scripting core names scenes in its messages; a scene is known by its sector.
std::string nameBySector(const Scene& named)
{
    std::ostringstream text;
    text << named.getSector();
    return text.str();
}

[[maybe_unused]] const bool scenesNamedBySector = (Scripting::setSceneNamer(nameBySector), true);

} // namespace
