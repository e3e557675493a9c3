/*
 * Derives the drive's limits from the ship's plan and bonuses, and holds jumps back with two
 * timers. Plan and bonus callbacks both end in updateValues, which replaces reach, cooldownTime
 * and rechargeEnergy; update counts the timers down, and canJump tests the timers, the reach and
 * the heading. A successful jump goes on to startCooldown, and the full cooldown set there makes
 * getRequiredEnergy ask for energy until update has worked it off. The callbacks depend on
 * initialize having registered the drive.
 */
#include "HyperspaceEngine.h"

#include "Components/ComponentRegistrar.h"
#include "Components/Entity.h"
#include "Components/Position.h"
#include "Components/Replication.h"
#include "Components/SiblingLookup.h"
#include "Components/StatType.h"
#include "Persistence/DataTable.h"
#include "Persistence/ValueEncoding.h"
#include "Plans/BlockStatistics.h"
#include "Plans/PlanHelpers.h"
#include "Scene/Scene.h"
#include "Utilities/Coordinates.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <stdexcept>

namespace cp
{
namespace hyperspace_jump
{

// The ship must face the target sector within about 8 degrees.
constexpr float facingCosine = 0.99f;

} // namespace hyperspace_jump

HyperspaceEngine::HyperspaceEngine(Entity* owner) : EnergyConsumer(owner, componentType)
{
}

// The receiver bases are built fresh, not copied: the copy's address is in no receiver set until
// its own initialize runs.
HyperspaceEngine::HyperspaceEngine(const HyperspaceEngine& other)
    : EnergyConsumer(other), Plan::ChangeCallbackReceiver(), StatsBonuses::ChangeReceiver(),
      rechargeEnergy(other.rechargeEnergy), cooldown(other.cooldown), cooldownTime(other.cooldownTime),
      reach(other.reach), blockCooldown(other.blockCooldown)
{
}

void HyperspaceEngine::serialize(IOutDataStream& stream) const
{
    // The write order is the format, and deserialize must read in the same order. The limits are
    // left out because updateValues rebuilds them from the plan and bonuses.
    EnergyConsumer::serialize(stream);
    stream << cooldown;
    stream << blockCooldown;
}

void HyperspaceEngine::deserialize(IInDataStream& stream)
{
    EnergyConsumer::deserialize(stream);
    stream >> cooldown;
    stream >> blockCooldown;
}

void HyperspaceEngine::serializeUpdate(IOutDataStream& stream) const
{
    serialize(stream);
}

void HyperspaceEngine::deserializeUpdate(IInDataStream& stream)
{
    deserialize(stream);
}

void HyperspaceEngine::saveToTable(DataTable& table) const
{
    EnergyConsumer::saveToTable(table);
    table.set("cooldown", cooldown);
    table.set("blockCooldown", blockCooldown);
}

void HyperspaceEngine::loadFromTable(const DataTable& table)
{
    EnergyConsumer::loadFromTable(table);
    cooldown = table.get("cooldown", 0.0f);
    blockCooldown = table.get("blockCooldown", 0.0f);
}

void HyperspaceEngine::initialize()
{
    Entity* entity = getEntity();
    if (!entity)
        return;
    entity->get<Plan>().changeReceivers.insert(this);
    if (StatsBonuses* bonuses = entity->tryGet<StatsBonuses>())
        bonuses->receivers.insert(this);
}

void HyperspaceEngine::onSceneChanged(Scene*, Scene*)
{
    registerForUpdate();
}

BaseComponent* HyperspaceEngine::clone() const
{
    return new HyperspaceEngine(*this);
}

double HyperspaceEngine::getRequiredEnergy() const
{
    // At rest the division is skipped, which matters while cooldownTime still has its initial 0.
    // With mass 980 and no bonuses, 5.88e9 over 25 s asks for 235,200,000 per second.
    return cooldown <= 0.0f ? 0.0 : rechargeEnergy / cooldownTime;
}

void HyperspaceEngine::onBlockPlanChanged(Plan& plan)
{
    updateValues(plan, getEntity() ? getEntity()->tryGet<StatsBonuses>() : nullptr);
}

void HyperspaceEngine::onBonusesChanged(StatsBonuses& bonuses)
{
    updateValues(requireSibling<Plan>(*this), &bonuses);
}

void HyperspaceEngine::updateValues(const Plan& plan, const StatsBonuses* bonuses)
{
    const BlockStatistics& statistics = plan.getStatistics();
    // Starts from the base values on every call, so repeated calls do not stack the bonuses.
    reach = getBaseReach();
    cooldownTime = computeCooldownTime(statistics);
    rechargeEnergy = computeRechargeEnergy(statistics);
    if (!bonuses)
        return;
    reach = bonuses->getBoostedValue(StatType::HyperspaceReach, reach);
    cooldownTime = bonuses->getBoostedValue(StatType::HyperspaceCooldown, cooldownTime);
    rechargeEnergy = bonuses->getBoostedValue(StatType::HyperspaceRechargeEnergy, float(rechargeEnergy));
}

float HyperspaceEngine::computeCooldownTime(const BlockStatistics& statistics)
{
    // Mass 980 gives sqrt(98 + 2) + 15 = 25 seconds; the square root makes heavy ships wait only
    // moderately longer.
    return std::sqrt(float(0.1 * statistics.mass + 2.0)) + 15.0f;
}

double HyperspaceEngine::computeRechargeEnergy(const BlockStatistics& statistics)
{
    return 6000000.0 * statistics.mass;
}

void HyperspaceEngine::update(float timeStep)
{
    // An energy factor of 0.5 takes 0.05 off for a 0.1 s step, and a factor of 0 halts the
    // recharge. Stopping at 0 lets the tests against 0 see a finished timer.
    cooldown = std::max(cooldown - timeStep * getEnergyFactor(), 0.0f);
    blockCooldown = std::max(blockCooldown - timeStep, 0.0f);
}

int HyperspaceEngine::canJump(const Coordinates& target) const
{
    // The timers are tested before the scene is needed, so a blocked or cooling drive gets its
    // answer even outside a scene. A block hides a running cooldown.
    if (blockCooldown > 0.0f)
        return Blocked;
    if (cooldown > 0.0f)
        return CoolingDown;

    const Scene* scene = getScene();
    if (!scene)
        throw std::runtime_error("hyperspace engine is not in a scene");
    const Coordinates& here = scene->getSector();
    const float dx = float(target.x - here.x);
    const float dy = float(target.y - here.y);
    // With the base reach of 2.5, an offset of (2, 1) is 2.24 and passes, while (2, 2) is 2.83 and
    // fails.
    if (std::sqrt(dy * dy + dx * dx) > reach)
        return OutOfReach;

    const glm::vec3 direction = gut::getHorizontalDirection(here, target);
    const glm::vec3& look = requireSibling<Position>(*this).getCurrent().getLook();
    if (glm::dot(direction, look) < hyperspace_jump::facingCosine)
        return NotFacingTarget;
    return Possible;
}

int HyperspaceEngine::jump(const Coordinates& target)
{
    const int result = canJump(target);
    if (result == Possible)
        startCooldown(target);
    return result;
}

void HyperspaceEngine::setCooldown(float seconds)
{
    const float previous = cooldown;
    // The upper limit is applied last, so while cooldownTime is still 0 any request ends at 0.
    cooldown = std::min(std::max(seconds, 0.0f), cooldownTime);
    if (cooldown != previous)
        sendComponentUpdate(this, false);
}

void HyperspaceEngine::blockHyperspace(float seconds)
{
    // Replaces a running block instead of adding to it, so a smaller value shortens it and 0 lifts
    // it.
    blockCooldown = seconds;
}

void HyperspaceEngine::startCooldown(const Coordinates& target)
{
    // Does not ask canJump; a direct caller restarts the cooldown whatever the drive's state.
    cooldown = cooldownTime;
    sendHyperspaceJump(*this, target);
}

void HyperspaceEngine::setCooldownTime(float seconds)
{
    const float previous = cooldown;
    // Holds only until the next updateValues, which computes the time anew. A running cooldown of
    // 20 is cut to 15 by a new time of 15, while one of 10 stays.
    cooldownTime = seconds;
    if (cooldown < 0.0f)
        cooldown = seconds < 0.0f ? seconds : 0.0f;
    if (cooldown > seconds)
        cooldown = seconds;
    if (cooldown != previous)
        sendComponentUpdate(this, false);
}

} // namespace cp

const cp::ComponentRegistrar<cp::HyperspaceEngine> hyperspaceEngineInFactory(cp::ComponentType::HyperspaceEngine);
