/*
 * Moves and turns an entity as a rigid body whose mass, centre of mass and inertia come from its
 * block plan. Each update advances the position from the velocity, then the rotation, and last
 * lets the timed forces change the velocities. Forces reach the velocities through applyForce,
 * either directly as one push or from the list of timed forces. New timed forces are also sent as
 * records, which deserializeUpdate appends to the receiving list. Sibling pointers are cached in
 * postInitialize, with a lookup as fallback for position and velocity.
 */
#include "Physics.h"

#include "Components/Asleep.h"
#include "Components/ComponentRegistrar.h"
#include "Components/Position.h"
#include "Components/Replication.h"
#include "Components/SiblingLookup.h"
#include "Components/Velocity.h"
#include "Persistence/DataStream.h"
#include "Persistence/ValueEncoding.h"
#include "Plans/PlanStatistics.h"
#include "Utilities/Transforms.h"

#include <algorithm>
#include <cstdint>
#include <glm/geometric.hpp>
#include <glm/matrix.hpp>

namespace cp
{

namespace
{

// Share of the linear velocity lost per second.
constexpr double physicsLinearDamping = 0.025;
// A craft slower than this after damping stops, so that it can fall asleep.
constexpr double physicsStopSpeed = 0.0001;
// Share of the angular speed lost per second.
constexpr float physicsAngularDamping = 0.2f;
// The least an angular speed loses in a step; a slower spin stops at once.
constexpr float physicsLeastAngularDecay = 0.0005f;

// The first byte of an update record tells whether a Force follows it.
constexpr uint8_t physicsNoForce = 0;
constexpr uint8_t physicsForceRecord = 1;

// Made once: a moving craft wakes its entity twice in every step.
const std::string physicsMoveReason = "linVel > 0";
const std::string physicsTurnReason = "move() Angle changed";
const std::string physicsImpulseReason = "impulse";
const std::string physicsForceReason = "force";

} // namespace

Physics::Physics(Entity* owner) : BaseComponent(owner, componentType)
{
}

void Physics::initialize()
{
    requireSibling<Plan>(*this).changeReceivers.insert(this);
}

void Physics::onSceneChanged(Scene*, Scene*)
{
    registerForAwakeUpdate();
}

void Physics::postInitialize()
{
    Entity* entity = getEntity();
    position = entity ? entity->tryGet<Position>() : nullptr;
    velocity = entity ? entity->tryGet<Velocity>() : nullptr;
    asleep = entity ? entity->tryGet<Asleep>() : nullptr;
}

// Forces come last and change only velocities, so a push made in this step first moves the craft
// in the next one.
void Physics::update(float timeStep)
{
    moveLinear(timeStep);
    turn(timeStep);
    applyTimedForces(timeStep);
}

void Physics::serializeUpdate(IOutDataStream& stream) const
{
    // The regular update carries no force; the list travels only as the single records of
    // sendForceRecord.
    stream << physicsNoForce;
}

void Physics::deserializeUpdate(IInDataStream& stream)
{
    uint8_t kind = 0;
    stream >> kind;
    // Any other kind ends the record here, with nothing more read.
    if (kind != physicsForceRecord)
        return;
    Force force;
    stream >> force;
    // Appended directly, because addForce would send the received force out again.
    forces.push_back(force);
}

BaseComponent* Physics::clone() const
{
    return new Physics(*this);
}

void Physics::onBlockPlanChanged(Plan& plan)
{
    const BlockStatistics& statistics = plan.getStatistics();
    // The centre must be set before the inertia, which is computed about it.
    centerOfMass = statistics.centerOfMass;
    inertia = computeInertiaTensor(plan.getItems(), centerOfMass);
    // glm inverts a 3x3 matrix as its adjugate over its determinant.
    inverseInertia = glm::inverse(inertia);
    mass = statistics.mass;
    // An empty plan has no mass; an infinite inverse would turn the first
    // push into non-finite velocities and positions.
    inverseMass = mass > 0.0 ? 1.0 / mass : 0.0;
    // Position has to turn about the same centre that applyForce takes as the pivot of its torque.
    requireSibling<Position>(*this).setCenterOfRotation(centerOfMass);
}

void Physics::onAllBlocksChanged(Plan&)
{
}

void Physics::onBlockChanged(Plan&, BlockPlanItem&)
{
}

// Changes the velocities at once, as if the force had acted for the given time: a force of 100 for
// 0.5 on a mass of 10 adds 5 to the speed along it. The position stays as it is.
void Physics::applyForce(const glm::dvec3& worldPoint, const glm::vec3& force, double time)
{
    Position& place = requirePosition();
    Velocity& motion = requireVelocity();
    const glm::dvec3 center(place.getCurrent().getTransform().transformCoord(centerOfMass));
    const glm::dvec3 push(force);

    const glm::dvec3 linear = motion.getVelocity() + push * time * inverseMass;

    // Axis times speed gives one vector, to which the torque's share can be added; the sum is
    // split into axis and speed again below.
    const glm::dvec3 spin = glm::dvec3(motion.getRotationAxis()) * double(motion.getAngularSpeed());
    // The lever arm runs from the centre of mass to the point, so a push straight through the
    // centre causes no spin.
    const glm::dvec3 torque = glm::cross(worldPoint - center, push);
    const glm::dvec3 newSpin = spin + time * (inverseInertia * torque);
    const double speed = glm::length(newSpin);
    // A spin of zero has no direction, and dividing by it would give a NaN axis; any unit axis
    // serves at speed 0.
    const glm::dvec3 axis = speed > 0.0 ? newSpin / speed : glm::dvec3(0.0, 0.0, 1.0);

    motion.setAngularVelocity(glm::vec3(axis), float(speed));
    motion.setVelocity(linear);
    // Sent once, after both velocities are stored, so that the update finds the pair complete.
    sendComponentUpdate(&motion, false);
    wake(physicsImpulseReason);
}

void Physics::addForce(const glm::vec3& localPoint, const glm::vec3& localDirection, float strength, float duration)
{
    // A force without strength or duration changes nothing, so it neither wakes the entity nor
    // costs a message.
    if (strength == 0.0f || duration == 0.0f)
        return;
    wake(physicsForceReason);
    forces.push_back(Force{localPoint, localDirection, strength, duration});
    // Sent right after the append, while the remaining time is still the full duration.
    sendForceRecord(forces.back());
}

void Physics::addWorldForce(const glm::vec3& worldPoint, const glm::vec3& worldDirection, float strength,
                            float duration)
{
    // Converted once, with the transform of this moment; from then on the force is held in local
    // terms and turns with the craft.
    const Matrix toLocal = requirePosition().getCurrent().getTransform().getInverse();
    addForce(toLocal.transformCoord(worldPoint), toLocal.transformNormal(worldDirection), strength, duration);
}

// Places the entity at time t after its previous position, without damping. Calls do not add up:
// at a speed of 10, t = 0.5 and then t = 0.8 end 8 from the start, not 13.
void Physics::moveFromPrevious(float t)
{
    Position& place = requirePosition();
    const Velocity& motion = requireVelocity();
    // A copy, so that writing the translation cannot change the start from which the rotation is
    // computed.
    const EntityPosition start = place.getPrevious();
    place.setTranslation(start.getTranslation() + motion.getVelocity() * double(t));
    if (motion.getAngularSpeed() > 0.0f)
        place.setRotation(rotate(start.toMatrix(), t * motion.getAngularSpeed(), motion.getRotationAxis()));
}

double Physics::getKineticEnergy() const
{
    const Velocity* motion = findVelocity();
    // An entity without a Velocity counts as resting instead of failing. A mass of 4 at speed 3
    // gives 18.
    return motion ? 0.5 * mass * motion->getSpeedSquared() : 0.0;
}

double Physics::getRotationalEnergy() const
{
    const Velocity* motion = findVelocity();
    if (motion == nullptr)
        return 0.0;
    const glm::dvec3 spin = glm::dvec3(motion->getRotationAxis()) * double(motion->getAngularSpeed());
    // Half of spin times inertia times spin, the rotational counterpart of half the mass times
    // speed squared.
    return 0.5 * glm::dot(spin, inertia * spin);
}

void Physics::sendForceRecord(const Force& force)
{
    DataStream record;
    // The byte and field order must match what deserializeUpdate reads.
    record << physicsForceRecord << force;
    sendComponentMessage(this, record, true);
}

void Physics::moveLinear(float timeStep)
{
    Velocity& motion = requireVelocity();
    const glm::dvec3 current = motion.getVelocity();
    const double speed = glm::length(current);
    // Written as a negation so that a NaN speed returns as well.
    if (!(speed > 0.0))
        return;
    Position& place = requirePosition();
    const double step = double(timeStep);
    // The step uses the velocity from before damping, unlike turn, which uses the damped speed.
    place.setTranslation(place.getCurrent().getTranslation() + current * step);

    // A step of 0.02 loses 0.0005 of the speed, 100 becoming 99.95. Such a proportional loss alone
    // would only creep towards zero, hence the stop below.
    const double loss = physicsLinearDamping * step;
    glm::dvec3 damped = current - current * loss;
    if (speed - loss * speed < physicsStopSpeed)
        damped = glm::dvec3(0.0);
    motion.setVelocity(damped);
    wake(physicsMoveReason);
}

void Physics::turn(float timeStep)
{
    Velocity& motion = requireVelocity();
    const float speed = motion.getAngularSpeed();
    if (!(speed > 0.0f))
        return;
    Position& place = requirePosition();
    // With a step of 0.02, speed 1 loses 0.004, speed 0.05 loses the least 0.0005 instead of
    // 0.0002, and speed 0.0003 loses all it has. The min and max keep the lower bound from
    // exceeding the upper, which std::clamp requires.
    const float decay = std::clamp(physicsAngularDamping * speed * timeStep, std::min(speed, physicsLeastAngularDecay),
                                   std::max(speed, physicsLeastAngularDecay));
    const float damped = std::max(speed - decay, 0.0f);
    motion.setAngularVelocity(motion.getRotationAxis(), damped);
    // The axis is in world terms, so the turn comes after the current rotation.
    place.setRotation(rotate(place.getCurrent().toMatrix(), damped * timeStep, motion.getRotationAxis()));
    wake(physicsTurnReason);
}

// A force acts for its whole duration, the last step only for what was left,
// and goes in the first step after it ran out; the order of the others does
// not matter, so the last one takes its place.
void Physics::applyTimedForces(float timeStep)
{
    size_t index = 0;
    while (index < forces.size())
    {
        Force& force = forces[index];
        if (!(force.remaining > 0.0f))
        {
            // The index stays put, since the force moved into this place has not been handled yet.
            // For the last element the assignment is to itself, and the pop ends the loop.
            force = forces.back();
            forces.pop_back();
            continue;
        }
        // With 0.05 left and steps of 0.02, the force acts for 0.02, 0.02 and 0.01; the negative
        // remainder then marks it for removal.
        const float acting = std::min(timeStep, force.remaining);
        force.remaining -= timeStep;
        const Matrix& transform = requirePosition().getCurrent().getTransform();
        // The direction goes in as the force and strength times seconds as the time; applyForce
        // multiplies the two, so the push is the same as with the strength in the force.
        applyForce(glm::dvec3(transform.transformCoord(force.point)), transform.transformNormal(force.direction),
                   double(force.strength * acting));
        ++index;
    }
}

void Physics::wake(const std::string& reason)
{
    // Uses only the pointer cached in postInitialize; without an Asleep there is nothing to wake.
    if (asleep != nullptr)
        asleep->wakeUp(reason);
}

Position& Physics::requirePosition() const
{
    // The lookup serves calls made before postInitialize has filled the cache.
    return position ? *position : requireSibling<Position>(*this);
}

Velocity& Physics::requireVelocity() const
{
    return velocity ? *velocity : requireSibling<Velocity>(*this);
}

// The lenient counterpart of requireVelocity, for the energy queries: a missing entity or
// component gives null.
Velocity* Physics::findVelocity() const
{
    if (velocity != nullptr)
        return velocity;
    return getEntity() ? getEntity()->tryGet<Velocity>() : nullptr;
}

IOutDataStream& operator<<(IOutDataStream& stream, const Physics::Force& force)
{
    return stream << force.point << force.direction << force.strength << force.remaining;
}

// Reads the fields in the order in which the writer above puts them; change both together.
IInDataStream& operator>>(IInDataStream& stream, Physics::Force& force)
{
    return stream >> force.point >> force.direction >> force.strength >> force.remaining;
}

} // namespace cp

const cp::ComponentRegistrar<cp::Physics> physicsInFactory(cp::ComponentType::Physics);
