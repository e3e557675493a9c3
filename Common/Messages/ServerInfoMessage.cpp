/*
 * Carries the server's settings and faction list by value, writing them after the type in a fixed
 * order. The reader takes the fields in the same order, so a change to one method needs the same
 * change in the other.
 */
#include "ServerInfoMessage.h"

#include "Persistence/ContainerEncoding.h"

ServerInfoMessage::ServerInfoMessage() : Message(MessageType::MESSAGE_SERVERINFO)
{
}

ServerInfoMessage::ServerInfoMessage(const ServerSettings& settings, const std::vector<FactionInfo>& factions)
    : Message(MessageType::MESSAGE_SERVERINFO), settings(settings), factions(factions)
{
}

void ServerInfoMessage::serialize(IOutDataStream& stream) const
{
    Message::serialize(stream);
    stream << settings;
    stream << factions;
}

void ServerInfoMessage::deserialize(IInDataStream& stream)
{
    Message::deserialize(stream);
    stream >> settings;
    stream >> factions;
}
