/*
 * Computes a craft's velocity in every step and the energy it demands for that. Changes of plan,
 * crew or bonuses lead to updateStats, which works out the limits anew. The update first settles
 * the boost, then runBoost sets velocityLimit and returns the acceleration, and only then
 * stepVelocity uses both, so this order must stay. Engine and store depend on each other: the
 * engine reads the store's level to start or end a boost, and the store reads the boost's demand
 * through getRequiredEnergy.
 */
#include "Engine.h"

#include "Components/ComponentRegistrar.h"
#include "Components/ControlUnit.h"
#include "Components/EnergySystem.h"
#include "Components/Entity.h"
#include "Components/Position.h"
#include "Components/SiblingLookup.h"
#include "Components/StatType.h"
#include "Components/Thrusters.h"
#include "Components/Velocity.h"
#include "Plans/BlockStatistics.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>

namespace cp
{
namespace engine_motion
{

constexpr double boostFactor = 4.0;
// A boost cannot start with less than this share of the capacity stored.
constexpr float boostStartShare = 0.2f;
// After a boost the limit falls back by this factor per update.
constexpr double limitDecay = 0.995;

glm::dvec3 directionOf(const glm::dvec3& velocity, double speed)
{
    // The speed must be the length of the velocity. At rest a division would give NaN, which would
    // spread into the new velocity.
    return speed > 0.0 ? velocity / speed : glm::dvec3(0.0);
}

// Braking softens below half a speed unit, so a craft settles instead of
// overshooting into reverse.
double brakeSoftening(double speed)
{
    // Both branches give 1 at a speed of 0.5, so the brake does not jump there; a speed of 0.2
    // gives 0.4.
    if (speed >= 0.5)
        return 1.0;
    return std::max(0.0, std::min(1.0, 2.0 * speed));
}

} // namespace engine_motion

namespace motion = engine_motion;

Engine::Engine(Entity* owner) : EnergyConsumer(owner, componentType)
{
}

// The callback bases start fresh: the copy hears of no changes until its own initialize registers
// it.
Engine::Engine(const Engine& other)
    : EnergyConsumer(other), Plan::ChangeCallbackReceiver(), Crew::ChangedCallbackReceiver(),
      StatsBonuses::ChangeReceiver(), baseEnergy(other.baseEnergy), brakeThrusts(other.brakeThrusts),
      acceleration(other.acceleration), maxVelocity(other.maxVelocity), boosting(other.boosting),
      velocityLimit(other.velocityLimit), boostEnergy(other.boostEnergy)
{
}

void Engine::initialize()
{
    Entity* entity = getEntity();
    if (!entity)
        return;
    entity->get<Plan>().changeReceivers.insert(this);
    if (Crew* crew = entity->tryGet<Crew>())
        crew->receivers.insert(this);
    if (StatsBonuses* bonuses = entity->tryGet<StatsBonuses>())
        bonuses->receivers.insert(this);
}

void Engine::onSceneChanged(Scene*, Scene*)
{
    registerForUpdate();
}

BaseComponent* Engine::clone() const
{
    return new Engine(*this);
}

void Engine::onBlockPlanChanged(Plan& plan)
{
    // The base demand depends on the plan alone, so the crew and bonus callbacks leave it as it
    // is.
    baseEnergy = plan.getStatistics().getTypeValue(engineBlockType);
    updateStats();
}

void Engine::onCrewChanged(Crew&, int, int)
{
    updateStats();
}

void Engine::onCrewReplaced(Crew&)
{
    updateStats();
}

void Engine::onBonusesChanged(StatsBonuses&)
{
    updateStats();
}

void Engine::updateStats()
{
    const BlockStatistics& statistics = requireSibling<Plan>(*this).getStatistics();
    Entity* entity = getEntity();
    const Crew* crew = entity->tryGet<Crew>();
    const float crewFactor = crew ? crew->getEfficiency().first : 1.0f;
    maxVelocity = computeMaxVelocity(statistics, crewFactor);
    acceleration = computeAcceleration(statistics, crewFactor);

    // Without thrusters the brake stays 0, and stepVelocity then neither brakes nor turns the
    // motion toward the look axis.
    brakeThrusts = glm::dvec3(0.0);
    if (const Thrusters* thrusters = entity->tryGet<Thrusters>())
        brakeThrusts = glm::dvec3(thrusters->brakeThrusts);

    if (const StatsBonuses* bonuses = entity->tryGet<StatsBonuses>())
    {
        // The bonuses act on values that already contain the crew factor; the brake thrusts get
        // none here.
        maxVelocity = bonuses->getBoostedValue(StatType::MaxVelocity, float(maxVelocity));
        acceleration = bonuses->getBoostedValue(StatType::Acceleration, float(acceleration));
    }
}

void Engine::setBoosting(bool on)
{
    // The threshold counts only at the start. With a capacity of 100, a store of 15 refuses and
    // one of 25 starts a boost, which may then run on below 20. Once a boost has ended on a dry
    // store, a boost bit still held must pass this test again.
    if (on && !boosting)
    {
        const EnergySystem* store = getEntity() ? getEntity()->tryGet<EnergySystem>() : nullptr;
        if (store && store->getEnergy() < double(motion::boostStartShare) * store->getStorableEnergy())
            return;
        // Extra demand left from an earlier boost is kept when larger: with a base of 10 a boost
        // starts at 30, or at 45 if 45 is still left.
        boostEnergy = std::max(3.0 * baseEnergy, boostEnergy);
    }
    boosting = on;
}

bool Engine::storeRunsDry() const
{
    const EnergySystem* store = getEntity() ? getEntity()->tryGet<EnergySystem>() : nullptr;
    // The surplus counts as well, since consumeEnergy can still draw on it. The negated comparison
    // treats NaN as dry too.
    return store && !(store->getEnergy() + store->getSurplusEnergy() > 0.0);
}

double Engine::runBoost(float timeStep)
{
    // A boost draws on the store; without one there is nothing to draw on.
    if (boosting && !(getEntity() && getEntity()->tryGet<EnergySystem>()))
        boosting = false;

    if (boosting)
    {
        velocityLimit = motion::boostFactor * maxVelocity;
        boostEnergy += baseEnergy * timeStep;
        // The last update of a boost still runs with its values.
        if (storeRunsDry())
            boosting = false;
        // The energy factor does not enter here, while the return without a boost is scaled by it.
        return motion::boostFactor * acceleration;
    }

    // With a base of 10 and a step of 0.1 the extra demand falls from 45 to 44 and so on; on
    // reaching 30 it drops to 0 at once. Without an earlier boost the remainder is negative and
    // the value stays 0.
    const double remaining = boostEnergy - baseEnergy * timeStep;
    boostEnergy = remaining <= 3.0 * baseEnergy ? 0.0 : remaining;
    // The decay does not depend on the time step: from 4 x maxVelocity it takes 277 updates to get
    // back. A maxVelocity that has grown lifts the limit at once.
    velocityLimit = std::max(motion::limitDecay * velocityLimit, maxVelocity);
    return acceleration * getEnergyFactor();
}

void Engine::update(float timeStep)
{
    Velocity& velocity = requireSibling<Velocity>(*this);
    const ControlUnit& control = requireSibling<ControlUnit>(*this);
    const Position& position = requireSibling<Position>(*this);

    setBoosting((control.actions & ControlUnit::boost) != 0);
    const double accelerationNow = runBoost(timeStep);
    velocity.setVelocity(stepVelocity(velocity, control, position, accelerationNow, timeStep));
}

glm::dvec3 Engine::stepVelocity(const Velocity& velocity, const ControlUnit& control, const Position& position,
                                double accelerationNow, float timeStep) const
{
    glm::dvec3 v = velocity.getVelocity();
    const double speed = glm::length(v);
    const glm::dvec3 direction = motion::directionOf(v, speed);
    const glm::dvec3 look(position.getCurrent().getLook());
    const double target = control.controlValue * velocityLimit;
    const bool strafing = control.hasStrafeActions();
    // The brake strength against the current motion.
    const double brake = glm::length(brakeThrusts * direction);

    glm::dvec3 push(0.0);
    // Speed is a length and so not below 0, hence a negative target always reaches the second
    // branch and pushes backward. Strafe actions suspend the braking here and the turn toward the
    // look axis below.
    if (target > speed)
        push = look * accelerationNow;
    else if (target < 0.0)
        push = -look * brakeThrusts.z;
    else if (!strafing)
        push = -direction * brake * motion::brakeSoftening(speed);

    // Leaves a dead band of 0.1 %: at a target of 100 there is no push between 99.9 and 100.1. At
    // a target of 0 the band has no width, so braking goes on until the speed is 0.
    if (std::abs(speed - target) > 0.001 * target)
        v += push * double(timeStep);

    // Taken before the turn, because blending two directions shortens the vector; the last line
    // restores this length.
    const double newSpeed = std::min(velocityLimit, glm::length(v));
    if (target > 0.0 && !strafing)
    {
        // A brake of 4 and a step of 0.1 turn the motion 0.4 of the way. Above 1 the blend would
        // overshoot the look axis.
        const double pull = std::clamp(brake * timeStep, 0.0, 1.0);
        v += (look * newSpeed - v) * pull;
    }
    const double length = glm::length(v);
    return length > 0.0 ? v / length * newSpeed : glm::dvec3(0.0);
}

double computeAcceleration(const BlockStatistics& statistics, const float& crewFactor)
{
    // The added 1 gives a craft without thrust a small acceleration. A thrust of 3999, a crew
    // factor of 1 and a mass of 1 give sqrt(4000 / 1000) = 2. The mass must be above 0.
    return std::sqrt((1.0 + crewFactor * statistics.thrust) / (1000.0 * statistics.mass));
}

double computeMaxVelocity(const BlockStatistics& statistics, const float& crewFactor)
{
    // A thrust of 1e7 gives 15 x ln 2, about 10.4, and so 17.9 before the crew factor, which
    // scales the base of 7.5 as well.
    const double gain = 15.0 * std::log(1e-7 * statistics.thrust + 1.0);
    return (gain > 0.0 ? 7.5 + gain : 7.5) * crewFactor;
}

} // namespace cp

const cp::ComponentRegistrar<cp::Engine> engineInFactory(cp::ComponentType::Engine);
