/*
 * Pairs a sector with a number, deriving from Message directly, so it writes the sector itself
 * instead of relying on a sector header.
 */
#include "ChangeSectorMessage.h"

#include "OwnedCopy.h"
#include "Persistence/CoordinatesEncoding.h"

ChangeSectorMessage::ChangeSectorMessage() : ChangeSectorMessage(Coordinates(), 0)
{
}

ChangeSectorMessage::ChangeSectorMessage(const Coordinates& sector, uint32_t value)
    : Message(MessageType::MESSAGE_CHANGESECTOR), value(value), sector(std::make_unique<Coordinates>(sector))
{
}

// Also serves moves: the declared copy constructor and destructor suppress an implicit move, so
// the source keeps its sector and getSector stays valid.
ChangeSectorMessage::ChangeSectorMessage(const ChangeSectorMessage& other)
    : Message(other), value(other.value), sector(ownedCopy(other.sector))
{
}

ChangeSectorMessage::~ChangeSectorMessage() = default;

void ChangeSectorMessage::serialize(IOutDataStream& stream) const
{
    Message::serialize(stream);
    stream << *sector;
    stream << value;
}

void ChangeSectorMessage::deserialize(IInDataStream& stream)
{
    Message::deserialize(stream);
    stream >> *sector;
    stream >> value;
}
