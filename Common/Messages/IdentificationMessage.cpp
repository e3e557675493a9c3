/*
 * Streams a text and three version numbers behind the message type.
 */
#include "IdentificationMessage.h"

#include "Persistence/ValueEncoding.h"

IdentificationMessage::IdentificationMessage() : Message(MessageType::MESSAGE_IDENTIFICATION)
{
}

IdentificationMessage::IdentificationMessage(const std::string& text, int32_t major, int32_t minor, int32_t patch)
    : Message(MessageType::MESSAGE_IDENTIFICATION), text(text), version(major, minor, patch, "")
{
}

void IdentificationMessage::serialize(IOutDataStream& stream) const
{
    Message::serialize(stream);
    stream << text;
    // The numbers go out one by one rather than as a Version, so 2.0.1 becomes twelve bytes: 2, 0
    // and 1 as four bytes each.
    stream << version.major;
    stream << version.minor;
    stream << version.patch;
}

void IdentificationMessage::deserialize(IInDataStream& stream)
{
    Message::deserialize(stream);
    stream >> text;
    stream >> version.major;
    stream >> version.minor;
    stream >> version.patch;
}
