/*
 * Keeps the sector behind the base message's part; writing and reading must change together.
 */
#include "SectorDependentMessage.h"

#include "Persistence/CoordinatesEncoding.h"

void SectorDependentMessage::serialize(IOutDataStream& stream) const
{
    Message::serialize(stream);
    stream << sector;
}

void SectorDependentMessage::deserialize(IInDataStream& stream)
{
    Message::deserialize(stream);
    stream >> sector;
}
