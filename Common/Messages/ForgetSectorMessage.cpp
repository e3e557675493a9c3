/*
 * Streams one sector that the message holds through a unique_ptr.
 */
#include "ForgetSectorMessage.h"

#include "OwnedCopy.h"
#include "Persistence/CoordinatesEncoding.h"

ForgetSectorMessage::ForgetSectorMessage() : ForgetSectorMessage(Coordinates())
{
}

ForgetSectorMessage::ForgetSectorMessage(const Coordinates& sector)
    : Message(MessageType::MESSAGE_FORGETSECTOR), sector(std::make_unique<Coordinates>(sector))
{
}

// Written out because a unique_ptr cannot be copied; changing the sector of one message leaves the
// other's alone.
ForgetSectorMessage::ForgetSectorMessage(const ForgetSectorMessage& other)
    : Message(other), sector(ownedCopy(other.sector))
{
}

ForgetSectorMessage::~ForgetSectorMessage() = default;

void ForgetSectorMessage::serialize(IOutDataStream& stream) const
{
    Message::serialize(stream);
    stream << *sector;
}

void ForgetSectorMessage::deserialize(IInDataStream& stream)
{
    Message::deserialize(stream);
    // Reads into the object already held, so references taken from getSector stay valid.
    stream >> *sector;
}
