// The box that encloses every block of the entity's plan, in the plan's own
// frame (plan units): a copy of the bounding box that the BlockPlan keeps,
// shape type 0, its centre wherever the blocks put it. All zero until the
// plan first tells of a change; an entity without plan keeps the zero box.
//
// Connects in initialize to the plan, when the entity has one, as change
// receiver; every onBlockPlanChanged copies the box, nothing else happens.
// A clone starts with a zero box again: the entity's own plan fills it.
// No stored form (always rebuilt from the plan), no update.
//
// Threads: the scene's thread only; no lock.
#pragma once

#include "Components/Plan.h"
#include "Plans/Box.h"

namespace cp
{

class BoundingBox final : public Box, public BaseComponent, public Plan::ChangeCallbackReceiver
{
public:
    static constexpr ComponentType componentType = ComponentType::BoundingBox;

    explicit BoundingBox(Entity* owner = nullptr);

    void initialize() override;
    BaseComponent* clone() const override;

    void onBlockPlanChanged(Plan& plan) override;
};

} // namespace cp
