#include "Scene.h"

#include "Components/BaseComponent.h"

#include <algorithm>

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
