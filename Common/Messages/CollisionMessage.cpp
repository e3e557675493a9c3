/*
 * Takes a snapshot of an entity's sector, position and motion, then moves it to and from a stream.
 * The values are copied at construction, so later movement of the entity does not alter the
 * message.
 */
#include "CollisionMessage.h"

#include "Components/Entity.h"
#include "Components/Position.h"
#include "Components/Velocity.h"
#include "Persistence/ValueEncoding.h"
#include "Scene/Scene.h"

#include <stdexcept>

namespace
{

// Turns a missing scene into an exception before the null pointer could be dereferenced.
const Coordinates& sectorOf(const Entity& entity)
{
    const Scene* scene = entity.getScene();
    if (scene == nullptr)
        throw std::invalid_argument("the entity is in no scene");
    return scene->getSector();
}

} // namespace

CollisionMessage::CollisionMessage() : SectorDependentMessage(MessageType::MESSAGE_COLLISION)
{
}

// The base is initialized first, so an entity with neither scene nor position reports the missing
// scene. The position is looked up next and the velocity last, in the body.
CollisionMessage::CollisionMessage(const Entity& entity)
    : SectorDependentMessage(MessageType::MESSAGE_COLLISION, sectorOf(entity)), entityIndex(entity.getIndex()),
      position(entity.get<cp::Position>().getCurrent())
{
    const auto& motion = entity.get<cp::Velocity>();
    rotationAxis = motion.getRotationAxis();
    angularSpeed = motion.getAngularSpeed();
    velocity = motion.getVelocity();
}

void CollisionMessage::serialize(IOutDataStream& stream) const
{
    SectorDependentMessage::serialize(stream);
    stream << entityIndex;
    stream << position;
    stream << rotationAxis;
    // The angular speed is a float while the linear velocity after it is made of doubles; the
    // reader needs the same types as well as the same order.
    stream << angularSpeed;
    stream << velocity;
}

void CollisionMessage::deserialize(IInDataStream& stream)
{
    SectorDependentMessage::deserialize(stream);
    stream >> entityIndex;
    stream >> position;
    stream >> rotationAxis;
    stream >> angularSpeed;
    stream >> velocity;
}
