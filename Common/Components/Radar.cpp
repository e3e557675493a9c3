/*
 * Registers with the entity's bonuses in initialize and recomputes both reaches each time they
 * report, so readers get stored values.
 */
#include "Radar.h"

#include "Components/ComponentRegistrar.h"
#include "Components/Entity.h"

namespace cp
{

Radar::Radar(Entity* owner) : BaseComponent(owner, componentType)
{
}

// The clone keeps the last computed reaches but is registered with no bonuses; they stay as they
// are until its own initialize has run and bonuses report.
Radar::Radar(const Radar& other)
    : BaseComponent(other), StatsBonuses::ChangeReceiver(), baseReach(other.baseReach), reach(other.reach),
      secondaryReach(other.secondaryReach)
{
}

void Radar::initialize()
{
    if (!getEntity())
        return;
    if (StatsBonuses* bonuses = getEntity()->tryGet<StatsBonuses>())
        bonuses->receivers.insert(this);
}

BaseComponent* Radar::clone() const
{
    return new Radar(*this);
}

void Radar::onBonusesChanged(StatsBonuses& bonuses)
{
    secondaryReach = bonuses.getBoostedValue(1, 0.0f);
    reach = bonuses.getBoostedValue(0, baseReach);
}

} // namespace cp

const cp::ComponentRegistrar<cp::Radar> radarInFactory(cp::ComponentType::Radar);
