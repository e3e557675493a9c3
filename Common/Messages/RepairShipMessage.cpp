/*
 * Carries one entity index behind the sector header.
 */
#include "RepairShipMessage.h"

#include "Persistence/ValueEncoding.h"

RepairShipMessage::RepairShipMessage() : SectorDependentMessage(MessageType::MESSAGE_REPAIRSHIP)
{
}

RepairShipMessage::RepairShipMessage(const Coordinates& sector, int32_t entityIndex)
    : SectorDependentMessage(MessageType::MESSAGE_REPAIRSHIP, sector), entityIndex(entityIndex)
{
}

void RepairShipMessage::serialize(IOutDataStream& stream) const
{
    SectorDependentMessage::serialize(stream);
    stream << entityIndex;
}

void RepairShipMessage::deserialize(IInDataStream& stream)
{
    // The base must read its header first; otherwise the type number at the front would be taken
    // for the entity index.
    SectorDependentMessage::deserialize(stream);
    stream >> entityIndex;
}
