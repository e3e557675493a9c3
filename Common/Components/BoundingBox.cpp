/*
 * Mirrors the plan's bounding box into this component's own Box base at each plan change.
 */
#include "BoundingBox.h"

#include "Components/ComponentRegistrar.h"
#include "Components/Entity.h"

namespace cp
{

BoundingBox::BoundingBox(Entity* owner) : BaseComponent(owner, componentType)
{
}

void BoundingBox::initialize()
{
    if (Plan* plan = getEntity()->tryGet<Plan>())
        plan->changeReceivers.insert(this);
}

BaseComponent* BoundingBox::clone() const
{
    return new BoundingBox(getEntity());
}

void BoundingBox::onBlockPlanChanged(Plan& plan)
{
    // The cast assigns the Box part alone; owner, type and registrations stay as they are.
    static_cast<Box&>(*this) = plan.getBoundingBox();
}

} // namespace cp

const cp::ComponentRegistrar<cp::BoundingBox> boundingBoxInFactory(cp::ComponentType::BoundingBox);
