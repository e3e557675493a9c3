/*
 * Keeps a script list as bytes in a private stream, filled once from the owner and afterwards
 * written and read as one block after the type.
 */
#include "ScriptMessage.h"

#include "Persistence/DataStream.h"
#include "Persistence/ValueEncoding.h"
#include "Scripting/Scriptable.h"

ScriptMessage::ScriptMessage(MessageType type) : Message(type), payload(std::make_shared<DataStream>())
{
}

ScriptMessage::ScriptMessage(MessageType type, const Scriptable& owner) : ScriptMessage(type)
{
    // The script list itself, whatever else the owner writes as a whole.
    owner.Scriptable::serialize(*payload);
}

// Copying the pointer would leave two messages sharing one stream, so that reading into one
// changed the other; a new stream is built from the bytes instead.
ScriptMessage::ScriptMessage(const ScriptMessage& other)
    : Message(other), payload(std::make_shared<DataStream>(*other.payload))
{
}

ScriptMessage& ScriptMessage::operator=(const ScriptMessage& other)
{
    Message::operator=(other);
    *payload = *other.payload;
    return *this;
}

ScriptMessage::~ScriptMessage() = default;

void ScriptMessage::serialize(IOutDataStream& stream) const
{
    Message::serialize(stream);
    stream << *payload;
}

void ScriptMessage::deserialize(IInDataStream& stream)
{
    Message::deserialize(stream);
    stream >> *payload;
}
