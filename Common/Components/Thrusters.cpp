/*
 * Turns steering commands into changes of the craft's angular and linear velocity. A plan change
 * derives the turn rates and brake thrusts from the block statistics, unless they are fixed.
 * update then reads the sibling components and lets dampRotation, turn and strafe act in that
 * order on the same Velocity. The energy factor weakens damping and turning, but not strafing.
 */
#include "Thrusters.h"

#include "Components/ComponentRegistrar.h"
#include "Components/ControlUnit.h"
#include "Components/Entity.h"
#include "Components/Position.h"
#include "Components/SiblingLookup.h"
#include "Components/Velocity.h"
#include "Persistence/DataTable.h"
#include "Persistence/ValueEncoding.h"
#include "Plans/BlockStatistics.h"

#include <algorithm>
#include <glm/geometric.hpp>

namespace cp
{
namespace thruster_rates
{

// Doubles the statistic within bounds: 0.3 gives 0.6, 1.5 gives 2 instead of 3, and 0 still gives
// 0.01, so a computed rate is never zero.
double rateOf(double statisticsValue)
{
    return std::clamp(2.0 * statisticsValue, 0.01, 2.0);
}

// Lowers one component of the angular velocity toward 0 by amount, at least
// by a ten-thousandth of it and never past 0.
float damped(float component, float amount)
{
    // From 0.5, an amount of 0.2 leaves 0.3 and one of 0.8 is cut to 0.5, which ends at exactly 0.
    // An amount of 0 still takes off 0.00005, so spin fades even without energy.
    if (component > 0.0f)
        return component - std::clamp(amount, 1e-4f * component, component);
    // Both bounds are positive here because the component is negative: -0.5 with an amount of 0.2
    // becomes -0.3.
    if (component < 0.0f)
        return component + std::clamp(amount, -1e-4f * component, -component);
    return component;
}

// The command of one turning pair: + with the first bit, - with the second,
// nothing with both or none; clamped to the axis's rate.
float turnCommand(int bits, int positiveBit, int negativeBit, float strength, float limit)
{
    float command = 0.0f;
    if ((bits & positiveBit) != 0)
        command += strength;
    if ((bits & negativeBit) != 0)
        command -= strength;
    // The limit must not be negative, since std::clamp needs its lower bound at or below the upper
    // one. A strength of 1.5 with a limit of 1 gives 1.
    return std::clamp(command, -limit, limit);
}

// True only when neither direction is held. With both held, the axis is not damped, and
// turnCommand gives 0, so the spin about it is left as it is.
bool released(int bits, int pair)
{
    return (bits & pair) == 0;
}

} // namespace thruster_rates

namespace rates = thruster_rates;

Thrusters::Thrusters(Entity* owner) : EnergyConsumer(owner, componentType)
{
}

// The copy keeps the rates but is not among any plan's receivers; its own initialize subscribes
// it.
Thrusters::Thrusters(const Thrusters& other)
    : EnergyConsumer(other), Plan::ChangeCallbackReceiver(), requiredEnergy(other.requiredEnergy), fixed(other.fixed),
      yaw(other.yaw), pitch(other.pitch), roll(other.roll), brakeThrusts(other.brakeThrusts)
{
}

void Thrusters::serialize(IOutDataStream& stream) const
{
    // The consumer part comes first, and deserialize must read the fields in this same order.
    EnergyConsumer::serialize(stream);
    stream << fixed;
    stream << yaw;
    stream << pitch;
    stream << roll;
    stream << brakeThrusts;
}

void Thrusters::deserialize(IInDataStream& stream)
{
    EnergyConsumer::deserialize(stream);
    stream >> fixed;
    stream >> yaw;
    stream >> pitch;
    stream >> roll;
    stream >> brakeThrusts;
}

void Thrusters::saveToTable(DataTable& table) const
{
    EnergyConsumer::saveToTable(table);
    table.set("fixed", fixed);
    table.set("yaw", yaw);
    table.set("pitch", pitch);
    table.set("roll", roll);
    table.set("thrust", brakeThrusts);
}

void Thrusters::loadFromTable(const DataTable& table)
{
    EnergyConsumer::loadFromTable(table);
    // Missing entries leave the thrusters unfixed with zero rates, which the next plan change
    // replaces with computed ones.
    fixed = table.get("fixed", false);
    yaw = table.get("yaw", 0.0);
    pitch = table.get("pitch", 0.0);
    roll = table.get("roll", 0.0);
    brakeThrusts = table.get("thrust", glm::vec3(0.0f));
}

void Thrusters::initialize()
{
    // The plan is required here: get throws on an entity that lacks one.
    if (getEntity())
        getEntity()->get<Plan>().changeReceivers.insert(this);
}

void Thrusters::onSceneChanged(Scene*, Scene*)
{
    registerForAwakeUpdate();
}

BaseComponent* Thrusters::clone() const
{
    return new Thrusters(*this);
}

void Thrusters::onBlockPlanChanged(Plan& plan)
{
    const BlockStatistics& statistics = plan.getStatistics();
    requiredEnergy = statistics.getTypeValue(thrusterBlockType);
    // Fixed rates survive a change of blocks, while the required energy set above still follows
    // the plan.
    if (fixed)
        return;
    yaw = calculateYaw(statistics);
    pitch = calculatePitch(statistics);
    roll = calculateRoll(statistics);
    brakeThrusts = calculateBrakeThrusts(statistics);
}

void Thrusters::update(float timeStep)
{
    const ControlUnit& control = requireSibling<ControlUnit>(*this);
    const Position& position = requireSibling<Position>(*this);
    // The entity needs no check: without one, the lookups above have already thrown. A missing
    // velocity, unlike those two siblings, just ends the step.
    Velocity* velocity = getEntity()->tryGet<Velocity>();
    if (!velocity)
        return;

    const float energyFactor = getEnergyFactor();
    const EntityPosition& current = position.getCurrent();
    dampRotation(*velocity, current, control.actions, energyFactor, timeStep);
    turn(*velocity, current, control.actions, control.getRotationFactors(), energyFactor, timeStep);
    strafe(*velocity, current, control.actions, timeStep);
}

void Thrusters::dampRotation(Velocity& velocity, const EntityPosition& current, int bits, float energyFactor,
                             float timeStep) const
{
    // Written as a negation so that a speed that is not a number also returns here.
    if (!(velocity.getAngularSpeed() > 0.0f))
        return;

    glm::vec3 spin = velocity.getAngularVelocity();
    // Damping works at twice the turn rate: pitch 1, energy factor 0.5 and a step of 0.1 take 2 x
    // 1 x 0.5 x 0.1 = 0.1 off the spin.
    if (rates::released(bits, ControlUnit::pitchUp | ControlUnit::pitchDown))
        spin.x = rates::damped(spin.x, float(2.0 * pitch * energyFactor) * timeStep);
    if (rates::released(bits, ControlUnit::yawRight | ControlUnit::yawLeft))
        spin.y = rates::damped(spin.y, float(2.0 * yaw * energyFactor) * timeStep);
    if (rates::released(bits, ControlUnit::rollNegative | ControlUnit::rollPositive))
        spin.z = rates::damped(spin.z, float(2.0 * roll * energyFactor) * timeStep);

    const float speed = glm::length(spin);
    // Damping can reach exactly 0 on all axes, and dividing by that length below would give no
    // valid direction.
    if (speed == 0.0f)
    {
        velocity.setAngularVelocity(glm::vec3(0.0f), 0.0f);
        return;
    }
    // The damped spin is split into direction and speed, and only the direction goes through the
    // craft's transform.
    velocity.setAngularVelocity(current.getTransform().transformNormal(spin / speed), speed);
}

void Thrusters::turn(Velocity& velocity, const EntityPosition& current, int bits, const glm::vec3& factors,
                     float energyFactor, float timeStep) const
{
    const float yawStrength = float(yaw * energyFactor);
    const float pitchStrength = float(pitch * energyFactor);
    const float rollStrength = float(roll * energyFactor);
    const float scale = 3.0f * timeStep;
    // The factors hold yaw in x and pitch in y, the reverse of the spin in dampRotation. Factors
    // beyond 1 gain nothing, as the command is clamped to the strength: a yaw strength of 0.6 and
    // a step of 0.1 give at most 3 x 0.1 x 0.6 = 0.18.
    const float yawAmount = scale * rates::turnCommand(bits, ControlUnit::yawRight, ControlUnit::yawLeft,
                                                       factors.x * yawStrength, yawStrength);
    // Pitching the look axis up is a negative rotation about the right axis.
    const float pitchAmount = scale * rates::turnCommand(bits, ControlUnit::pitchDown, ControlUnit::pitchUp,
                                                         factors.y * pitchStrength, pitchStrength);
    const float rollAmount = scale * rates::turnCommand(bits, ControlUnit::rollPositive, ControlUnit::rollNegative,
                                                        factors.z * rollStrength, rollStrength);
    if (yawAmount == 0.0f && pitchAmount == 0.0f && rollAmount == 0.0f)
        return;

    velocity.addRotation(current.getUp(), yawAmount);
    velocity.addRotation(current.getRight(), pitchAmount);
    velocity.addRotation(current.getLook(), rollAmount);
}

void Thrusters::strafe(Velocity& velocity, const EntityPosition& current, int bits, float timeStep) const
{
    if ((bits & ControlUnit::strafeActions) == 0)
        return;
    // Only the x and y thrusts are used, since strafing has no forward direction.
    const glm::vec3 sideways = current.getRight() * timeStep * brakeThrusts.x;
    const glm::vec3 upwards = current.getUp() * timeStep * brakeThrusts.y;
    glm::vec3 push(0.0f);
    if ((bits & ControlUnit::strafeRight) != 0)
        push += sideways;
    if ((bits & ControlUnit::strafeLeft) != 0)
        push -= sideways;
    if ((bits & ControlUnit::strafeUp) != 0)
        push += upwards;
    if ((bits & ControlUnit::strafeDown) != 0)
        push -= upwards;
    // Opposite commands cancel to exactly 0, and the velocity is then not touched.
    if (push != glm::vec3(0.0f))
        velocity.addVelocity(push);
}

double calculateYaw(const BlockStatistics& statistics)
{
    return rates::rateOf(statistics.yaw);
}

double calculatePitch(const BlockStatistics& statistics)
{
    return rates::rateOf(statistics.pitch);
}

double calculateRoll(const BlockStatistics& statistics)
{
    return rates::rateOf(statistics.roll);
}

glm::vec3 calculateBrakeThrusts(const BlockStatistics& statistics)
{
    // The added 1 keeps the divisor above zero for a plan without mass. With mass 4 the share is
    // 0.2, so a thrust of 10 becomes 2.
    const float share = 1.0f / float(1.0 + statistics.mass);
    return {statistics.thrustX * share, statistics.thrustY * share, statistics.thrustZ * share};
}

} // namespace cp

const cp::ComponentRegistrar<cp::Thrusters> thrustersInFactory(cp::ComponentType::Thrusters);
