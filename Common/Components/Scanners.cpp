/*
 * Computes each reach when it is asked for, so there is nothing to refresh when bonuses change.
 */
#include "Scanners.h"

#include "Components/ComponentRegistrar.h"
#include "Components/Entity.h"
#include "Components/StatsBonuses.h"

namespace cp
{

Scanners::Scanners(Entity* owner) : BaseComponent(owner, componentType)
{
}

BaseComponent* Scanners::clone() const
{
    return new Scanners(*this);
}

float Scanners::boosted(float base) const
{
    // A component without an entity, such as a fresh one, also gets the plain base.
    const StatsBonuses* bonuses = getEntity() ? getEntity()->tryGet<StatsBonuses>() : nullptr;
    return bonuses ? bonuses->getBoostedValue(2, base) : base;
}

} // namespace cp

const cp::ComponentRegistrar<cp::Scanners> scannersInFactory(cp::ComponentType::Scanners);
