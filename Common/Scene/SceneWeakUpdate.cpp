// The scene's reduced frame: control units move and turn their entities
// straight toward their fly-to points, turrets fire by the fire bit, shots
// hit at once by chance or vanish, and only components with a weak update
// run, with the whole step.
#include "Scene.h"

#include "Components/BaseComponent.h"
#include "Components/ControlUnit.h"
#include "Components/Engine.h"
#include "Components/Entity.h"
#include "Components/Plan.h"
#include "Components/Position.h"
#include "Components/Shield.h"
#include "Components/Thrusters.h"
#include "Components/Turret.h"
#include "Components/Turrets.h"
#include "Components/Weapons.h"
#include "Plans/BlockPlanItem.h"
#include "Scene/Shot.h"
#include "Utilities/Random.h"
#include "Utilities/ScopedProfilerSection.h"
#include "Utilities/Transforms.h"

#include <algorithm>
#include <glm/geometric.hpp>
#include <utility>
#include <vector>

namespace sceneWeakUpdate
{
constexpr float projectileHitChance = 0.05f;
constexpr float beamHitChance = 0.2f;

bool holds(const Entity& entity, cp::ComponentType type)
{
    return entity.getComponents().count(static_cast<int>(type)) > 0;
}

// Jumps to look along the way to the point, unless the point is within one
// unit. A point straight along the up axis gives no orientation to look
// along it with this up axis, so the entity keeps its own.
void faceFlyToPoint(cp::Position& position, const cp::ControlUnit& control)
{
    const glm::vec3 toPoint = control.target - glm::vec3(position.getCurrent().getTranslation());
    if (glm::dot(toPoint, toPoint) <= 1.0f)
        return;
    const Matrix rotation = MatrixLookUp(glm::normalize(toPoint), position.getCurrent().getUp());
    if (rotation.getRight() == glm::vec3(0.0f))
        return;
    position.jumpRotation(rotation);
}

// Moves by the commanded speed over the step, straight toward the point; a
// move that would reach it ends on it.
void approachFlyToPoint(cp::Position& position, const cp::ControlUnit& control, const cp::Engine& engine,
                        float timeStep)
{
    const glm::vec3 translation(position.getCurrent().getTranslation());
    const glm::vec3 toPoint = control.target - translation;
    const float distance = glm::length(toPoint);
    if (distance == 0.0f)
    {
        position.setTranslation(translation);
        return;
    }
    const float speed = static_cast<float>(double(control.controlValue) * engine.maxVelocity);
    const float share = std::clamp(speed * timeStep / distance, 0.0f, 1.0f);
    position.setTranslation(share == 1.0f ? control.target : translation + toPoint * share);
}

void fireTurrets(const cp::Turrets& turrets, const cp::ControlUnit& control)
{
    const bool fireHeld = (control.actions & cp::ControlUnit::fire) != 0;
    const std::vector<cp::Turret*> listed = turrets.getTurrets();
    for (cp::Turret* turret : listed)
        turret->getEntity()->get<cp::Weapons>().setFiring(fireHeld && turret->manned);
}

float hitChance(const Shot& shot)
{
    if (shot.isProjectile())
        return projectileHitChance;
    return shot.isBeam() ? beamHitChance : 0.0f;
}
} // namespace sceneWeakUpdate

void Scene::weakUpdate(float timeStep)
{
    using Opening = ScopedProfilerSection::Opening;
    ScopedProfilerSection frame(*profiler, "virtual void Scene::weakUpdate(float)", Opening::RootWhenIdle);
    {
        ScopedProfilerSection section(*profiler, "weak update entities");
        weakUpdateEntities(timeStep);
    }
    {
        ScopedProfilerSection section(*profiler, "weak update components");
        weakUpdateComponents(timeStep);
    }
    {
        ScopedProfilerSection section(*profiler, "weak update shots");
        weakUpdateShots();
    }
    {
        ScopedProfilerSection section(*profiler, "collect garbage");
        collectGarbage();
    }
    ScopedProfilerSection section(*profiler, "update scripts");
    runScripts(timeStep);
}

void Scene::weakUpdateEntities(float timeStep)
{
    const auto units = componentsByType.find(static_cast<int>(cp::ComponentType::ControlUnit));
    if (units == componentsByType.end())
        return;
    const std::vector<cp::BaseComponent*> listed(units->second.begin(), units->second.end());
    for (cp::BaseComponent* component : listed)
    {
        const auto* control = dynamic_cast<const cp::ControlUnit*>(component);
        if (control == nullptr)
            continue;
        Entity& entity = *control->getEntity();
        if (sceneWeakUpdate::holds(entity, cp::ComponentType::Thrusters))
            sceneWeakUpdate::faceFlyToPoint(entity.get<cp::Position>(), *control);
        if (const auto* engine = entity.tryGet<cp::Engine>())
            sceneWeakUpdate::approachFlyToPoint(entity.get<cp::Position>(), *control, *engine, timeStep);
        if (const auto* turrets = entity.tryGet<cp::Turrets>())
            sceneWeakUpdate::fireTurrets(*turrets, *control);
    }
}

void Scene::weakUpdateComponents(float timeStep)
{
    StepUpdates step = std::exchange(stepUpdates, StepUpdates());
    step.collect(updates, awakeUpdates, updateSetsRevision);
    for (const StepUpdates::Run& run : step.getRuns())
        for (cp::BaseComponent* component : step.componentsOf(run))
        {
            // The first component of a type speaks for the rest of it.
            if (!component->hasWeakUpdate())
                break;
            component->update(timeStep);
        }
    stepUpdates = std::move(step);
    runDeferredUpdates(timeStep);
}

void Scene::weakUpdateShots()
{
    // By position: a hit handler may add shots, which get their chance too.
    for (std::size_t i = 0; i < shots.size(); ++i)
        weakHit(*shots[i]);
    deleteAllShots();
}

void Scene::weakHit(Shot& shot)
{
    Random& random = threadRandom();
    if (!random.test(sceneWeakUpdate::hitChance(shot)))
        return;
    Entity* shooter = getEntity(shot.craft);
    const auto* control = shooter != nullptr ? shooter->tryGet<cp::ControlUnit>() : nullptr;
    Entity* target = control != nullptr ? control->getSelectedObject() : nullptr;
    if (target == nullptr)
        return;
    auto* shield = target->tryGet<cp::Shield>();
    if (shield != nullptr && shield->isActive() && !shot.hasComponent(ShotComponentType::ShieldPenetration))
    {
        shot.onShieldHit(*shield, glm::vec3(target->get<cp::Position>().getCurrent().getTranslation()));
        return;
    }
    auto* plan = target->tryGet<cp::Plan>();
    if (plan == nullptr || plan->isEmpty())
        return;
    const std::vector<BlockPlanItem>& blocks = plan->getItems();
    const BlockPlanItem& block = blocks[random.getInt(static_cast<int32_t>(blocks.size()) - 1)];
    const Matrix& world = target->get<cp::Position>().getCurrent().getTransform();
    shot.onHullHit(*plan, &block, world.transformCoord(block.block.box.position));
}

void Scene::deleteAllShots()
{
    for (Shot* shot : shots)
        delete shot;
    shots.clear();
    projectiles.clear();
    beams.clear();
}
