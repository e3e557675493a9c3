// The scene's collision pass between entities and the two ways it moves
// touching entities apart.
#include "Scene.h"

#include "Components/BoundingSphere.h"
#include "Components/Entity.h"
#include "Components/Intersection.h"
#include "Components/Physics.h"
#include "Components/Position.h"
#include "Components/Velocity.h"
#include "Plans/BlockPlanItem.h"
#include "Scene/Octree.h"
#include "Utilities/Matrix.h"
#include "Utilities/ScopedProfilerSection.h"

#include <cmath>
#include <cstdint>
#include <glm/geometric.hpp>
#include <glm/mat3x3.hpp>
#include <iostream>
#include <vector>

namespace sceneCollisionRules
{
constexpr double restitution = 0.4;
// Bodies slower than this (squared speed) get a nudge apart, so they do not
// rest inside each other.
constexpr float restingSpeedSquared = 0.0025f;
constexpr float nudgeSpeed = 0.05f;

// A contact answers only with a direction to push along and a finite depth;
// a zero normal would make the growing pushes of pushApart never end.
bool canAnswer(const glm::vec3& normal, float depth)
{
    const bool finite =
        std::isfinite(normal.x) && std::isfinite(normal.y) && std::isfinite(normal.z) && std::isfinite(depth);
    return finite && normal != glm::vec3(0.0f);
}

// The lighter side moves more; a side without physics counts as massless.
void sharesOf(const Entity& a, const Entity& b, float& shareOfA, float& shareOfB)
{
    const auto* physicsA = a.tryGet<cp::Physics>();
    const auto* physicsB = b.tryGet<cp::Physics>();
    const float massA = physicsA ? float(physicsA->getMass()) : 0.0f;
    const float massB = physicsB ? float(physicsB->getMass()) : 0.0f;
    if (massA == 0.0f && massB == 0.0f)
    {
        shareOfA = shareOfB = 0.5f;
        return;
    }
    shareOfA = massB / (massA + massB);
    shareOfB = massA / (massA + massB);
}

const Matrix& worldMatrixOf(const Entity& entity)
{
    return entity.get<cp::Position>().getCurrent().getTransform();
}

glm::vec3 worldCenterOfMass(const Entity& entity)
{
    return worldMatrixOf(entity).transformCoord(entity.get<cp::Physics>().getCenterOfMass());
}

// The normal turned to point from the contact toward a: by the centres of
// mass, or by a's touching block when both centres lie on one side.
glm::vec3 orientTowardA(const Entity& a, const Entity& b, const glm::vec3& point, const glm::vec3& normal,
                        const BlockPlanItem* blockOfA)
{
    float sideOfA = glm::dot(worldCenterOfMass(a) - point, normal);
    const float sideOfB = glm::dot(worldCenterOfMass(b) - point, normal);
    if (blockOfA && ((sideOfA < 0.0f && sideOfB < 0.0f) || (sideOfA > 0.0f && sideOfB > 0.0f)))
        sideOfA = glm::dot(worldMatrixOf(a).transformCoord(blockOfA->block.box.position) - point, normal);
    return sideOfA < 0.0f ? -normal : normal;
}

double kineticEnergyOf(const cp::Physics& body)
{
    return body.getRotationalEnergy() + body.getKineticEnergy();
}

glm::dvec3 angularVelocityOf(const cp::Velocity& motion)
{
    return glm::dvec3(motion.getRotationAxis()) * double(motion.getAngularSpeed());
}

void setAngularVelocity(cp::Velocity& motion, const glm::dvec3& angular)
{
    const auto speed = float(std::sqrt(glm::dot(angular, angular)));
    const glm::vec3 axis = speed == 0.0f ? glm::vec3(0.0f, 0.0f, 1.0f) : glm::vec3(angular) / speed;
    motion.setAngularVelocity(axis, speed);
}
// The sphere of the entity's cp::BoundingSphere, or null; it stays in one
// place while the component set is unchanged.
const Sphere* worldSphereOf(const Entity& entity)
{
    const auto* bounds = entity.tryGet<cp::BoundingSphere>();
    return bounds ? &bounds->getSphere() : nullptr;
}

// An entry of the collision pass's copy of the awake set.
struct AwakeEntity
{
    Entity* entity;
    const Sphere* sphere;
    // The entity's component revision when the sphere was looked up.
    uint64_t revision;
};
} // namespace sceneCollisionRules

