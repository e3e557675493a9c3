/*
 * Streams an error text behind the message type; a derived report passes its own type number up
 * through the constructor.
 */
#include "ErrorReportMessage.h"

#include "Persistence/ValueEncoding.h"

ErrorReportMessage::ErrorReportMessage(MessageType type, const std::string& text) : Message(type), text(text)
{
}

void ErrorReportMessage::serialize(IOutDataStream& stream) const
{
    Message::serialize(stream);
    stream << text;
}

void ErrorReportMessage::deserialize(IInDataStream& stream)
{
    Message::deserialize(stream);
    stream >> text;
}
