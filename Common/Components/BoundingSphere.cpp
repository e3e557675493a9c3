/*
 * Keeps a sphere around the entity's blocks in world space. Plan changes, movements and turns all
 * lead to recompute, which takes the plan's sphere, maps it through the current transform and then
 * has the scene update the entity in its octree.
 */
#include "BoundingSphere.h"

#include "Components/ComponentRegistrar.h"
#include "Components/Entity.h"
#include "Plans/Sphere.h"
#include "Scene/Scene.h"

namespace cp
{

BoundingSphere::BoundingSphere(Entity* owner)
    : BaseComponent(owner, componentType), planSphere(std::make_unique<Sphere>()), sphere(std::make_unique<Sphere>())
{
}

// Copies the spheres' values into new objects, so original and clone never share one.
BoundingSphere::BoundingSphere(const BoundingSphere& other)
    : BaseComponent(other), Plan::ChangeCallbackReceiver(), Position::CallbackReceiver(),
      planSphere(std::make_unique<Sphere>(*other.planSphere)), sphere(std::make_unique<Sphere>(*other.sphere))
{
}

BoundingSphere::~BoundingSphere() = default;

void BoundingSphere::initialize()
{
    if (Plan* plan = getEntity()->tryGet<Plan>())
        plan->changeReceivers.insert(this);
    Position& position = getEntity()->get<Position>();
    position.translationReceivers.insert(this);
    position.orientationReceivers.insert(this);
}

BaseComponent* BoundingSphere::clone() const
{
    return new BoundingSphere(*this);
}

void BoundingSphere::onBlockPlanChanged(Plan&)
{
    recompute();
}

void BoundingSphere::onTranslationChanged(const Position&)
{
    recompute();
}

void BoundingSphere::onOrientationChanged(const Position&)
{
    // A turn can move the sphere too: a plan centre of (2, 0, 0) swings around the plan's origin.
    recompute();
}

float BoundingSphere::getRadius() const
{
    return sphere->radius;
}

void BoundingSphere::recompute()
{
    Entity* owner = getEntity();
    // Without a plan, planSphere keeps its earlier value.
    if (const Plan* plan = owner->tryGet<Plan>())
        *planSphere = plan->getBoundingSphere();
    const Matrix& placement = owner->get<Position>().getCurrent().getTransform();
    sphere->center = placement.transformCoord(planSphere->center);
    // Taken over unscaled, which fits a transform that only turns and moves.
    sphere->radius = planSphere->radius;
    if (Scene* scene = owner->getScene())
        scene->updateInOctree(owner);
}

} // namespace cp

const cp::ComponentRegistrar<cp::BoundingSphere> boundingSphereInFactory(cp::ComponentType::BoundingSphere);
