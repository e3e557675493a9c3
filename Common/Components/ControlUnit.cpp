/*
 * Holds a craft's steering commands, derives them from a point to reach, and replicates them. Most
 * setters compare with the present value and mark the unit as changed; update sends a marked unit
 * together with its position and velocity, then wakes a sleeping entity that has commands. flyTo
 * turns the nose towards the point and commands speed once it is nearly ahead, while strafeTo
 * pushes along the craft's axes without turning. Both only add action bits, so bits of an earlier
 * call stay until a caller removes them.
 */
#include "ControlUnit.h"

#include "Components/Asleep.h"
#include "Components/BoundingSphere.h"
#include "Components/ComponentRegistrar.h"
#include "Components/Engine.h"
#include "Components/Position.h"
#include "Components/Replication.h"
#include "Components/SiblingLookup.h"
#include "Components/Thrusters.h"
#include "Components/Velocity.h"
#include "Persistence/ValueEncoding.h"
#include "Scene/Scene.h"
#include "Utilities/Clock.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <glm/geometric.hpp>

namespace cp
{
namespace control_unit_steering
{

// Above this cosine a point counts as ahead: the autopilot commands speed.
constexpr float aheadCosine = 0.95f;
// Above this cosine the craft counts as aligned: no more turning.
constexpr float alignedCosine = 0.9998f;

// A zero vector stays zero instead of becoming NaN. flyTo to the craft's own position thus sees
// ahead as 0 and commands neither speed nor a turn.
glm::vec3 normalizedOrZero(const glm::vec3& value)
{
    const float length = glm::length(value);
    return length > 0.0f ? value / length : glm::vec3(0.0f);
}

// Rounding can push a dot product of unit vectors just past 1, where acos
// would answer NaN.
float clampedAcos(float cosine)
{
    return std::acos(std::clamp(cosine, -1.0f, 1.0f));
}

glm::vec3 toLocalPoint(const Position& position, const glm::vec3& point)
{
    return position.getCurrent().getTransform().getInverse().transformCoord(point);
}

} // namespace control_unit_steering

namespace steering = control_unit_steering;

ControlUnit::ControlUnit(Entity* owner) : BaseComponent(owner, componentType)
{
}

void ControlUnit::onSceneChanged(Scene*, Scene*)
{
    registerForUpdate();
}

void ControlUnit::update(float)
{
    replicateChanges();
    wakeForCommands();
}

void ControlUnit::replicateChanges()
{
    if (!changed)
        return;
    sendComponentUpdate(this, false);
    sendComponentUpdate(&requireSibling<Position>(*this), false);
    if (Velocity* velocity = getEntity()->tryGet<Velocity>())
        sendComponentUpdate(velocity, false);
    // Cleared after the sends, so if one of them throws, the mark stays for the next update.
    changed = false;
}

// Runs on every update and not only after a change, so a command that is held keeps waking the
// entity. A negative control value, as strafeTo sets for backward, counts too.
void ControlUnit::wakeForCommands()
{
    Asleep* asleep = getEntity() ? getEntity()->tryGet<Asleep>() : nullptr;
    if (!asleep)
        return;
    if (hasMovementActions())
        asleep->wakeUp("ControlUnit::update, controlActions");
    if (controlValue != 0.0f)
        asleep->wakeUp("ControlUnit::update, velocity");
}

// Field order and integer widths are the stream format; deserializeUpdate must read the same
// sequence, so change both together.
void ControlUnit::serializeUpdate(IOutDataStream& stream) const
{
    stream << target;
    stream << desiredVelocity;
    stream << rotationFactors;
    stream << int32_t(actions);
    stream << controlValue;
    stream << int32_t(selectedObject);
    stream << uint16_t(weaponGroups);
}

void ControlUnit::deserializeUpdate(IInDataStream& stream)
{
    // Everything is read into locals first, so a stream that throws halfway leaves the unit as it
    // was.
    glm::vec3 readTarget;
    glm::vec3 readDesiredVelocity;
    glm::vec3 readRotationFactors;
    int32_t readActions = 0;
    float readControlValue = 0.0f;
    int32_t readSelectedObject = 0;
    uint16_t readWeaponGroups = 0;
    stream >> readTarget;
    stream >> readDesiredVelocity;
    stream >> readRotationFactors;
    stream >> readActions;
    stream >> readControlValue;
    stream >> readSelectedObject;
    stream >> readWeaponGroups;

    // Assigned directly and not through the setters: received values do not mark the unit, so they
    // are not sent out again.
    target = readTarget;
    desiredVelocity = readDesiredVelocity;
    rotationFactors = readRotationFactors;
    actions = readActions;
    controlValue = readControlValue;
    selectedObject = readSelectedObject;
    weaponGroups = readWeaponGroups & allWeaponGroups;
}

BaseComponent* ControlUnit::clone() const
{
    return new ControlUnit(*this);
}

float ControlUnit::steeringFactor(float cosine)
{
    const float angle = steering::clampedAcos(cosine);
    return angle < 0.25f ? 2.0f * angle : 0.5f;
}

// Adding, removing and setting bits all end here, so adding a bit that is already set causes no
// update.
void ControlUnit::setActionWord(int bits)
{
    if (bits != actions)
        changed = true;
    actions = bits;
}

void ControlUnit::addActions(int bits)
{
    setActionWord(actions | bits);
}

void ControlUnit::removeActions(int bits)
{
    setActionWord(actions & ~bits);
}

void ControlUnit::setActions(int bits)
{
    setActionWord(bits);
}

// Unlike setActions(0), this does not mark the unit, so clearing alone sends nothing.
void ControlUnit::clearActions()
{
    actions = 0;
}

void ControlUnit::setControlValue(float value)
{
    // Only an ordered difference counts, so a NaN never marks the unit.
    if (value < controlValue || value > controlValue)
        changed = true;
    controlValue = value;
}

void ControlUnit::setDesiredVelocity(const glm::vec3& value)
{
    if (value == desiredVelocity)
        return;
    desiredVelocity = value;
    changed = true;
}

void ControlUnit::setRotationFactors(const glm::vec3& value)
{
    if (value == rotationFactors)
        return;
    rotationFactors = value;
    changed = true;
}

void ControlUnit::setSelectedObject(int index)
{
    if (index != selectedObject)
        changed = true;
    selectedObject = index;
}

void ControlUnit::setAimedPosition(const glm::vec3& point)
{
    // The aim point is the vector the turrets follow, not the fly-to target.
    setDesiredVelocity(point);
}

Entity* ControlUnit::getSelectedObject() const
{
    const Scene* scene = getScene();
    return scene ? scene->getEntity(selectedObject) : nullptr;
}

// The result is a share of full speed. Without an engine it grows from 0.1 to 1 over twenty radii:
// radius 5 and distance 50 give 0.1 + 0.9 * 0.5 = 0.55. An engine replaces that value.
float ControlUnit::approachSpeed(const glm::vec3& offset) const
{
    const float distance = glm::length(offset);
    const float reach = 20.0f * requireSibling<BoundingSphere>(*this).getRadius();
    float speed = reach == 0.0f ? 0.1f : 0.1f + 0.9f * std::clamp(distance / reach, 0.0f, 1.0f);
    if (const Engine* engine = getEntity() ? getEntity()->tryGet<Engine>() : nullptr)
    {
        // Slow down in time to stop at the point with the brake thrust.
        const float brake = float(engine->getBrakeThrust());
        const float maximum = float(engine->maxVelocity);
        // The product equals sqrt(brake * distance). Brake 10, distance 40 and maximum 50 give 10
        // * 2 / 50 = 0.4; from distance 250 on it is full speed. Without brake thrust the division
        // is avoided and the answer is 1.
        speed = brake == 0.0f ? 1.0f : std::min(1.0f, brake * std::sqrt(distance / brake) / maximum);
    }
    return speed;
}

void ControlUnit::flyTo(const glm::vec3& point)
{
    target = point;
    const Position& position = requireSibling<Position>(*this);
    const glm::vec3 offset = steering::toLocalPoint(position, point);
    const glm::vec3 direction = steering::normalizedOrZero(offset);
    // The craft looks along its local z axis, so the z part of the unit direction is the cosine of
    // the angle to the point.
    const float ahead = direction.z;

    // 0.95 is about 18 degrees; further off, the craft only turns. The turn ends within about 1
    // degree, and the negated comparison below also leaves on NaN.
    setControlValue(ahead > steering::aheadCosine ? approachSpeed(offset) : 0.0f);
    if (!(ahead < steering::alignedCosine))
        return;

    const glm::vec3 look(0.0f, 0.0f, 1.0f);
    const bool turnYaw = keepTurning({0.0f, 1.0f, 0.0f}, look, direction);
    const bool turnPitch = keepTurning({1.0f, 0.0f, 0.0f}, look, direction);
    if (turnYaw && direction.x > 0.0f)
        addActions(yawRight);
    if (turnYaw && direction.x < 0.0f)
        addActions(yawLeft);
    if (turnPitch && direction.y > 0.0f)
        addActions(pitchUp);
    if (turnPitch && direction.y < 0.0f)
        addActions(pitchDown);
    setRotationFactors(glm::vec3(1.0f));
}

// Decides for one local axis, given as mask, whether to go on turning or let the spin run out.
// Without thrusters it cannot estimate the stopping time and answers true.
bool ControlUnit::keepTurning(const glm::vec3& mask, const glm::vec3& look, const glm::vec3& direction)
{
    const Thrusters* thrusters = getEntity() ? getEntity()->tryGet<Thrusters>() : nullptr;
    if (!thrusters)
        return true;

    // Drops the part along the turning axis. For yaw, direction (0.6, 0, 0.8) against look (0, 0,
    // 1) gives acos(0.8), about 0.64. When nothing is left, as for yaw with a point straight
    // above, a quarter turn is assumed.
    const glm::vec3 plane = glm::vec3(1.0f) - mask;
    const glm::vec3 projectedDirection = direction * plane;
    const glm::vec3 projectedLook = look * plane;
    float angle = float(M_PI / 2.0);
    if (glm::length(projectedDirection) > 0.0f && glm::length(projectedLook) > 0.0f)
        angle = steering::clampedAcos(glm::dot(glm::normalize(projectedDirection), glm::normalize(projectedLook)));

    // The yaw rate stands for every axis.
    const float deceleration = float(2.0 * thrusters->yaw * thrusters->getEnergyFactor());
    const Velocity& velocity = requireSibling<Velocity>(*this);
    const Position& position = requireSibling<Position>(*this);
    // The spin is brought into the craft's frame because the masks are local axes.
    const glm::vec3 spin = position.getCurrent().getTransform().getInverse().transformNormal(
        velocity.getRotationAxis() * velocity.getAngularSpeed());
    // Angle 0.6 and deceleration 1: at speed 0.5, reaching takes 1.2 and stopping 0.5, so it turns
    // on; at speed 1 it is 0.6 against 1, so it lets go.
    const float speed = std::abs(glm::dot(spin, mask));
    // Keep turning while reaching the direction takes no less than stopping.
    return angle / speed >= speed / deceleration;
}

void ControlUnit::strafeTo(const glm::vec3& point)
{
    strafeTo(point, getCurrentTime());
}

void ControlUnit::strafeTo(const glm::vec3& point, double timeOfDay)
{
    target = point;
    Entity* entity = getEntity();
    const Thrusters* thrusters = entity ? entity->tryGet<Thrusters>() : nullptr;
    const Engine* engine = entity ? entity->tryGet<Engine>() : nullptr;
    if (!thrusters || !engine)
        return;

    const glm::vec3 offset = steering::toLocalPoint(requireSibling<Position>(*this), point);
    // Dividing by the thrust gives a weak axis the larger share. Offset (10, 0, 10) with thrusts
    // (5, 5, 10) becomes (2, 0, 1), normalised to about (0.89, 0, 0.45).
    const glm::vec3 push = steering::normalizedOrZero(offset / thrusters->brakeThrusts);
    // Sweeps [0, 1) three times a second, so each bit is held for a share
    // of the time that follows the push along its axis.
    const double scaled = 3.0 * timeOfDay;
    // The fraction is taken in double, before a large time loses digits as a float. Time 10.5
    // gives 31.5 and a threshold of 0.5, where a push of 0.89 acts and one of 0.45 waits.
    const float threshold = float(scaled - std::floor(scaled));

    if (std::abs(push.x) > threshold)
        addActions(push.x < 0.0f ? strafeLeft : strafeRight);
    if (std::abs(push.y) > threshold)
        addActions(push.y < 0.0f ? strafeDown : strafeUp);
    if (std::abs(push.z) > threshold)
    {
        // Forward and backward use the signed control value instead of action bits. Below the
        // threshold the earlier value stays.
        const float speed = float(thrusters->brakeThrusts.z / engine->maxVelocity);
        setControlValue(push.z < 0.0f ? -speed : speed);
    }
}

// The target moves to the craft's present position; the velocity itself is not touched here.
void ControlUnit::stop()
{
    actions = 0;
    controlValue = 0.0f;
    target = glm::vec3(requireSibling<Position>(*this).getCurrent().getTranslation());
}

} // namespace cp

// Runs during static initialisation. The factory uses this maker only when the client hook gives
// no control unit of its own.
const cp::ComponentRegistrar<cp::ControlUnit> controlUnitInFactory(cp::ComponentType::ControlUnit);