void Scene::updateCollision(float timeStep)
{
    ScopedProfilerSection section(*profiler, "entity - entity collision");
    // A copy, in the set's order, as answers may wake entities or put them to
    // sleep. Each entity's world sphere is looked up with it, in one sweep
    // whose lookups overlap; the sphere itself is read when the entity's turn
    // comes, and looked up again should the entity's components have changed
    // in between.
    std::vector<sceneCollisionRules::AwakeEntity> awake;
    awake.reserve(awakeEntities.size());
    for (Entity* entity : awakeEntities)
        awake.push_back(sceneCollisionRules::AwakeEntity{entity, sceneCollisionRules::worldSphereOf(*entity),
                                                         entity->getRevision()});
    std::map<Entity*, EntitySet> paired;
    // One buffer serves every entity's octree query of the pass.
    std::vector<Entity*> candidates;
    for (const sceneCollisionRules::AwakeEntity& copied : awake)
    {
        Entity* a = copied.entity;
        const Sphere* sphere =
            a->getRevision() == copied.revision ? copied.sphere : sceneCollisionRules::worldSphereOf(*a);
        if (sphere && markedForDeletion.count(a) == 0)
        {
            candidates.clear();
            octree->query(*sphere, candidates);
            collideWithCandidates(a, candidates, paired, timeStep);
        }
    }
}

void Scene::collideWithCandidates(Entity* a, const std::vector<Entity*>& candidates,
                                  std::map<Entity*, EntitySet>& paired, float timeStep)
{
    for (Entity* b : candidates)
    {
        if (b == a || markedForDeletion.count(b) > 0 || !paired[a].insert(b).second)
            continue;
        paired[b].insert(a);
        collidePair(a, b, timeStep);
    }
}

void Scene::collidePair(Entity* a, Entity* b, float timeStep)
{
    auto& hullA = a->get<cp::Intersection>();
    auto& hullB = b->get<cp::Intersection>();
    glm::vec3 point(0.0f);
    glm::vec3 normal(0.0f);
    float depth = 0.0f;
    const BlockPlanItem* blockOfA = nullptr;
    const BlockPlanItem* blockOfB = nullptr;
    if (!hullA.intersectsDetailed(hullB, point, normal, depth, blockOfA, blockOfB))
        return;
    hullA.onCollision(hullB, point, normal, blockOfA, blockOfB);
    hullB.onCollision(hullA, point, normal, blockOfB, blockOfA);
    if (!sceneCollisionRules::canAnswer(normal, depth))
        return;
    auto* physicsA = a->tryGet<cp::Physics>();
    auto* physicsB = b->tryGet<cp::Physics>();
    if (!physicsA || !physicsB)
    {
        pushApart(a, b, normal, depth);
        return;
    }
    normal = sceneCollisionRules::orientTowardA(*a, *b, point, normal, blockOfA);
    onEntityCollision(a, b, point, normal, blockOfA, blockOfB);
    // Both go back to where the step began and take it again with the
    // velocities the answer left them.
    physicsA->moveFromPrevious(0.0f);
    physicsB->moveFromPrevious(0.0f);
    physicsA->update(timeStep);
    physicsB->update(timeStep);
    if (hullA.intersects(hullB))
        separateBodies(a, b, normal, depth);
}

void Scene::onEntityCollision(Entity*, Entity*, const glm::vec3&, const glm::vec3&, const BlockPlanItem*,
                              const BlockPlanItem*)
{
}

