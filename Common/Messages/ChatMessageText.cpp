/*
 * Implements the single text piece of a chat message: its construction, stream form and
 * comparison.
 */
#include "ChatMessage.h"

#include "Persistence/ColorEncoding.h"
#include "Persistence/ValueEncoding.h"

ChatMessage::Text::Text(const std::string& text, Color color, bool bold, bool italic, int32_t linkType)
    : bold(bold), italic(italic), color(color), text(text), linkType(linkType)
{
}

void ChatMessage::Text::serialize(IOutDataStream& stream) const
{
    // The fixed parts and an empty text take 1 + 1 + 4 + 4 + 4 = 14 bytes, which EncodedSize in
    // the header states as the smallest piece; changing the fields here means changing that
    // number.
    stream << bold;
    stream << italic;
    stream << color;
    stream << text;
    stream << linkType;
}

void ChatMessage::Text::deserialize(IInDataStream& stream)
{
    stream >> bold;
    stream >> italic;
    stream >> color;
    stream >> text;
    stream >> linkType;
}

bool ChatMessage::Text::operator==(const Text& other) const
{
    return bold == other.bold && italic == other.italic && color == other.color && text == other.text &&
           linkType == other.linkType;
}
