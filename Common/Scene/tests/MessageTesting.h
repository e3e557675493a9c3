// Small message classes of three types and a handler that records what it
// is given, for the tests of the message framework.
#pragma once

#include "Persistence/ValueEncoding.h"
#include "Scene/MessageHandler.h"
#include "Scene/SectorDependentMessage.h"

#include <functional>
#include <memory>
#include <vector>

// Type 12, nothing but the type.
class ChatTestMessage final : public Message
{
public:
    ChatTestMessage() : Message(MessageType::MESSAGE_CHAT) {}
};

// Type 16: the sector header, then an entity index (int32).
class RemoveBlockTestMessage final : public SectorDependentMessage
{
public:
    explicit RemoveBlockTestMessage(const Coordinates& sector = Coordinates(), int32_t entity = -1)
        : SectorDependentMessage(MessageType::MESSAGE_REMOVEBLOCK, sector), entity(entity)
    {
    }

    void serialize(IOutDataStream& stream) const override
    {
        SectorDependentMessage::serialize(stream);
        stream << entity;
    }

    void deserialize(IInDataStream& stream) override
    {
        SectorDependentMessage::deserialize(stream);
        stream >> entity;
    }

    int32_t entity;
};

// Type 20, the sector header only.
class ChangeBlockTestMessage final : public SectorDependentMessage
{
public:
    explicit ChangeBlockTestMessage(const Coordinates& sector = Coordinates())
        : SectorDependentMessage(MessageType::MESSAGE_CHANGEBLOCK, sector)
    {
    }
};

// Keeps every message it is handed and answers with result; whileHandling,
// when set, runs before it answers.
class RecordingHandler final : public MessageHandler
{
public:
    explicit RecordingHandler(MessageType type, int result = 0) : MessageHandler(type), result(result) {}

    int handle(std::shared_ptr<Message> message) override
    {
        seen.push_back(message);
        if (whileHandling)
            whileHandling(message);
        return result;
    }

    int result;
    std::function<void(const std::shared_ptr<Message>&)> whileHandling;
    std::vector<std::shared_ptr<Message>> seen;
};