void Scene::pushApart(Entity* a, Entity* b, const glm::vec3& normal, float depth)
{
    if (!sceneCollisionRules::canAnswer(normal, depth))
        return;
    float shareOfA = 0.0f;
    float shareOfB = 0.0f;
    sceneCollisionRules::sharesOf(*a, *b, shareOfA, shareOfB);
    auto& placeA = a->get<cp::Position>();
    auto& placeB = b->get<cp::Position>();
    const auto& hullA = a->get<cp::Intersection>();
    const auto& hullB = b->get<cp::Intersection>();
    // Each push goes further than the one before, so a real contact ends soon.
    glm::vec3 push = normal * depth * 1.05f;
    const float growth = depth * 1.1f + 0.05f;
    for (int pushes = 0; pushes < maximumPushes; ++pushes)
    {
        placeA.jumpTo(glm::vec3(placeA.getCurrent().getTranslation()) + push * shareOfA);
        placeB.jumpTo(glm::vec3(placeB.getCurrent().getTranslation()) - push * shareOfB);
        push += normal * growth;
        if (!hullA.intersects(hullB))
            return;
    }
    std::cout << "pushApart: entities " << a->getIndex() << " and " << b->getIndex() << " still intersect, giving up"
              << std::endl;
}

void Scene::separateBodies(Entity* a, Entity* b, const glm::vec3& normal, float depth)
{
    float shareOfA = 0.0f;
    float shareOfB = 0.0f;
    sceneCollisionRules::sharesOf(*a, *b, shareOfA, shareOfB);
    a->get<cp::Position>().moveBy(normal * depth * shareOfA);
    b->get<cp::Position>().moveBy(-normal * depth * shareOfB);
    auto& motionA = a->get<cp::Velocity>();
    auto& motionB = b->get<cp::Velocity>();
    if (motionA.getSpeedSquared() < double(sceneCollisionRules::restingSpeedSquared))
        motionA.setVelocity(normal * sceneCollisionRules::nudgeSpeed * shareOfA);
    if (motionB.getSpeedSquared() < double(sceneCollisionRules::restingSpeedSquared))
        motionB.setVelocity(-normal * sceneCollisionRules::nudgeSpeed * shareOfB);
}

double Scene::resolveCollision(Entity* a, Entity* b, const glm::vec3& point, const glm::vec3& normal)
{
    using namespace sceneCollisionRules;
    const auto* physicsA = a->tryGet<cp::Physics>();
    const auto* physicsB = b->tryGet<cp::Physics>();
    if (!physicsA || !physicsB)
        return 0.0;
    auto& motionA = a->get<cp::Velocity>();
    auto& motionB = b->get<cp::Velocity>();
    const double before = kineticEnergyOf(*physicsA) + kineticEnergyOf(*physicsB);
    const glm::dvec3 contact(point);
    const glm::dvec3 n(normal);
    const glm::dvec3 armA = contact - glm::dvec3(worldCenterOfMass(*a));
    const glm::dvec3 armB = contact - glm::dvec3(worldCenterOfMass(*b));
    const glm::dvec3 spinA = angularVelocityOf(motionA);
    const glm::dvec3 spinB = angularVelocityOf(motionB);
    const glm::dvec3 relative =
        (motionA.getVelocity() + glm::cross(spinA, armA)) - (motionB.getVelocity() + glm::cross(spinB, armB));
    const double approach = glm::dot(relative, n);
    if (approach >= 0.0)
        return 0.0;
    const glm::dmat3& inverseInertiaA = physicsA->getInverseInertia();
    const glm::dmat3& inverseInertiaB = physicsB->getInverseInertia();
    const double divisor = glm::dot(n, n) * (physicsA->getInverseMass() + physicsB->getInverseMass()) +
                           glm::dot(n, glm::cross(inverseInertiaA * glm::cross(armA, n), armA)) +
                           glm::dot(n, glm::cross(inverseInertiaB * glm::cross(armB, n), armB));
    const double impulse = -(1.0 + restitution) * approach / divisor;
    const glm::dvec3 velocityA = motionA.getVelocity() + physicsA->getInverseMass() * impulse * n;
    const glm::dvec3 velocityB = motionB.getVelocity() - physicsB->getInverseMass() * impulse * n;
    setAngularVelocity(motionA, spinA + impulse * (inverseInertiaA * glm::cross(armA, n)));
    setAngularVelocity(motionB, spinB - impulse * (inverseInertiaB * glm::cross(armB, n)));
    motionA.setVelocity(velocityA);
    motionB.setVelocity(velocityB);
    return before - (kineticEnergyOf(*physicsA) + kineticEnergyOf(*physicsB));
}
