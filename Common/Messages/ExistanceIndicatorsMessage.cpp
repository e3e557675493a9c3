/*
 * Streams two sector lists behind the message type, each with its own count.
 */
#include "ExistanceIndicatorsMessage.h"

#include "Persistence/ContainerEncoding.h"
#include "Persistence/CoordinatesEncoding.h"

ExistanceIndicatorsMessage::ExistanceIndicatorsMessage() : Message(MessageType::MESSAGE_EXISTANCEINDICATORS)
{
}

ExistanceIndicatorsMessage::ExistanceIndicatorsMessage(const std::vector<Coordinates>& first,
                                                       const std::vector<Coordinates>& second)
    : Message(MessageType::MESSAGE_EXISTANCEINDICATORS), first(first), second(second)
{
}

void ExistanceIndicatorsMessage::serialize(IOutDataStream& stream) const
{
    Message::serialize(stream);
    stream << first;
    stream << second;
}

void ExistanceIndicatorsMessage::deserialize(IInDataStream& stream)
{
    Message::deserialize(stream);
    // Both lists have the same type and form, so reading them in the other order would raise no
    // error and silently exchange them.
    stream >> first;
    stream >> second;
}
