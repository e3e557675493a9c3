#include "ServerStatsMessage.h"

#include "Persistence/ContainerEncoding.h"

ServerStatsMessage::ServerStatsMessage() : Message(MessageType::MESSAGE_SERVERSTATS)
{
}

ServerStatsMessage::ServerStatsMessage(const std::map<std::string, std::string>& stats)
    : Message(MessageType::MESSAGE_SERVERSTATS), stats(stats)
{
}

void ServerStatsMessage::serialize(IOutDataStream& stream) const
{
    Message::serialize(stream);
    stream << stats;
}

void ServerStatsMessage::deserialize(IInDataStream& stream)
{
    Message::deserialize(stream);
    stats.clear();
    uint32_t count = 0;
    stream >> count;
    // Each pair takes at least 8 bytes, so a damaged count runs into the end
    // of the stream after as many pairs as its bytes hold.
    for (uint32_t i = 0; i < count; ++i)
    {
        std::string name;
        std::string value;
        stream >> name >> value;
        stats.insert_or_assign(std::move(name), std::move(value));
    }
}
