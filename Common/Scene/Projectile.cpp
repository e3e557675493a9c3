/*
 * Flies a shot forward pass by pass and bends its course towards a target. Each update stores the
 * length of its move in step, and boundingSphere and segment read that value, so they describe the
 * stretch ahead of the position reached last. Steering comes after the move and therefore affects
 * that stretch and the next move.
 */
#include "Projectile.h"

#include "Components/BoundingBox.h"
#include "Components/Entity.h"
#include "Components/Plan.h"
#include "Components/Position.h"
#include "Plans/BlockPlan.h"
#include "Plans/Sphere.h"
#include "Scene/Scene.h"
#include "Utilities/Matrix.h"
#include "Utilities/Ray.h"
#include "Utilities/Transforms.h"

#include <glm/geometric.hpp>

namespace projectileAiming
{
uint32_t nextAimNumber()
{
    static uint32_t counter = 0;
    return counter++;
}

float turnAngle(float error, float timeStep)
{
    // Only the sign of the error counts: with a timeStep of 0.02 the result is 0.05, -0.05 or, for
    // no error, 0 radians.
    if (error > 0.0f)
        return timeStep * Projectile::turnRate;
    if (error < 0.0f)
        return -timeStep * Projectile::turnRate;
    return 0.0f;
}
} // namespace projectileAiming

Projectile::Projectile() : aimNumber(projectileAiming::nextAimNumber())
{
}

void Projectile::update(Scene& scene, float timeStep)
{
    step = velocity * timeStep;
    position += direction * step;
    time += timeStep;
    if (time >= maxTime)
        spent = true;
    if (target == 0)
        return;
    // A target that has left the scene is forgotten for good, so a later entity with the same
    // index is not chased.
    if (const Entity* aimedAt = scene.getEntity(target))
        steerTowardsTarget(*aimedAt, timeStep);
    else
        target = 0;
}

Sphere Projectile::boundingSphere() const
{
    return Sphere(position, step);
}

Ray Projectile::segment() const
{
    return Ray(position, direction * step);
}

void Projectile::steerTowardsTarget(const Entity& aimedAt, float timeStep)
{
    Matrix m = MatrixLookUp(direction, glm::vec3(0.0f, 1.0f, 0.0f));
    const glm::vec3 up = m.getUp();
    const glm::vec3 right = m.getRight();
    const glm::vec3 error = aimPoint(aimedAt) - position;
    const float yaw = projectileAiming::turnAngle(glm::dot(right, error), timeStep);
    const float pitch = -projectileAiming::turnAngle(glm::dot(up, error), timeStep);
    m = m * rotate(Matrix(), yaw, up) * rotate(Matrix(), pitch, right);
    direction = m.getLook();
}

glm::vec3 Projectile::aimPoint(const Entity& aimedAt) const
{
    const auto* place = aimedAt.tryGet<cp::Position>();
    const auto* plan = aimedAt.tryGet<cp::Plan>();
    if (plan && place && plan->getBlockPlan().size() > 0)
    {
        // The size check above keeps the modulo from dividing by zero. Aim number 7 in a plan of 5
        // items picks item 2; the pick can shift when the number of items changes.
        const auto& items = plan->getBlockPlan().getItems();
        const glm::vec3 local = items[aimNumber % items.size()].block.box.position;
        return place->getCurrent().getTransform().transformCoord(local);
    }
    // The box centre lies in the plan's frame, like the blocks.
    if (const auto* box = aimedAt.tryGet<cp::BoundingBox>())
        return place ? place->getCurrent().getTransform().transformCoord(box->position) : box->position;
    return place ? glm::vec3(place->getCurrent().getTranslation()) : glm::vec3(0.0f);
}
