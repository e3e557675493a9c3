/*
 * Carries an entity index and a list of block indices behind the sector header, read back in the
 * order written.
 */
#include "RemoveBlockMessage.h"

#include "Persistence/ContainerEncoding.h"

RemoveBlockMessage::RemoveBlockMessage() : SectorDependentMessage(MessageType::MESSAGE_REMOVEBLOCK)
{
}

RemoveBlockMessage::RemoveBlockMessage(const Coordinates& sector)
    : SectorDependentMessage(MessageType::MESSAGE_REMOVEBLOCK, sector)
{
}

RemoveBlockMessage::RemoveBlockMessage(const Coordinates& sector, int32_t entityIndex,
                                       const std::vector<int32_t>& blockIndices)
    : SectorDependentMessage(MessageType::MESSAGE_REMOVEBLOCK, sector), entityIndex(entityIndex),
      blockIndices(blockIndices)
{
}

void RemoveBlockMessage::serialize(IOutDataStream& stream) const
{
    SectorDependentMessage::serialize(stream);
    stream << entityIndex;
    // An empty list still writes its count of 0, so the smallest message takes 8 + 4 + 4 = 16
    // bytes.
    stream << blockIndices;
}

void RemoveBlockMessage::deserialize(IInDataStream& stream)
{
    SectorDependentMessage::deserialize(stream);
    stream >> entityIndex;
    stream >> blockIndices;
}
