/*
 * Moves a turret placement between its fields and a stream, without range checks in either
 * direction. A receiver default-constructs the message and then calls deserialize, which
 * overwrites the fields in the order serialize wrote them.
 */
#include "BuildTurretMessage.h"

#include "Persistence/ValueEncoding.h"

BuildTurretMessage::BuildTurretMessage() : SectorDependentMessage(MessageType::MESSAGE_BUILDTURRET)
{
}

BuildTurretMessage::BuildTurretMessage(const Coordinates& sector, int32_t entityIndex, const glm::vec3& position,
                                       int32_t direction, int32_t blockIndex, int32_t inventoryIndex)
    : SectorDependentMessage(MessageType::MESSAGE_BUILDTURRET, sector), entityIndex(entityIndex), position(position),
      direction(direction), blockIndex(blockIndex), inventoryIndex(inventoryIndex)
{
}

void BuildTurretMessage::serialize(IOutDataStream& stream) const
{
    SectorDependentMessage::serialize(stream);
    stream << entityIndex;
    stream << position;
    // Direction, block index and inventory index are all int32, so swapping two of them on one
    // side only would still read without error and give wrong values.
    stream << direction;
    stream << blockIndex;
    stream << inventoryIndex;
}

void BuildTurretMessage::deserialize(IInDataStream& stream)
{
    SectorDependentMessage::deserialize(stream);
    stream >> entityIndex;
    stream >> position;
    stream >> direction;
    stream >> blockIndex;
    stream >> inventoryIndex;
}
