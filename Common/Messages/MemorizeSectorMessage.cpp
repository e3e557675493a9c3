/*
 * Streams a sector and a text behind the message type.
 */
#include "MemorizeSectorMessage.h"

#include "Persistence/CoordinatesEncoding.h"

MemorizeSectorMessage::MemorizeSectorMessage() : Message(MessageType::MESSAGE_MEMORIZESECTOR)
{
}

MemorizeSectorMessage::MemorizeSectorMessage(const Coordinates& sector, const std::string& text)
    : Message(MessageType::MESSAGE_MEMORIZESECTOR), sector(sector), text(text)
{
}

void MemorizeSectorMessage::serialize(IOutDataStream& stream) const
{
    Message::serialize(stream);
    stream << sector;
    // The sector before it has a fixed size, so the text's length starts at byte 8; "abc" gives 4
    // + 4 + 4 + 3 = 15 bytes.
    stream << text;
}

void MemorizeSectorMessage::deserialize(IInDataStream& stream)
{
    Message::deserialize(stream);
    stream >> sector;
    stream >> text;
}
