// A sphere around the entity's plan with its centre in world space, so that
// the scene's spatial lookup and coarse distance tests need no transform.
// The radius (plan units, never scaled) is the plan's bounding sphere's; the
// centre is the plan sphere's centre mapped by the entity's Position matrix.
//
// The plan-frame sphere is kept apart from the world sphere and mapped afresh
// on every recomputation, so repeated events never map a centre twice. An
// entity without plan has an all-zero plan sphere: its sphere sits at the
// entity's position with radius 0.
//
// Recomputes on every plan change and every translation or orientation
// event of the position, then asks the entity's scene, if any, to file the
// entity under the new sphere (Scene::updateInOctree). Connects in
// initialize to the plan (when there is one) and to both receiver sets of
// the position, which is required: without it initialize and every
// recomputation throw ComponentHolder::get's "Component Position not found".
// A clone copies the sphere. No stored form, no update.
//
// Threads: the scene's thread only; no lock.
#pragma once

#include "Components/Plan.h"
#include "Components/Position.h"

#include <memory>

class Sphere;

namespace cp
{

class BoundingSphere final : public BaseComponent,
                             public Plan::ChangeCallbackReceiver,
                             public Position::CallbackReceiver
{
public:
    static constexpr ComponentType componentType = ComponentType::BoundingSphere;

    explicit BoundingSphere(Entity* owner = nullptr);
    ~BoundingSphere() override;

    void initialize() override;
    BaseComponent* clone() const override;

    void onBlockPlanChanged(Plan& plan) override;
    void onTranslationChanged(const Position& position) override;
    void onOrientationChanged(const Position& position) override;

    // World-space centre, plan-unit radius.
    const Sphere& getSphere() const { return *sphere; }
    float getRadius() const;

    // Takes the plan sphere anew (when there is a plan), maps its centre into
    // the world and refiles the entity in its scene.
    void recompute();

private:
    BoundingSphere(const BoundingSphere& other);

    // In the plan's frame; all zero without plan.
    std::unique_ptr<Sphere> planSphere;
    // In world space.
    std::unique_ptr<Sphere> sphere;
};

} // namespace cp
