/*
 * Streams six lists behind the message type, each with its own count.
 */
#include "ManagementMessage.h"

#include "Persistence/ContainerEncoding.h"

ManagementMessage::ManagementMessage() : Message(MessageType::MESSAGE_MANAGEMENT)
{
}

void ManagementMessage::serialize(IOutDataStream& stream) const
{
    Message::serialize(stream);
    stream << names;
    stream << values1;
    stream << mails;
    // values2 to values4 share one form, so swapping them on one side would raise no error and
    // only exchange their contents.
    stream << values2;
    stream << values3;
    stream << values4;
}

void ManagementMessage::deserialize(IInDataStream& stream)
{
    Message::deserialize(stream);
    stream >> names;
    stream >> values1;
    stream >> mails;
    stream >> values2;
    stream >> values3;
    stream >> values4;
}
