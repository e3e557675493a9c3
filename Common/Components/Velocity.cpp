/*
 * Stores linear and angular velocity, and converts them to and from the stream and table forms.
 * Angular velocity is held as an axis and a separate speed, so addRotation has to join the two
 * into one vector before adding and split them again afterwards. Only getAngularVelocity needs
 * another component, the sibling position.
 */
#include "Velocity.h"

#include "Components/ComponentRegistrar.h"
#include "Components/Entity.h"
#include "Components/Position.h"
#include "Components/SiblingLookup.h"
#include "Persistence/DataTable.h"
#include "Persistence/ValueEncoding.h"

#include <glm/geometric.hpp>

namespace cp
{

namespace
{

const glm::vec3 defaultAxis(0.0f, 0.0f, 1.0f);

} // namespace

Velocity::Velocity(Entity* owner) : BaseComponent(owner, componentType)
{
}

void Velocity::serialize(IOutDataStream& stream) const
{
    stream << velocity;
    stream << rotationAxis;
    stream << angularSpeed;
}

void Velocity::deserialize(IInDataStream& stream)
{
    // All values are read into locals first, so a read that throws leaves the members unchanged.
    // The order must match serialize, as the stream carries no names.
    glm::dvec3 readVelocity;
    glm::vec3 readAxis;
    float readSpeed = 0.0f;
    stream >> readVelocity;
    stream >> readAxis;
    stream >> readSpeed;

    velocity = readVelocity;
    rotationAxis = readAxis;
    angularSpeed = readSpeed;
}

void Velocity::serializeUpdate(IOutDataStream& stream) const
{
    serialize(stream);
}

void Velocity::deserializeUpdate(IInDataStream& stream)
{
    deserialize(stream);
}

void Velocity::saveToTable(DataTable& table) const
{
    table.set("linear_velocity", velocity);
    table.set("axis", rotationAxis);
    table.set("angle", angularSpeed);
}

void Velocity::loadFromTable(const DataTable& table)
{
    const auto readVelocity = table.get("linear_velocity", glm::dvec3(0.0));
    // A missing axis loads as (0,0,1), whereas a newly built component holds a zero axis.
    const auto readAxis = table.get("axis", defaultAxis);
    const auto readSpeed = table.get("angle", 0.0f);

    velocity = readVelocity;
    rotationAxis = readAxis;
    angularSpeed = readSpeed;
}

BaseComponent* Velocity::clone() const
{
    return new Velocity(*this);
}

void Velocity::addVelocity(const glm::vec3& change)
{
    velocity += glm::dvec3(change);
}

void Velocity::addVelocity(const glm::dvec3& change)
{
    velocity += change;
}

void Velocity::setVelocity(const glm::vec3& value)
{
    velocity = glm::dvec3(value);
}

void Velocity::setVelocity(const glm::dvec3& value)
{
    velocity = value;
}

void Velocity::setAngularVelocity(const glm::vec3& axis, float speed)
{
    rotationAxis = axis == glm::vec3(0.0f) ? defaultAxis : axis;
    angularSpeed = speed;
}

void Velocity::addRotation(const glm::vec3& axis, float amount)
{
    // Turning at 3 about (0,0,1) and adding 4 about (1,0,0) gives the sum (4,0,3): speed 5 about
    // (0.8,0,0.6).
    const glm::vec3 sum = rotationAxis * angularSpeed + axis * amount;
    const float length = glm::length(sum);
    // Guards the division below; a NaN length also fails the comparison and resets the rotation.
    if (length > 0.0f)
    {
        angularSpeed = length;
        rotationAxis = sum / length;
        // When the squared length overflows, dividing by infinity yields a zero axis, which is
        // replaced here.
        if (rotationAxis == glm::vec3(0.0f))
            rotationAxis = defaultAxis;
    }
    else
    {
        angularSpeed = 0.0f;
        rotationAxis = defaultAxis;
    }
}

double Velocity::getSpeed() const
{
    return glm::length(velocity);
}

double Velocity::getSpeedSquared() const
{
    return glm::dot(velocity, velocity);
}

glm::vec3 Velocity::getAngularVelocity() const
{
    const Position& position = requireSibling<Position>(*this);
    // The inverse transform takes the world axis into the entity's frame, as a direction without
    // translation; the speed is applied afterwards.
    return position.getCurrent().getTransform().getInverse().transformNormal(rotationAxis) * angularSpeed;
}

} // namespace cp

const cp::ComponentRegistrar<cp::Velocity> velocityInFactory(cp::ComponentType::Velocity);
