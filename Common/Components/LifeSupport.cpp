/*
 * Turns missing energy into crew deaths, delayed by a stored reserve. The plan's change callback
 * sets the demand; a scheduled update that renews itself reads the energy factor and fills or
 * drains the reserve. Death checks run only when the drain takes the reserve below zero, and the
 * receivers are told of the kills.
 */
#include "LifeSupport.h"

#include "Components/ComponentRegistrar.h"
#include "Components/Crew.h"
#include "Components/Entity.h"
#include "Plans/BlockStatistics.h"

#include <algorithm>

namespace cp
{
namespace life_support_blocks
{

constexpr int hullType = 1;
constexpr int armorType = 2;
constexpr int crewQuartersType = 6;

} // namespace life_support_blocks

LifeSupport::LifeSupport(Entity* owner) : EnergyConsumer(owner, componentType)
{
}

// The receivers are not copied, and the copy hears of plan changes only once its own initialize
// has run.
LifeSupport::LifeSupport(const LifeSupport& other)
    : EnergyConsumer(other), Plan::ChangeCallbackReceiver(), requiredEnergy(other.requiredEnergy),
      reserve(other.reserve)
{
}

// A life support on an entity needs its plan; a free-standing one (no entity)
// has nothing to join.
void LifeSupport::initialize()
{
    if (getEntity())
        getEntity()->get<Plan>().changeReceivers.insert(this);
}

void LifeSupport::onSceneChanged(Scene*, Scene*)
{
    scheduleUpdate(checkInterval);
}

BaseComponent* LifeSupport::clone() const
{
    return new LifeSupport(*this);
}

void LifeSupport::onBlockPlanChanged(Plan& plan)
{
    const BlockStatistics& statistics = plan.getStatistics();
    requiredEnergy = statistics.getTypeValue(life_support_blocks::hullType) +
                     statistics.getTypeValue(life_support_blocks::armorType) +
                     statistics.getTypeValue(life_support_blocks::crewQuartersType);
}

void LifeSupport::update(float timeStep)
{
    // Rescheduling comes first because the fully powered path returns early; without it the
    // updates would end there.
    scheduleUpdate(checkInterval);
    if (getEnergyFactor() >= 1.0f)
    {
        reserve = std::min(reserve + 2.0 * timeStep, maximumReserve);
        return;
    }
    reserve -= timeStep;
    // Each pass pays for one interval, so a long step runs several checks: a reserve of 4 after a
    // step of 25 goes to -21, then -11, -1 and 9, three checks.
    while (reserve < 0.0)
    {
        reserve += checkInterval;
        checkForDeaths();
    }
}

void LifeSupport::checkForDeaths()
{
    Crew* crew = getEntity() ? getEntity()->tryGet<Crew>() : nullptr;
    if (!crew)
        return;
    const float ratio = float(crew->getSize()) / float(crew->getMaxSize());
    // Equality spares the crew: 50 of 100 at a factor of 0.5 live on, 51 do not. The negated test
    // also returns for the NaN of 0 / 0.
    if (!(ratio > getEnergyFactor()))
        return;
    // Truncation gives 2 for a maximum of 250 and 0 for 80, which the next test raises to 1.
    int count = int(crew->getMaxSize() * 0.01);
    if (count == 0)
        count = 1;
    crew->killMembers(uint32_t(count));
    notifyCrewDied(count);
}

void LifeSupport::notifyCrewDied(int count)
{
    for (CallbackReceiver* receiver : receivers)
        receiver->onCrewDied(*this, count);
}

} // namespace cp

const cp::ComponentRegistrar<cp::LifeSupport> lifeSupportInFactory(cp::ComponentType::LifeSupport);
