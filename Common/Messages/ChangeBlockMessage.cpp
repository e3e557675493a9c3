/*
 * Sends a block's full state rather than a difference: box, type, material and colour all travel
 * even if just one changed. The sender therefore has to fill in the current values of whatever
 * should stay the same.
 */
#include "ChangeBlockMessage.h"

#include "Persistence/ColorEncoding.h"
#include "Plans/PlanValueEncoding.h"

ChangeBlockMessage::ChangeBlockMessage() : SectorDependentMessage(MessageType::MESSAGE_CHANGEBLOCK)
{
}

ChangeBlockMessage::ChangeBlockMessage(const Coordinates& sector, int32_t entityIndex, int32_t blockIndex,
                                       const glm::vec3& boxCenter, const glm::vec3& boxSize, int32_t blockTypeId,
                                       const Material& material, Color color)
    : SectorDependentMessage(MessageType::MESSAGE_CHANGEBLOCK, sector), entityIndex(entityIndex),
      blockIndex(blockIndex), boxCenter(boxCenter), boxSize(boxSize), blockTypeId(blockTypeId), material(material),
      color(color)
{
}

void ChangeBlockMessage::serialize(IOutDataStream& stream) const
{
    SectorDependentMessage::serialize(stream);
    stream << entityIndex;
    stream << blockIndex;
    stream << boxCenter;
    stream << boxSize;
    stream << blockTypeId;
    // One byte on the stream, so the colour after it starts at offset 45: 8 + 4 + 4 + 12 + 12 + 4
    // + 1.
    stream << material;
    stream << color;
}

void ChangeBlockMessage::deserialize(IInDataStream& stream)
{
    SectorDependentMessage::deserialize(stream);
    stream >> entityIndex;
    stream >> blockIndex;
    stream >> boxCenter;
    stream >> boxSize;
    stream >> blockTypeId;
    // An invalid tier throws here, with the box and type already replaced and the colour not yet
    // read.
    stream >> material;
    stream >> color;
}
