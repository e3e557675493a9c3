/*
 * Streams the two values behind the sector header; the base call comes first both ways, and the
 * reads follow the order of the writes.
 */
#include "ValuePairMessage.h"

#include "Persistence/ValueEncoding.h"

ValuePairMessage::ValuePairMessage(MessageType type, const Coordinates& sector, int32_t first, int32_t second)
    : SectorDependentMessage(type, sector), first(first), second(second)
{
}

void ValuePairMessage::serialize(IOutDataStream& stream) const
{
    SectorDependentMessage::serialize(stream);
    stream << first;
    stream << second;
}

void ValuePairMessage::deserialize(IInDataStream& stream)
{
    SectorDependentMessage::deserialize(stream);
    stream >> first;
    stream >> second;
}
