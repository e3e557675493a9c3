#include "ChatMessage.h"

#include "Persistence/ContainerEncoding.h"
#include "SectorLinkMarker.h"
#include "Utilities/ParseCoordinates.h"
#include "Utilities/StringSplitting.h"

#include <sstream>
#include <utility>

namespace
{

const Color white(0xFFFFFFFF);
// Light blue: 0.7, 0.7, 1.0.
const Color linkColor(0xFFB3B3FF);
constexpr int32_t sectorLink = 1;

ChatMessage::Text linkTo(const Coordinates& sector)
{
    std::ostringstream text;
    text << sector;
    return ChatMessage::Text(text.str(), linkColor, false, false, sectorLink);
}

} // namespace

ChatMessage::ChatMessage() : Message(MessageType::MESSAGE_CHAT)
{
}

ChatMessage::ChatMessage(const std::string& text, const std::string& sender, const std::string& secondName,
                         int32_t kind)
    : Message(MessageType::MESSAGE_CHAT), senderName(sender), secondName(secondName), kind(kind)
{
    setText(text);
}

ChatMessage::ChatMessage(const Text& piece, const std::string& sender, const std::string& secondName, int32_t kind)
    : Message(MessageType::MESSAGE_CHAT), senderName(sender), secondName(secondName), kind(kind)
{
    addText(piece);
}

void ChatMessage::setText(const std::string& text)
{
    texts.clear();
    addText(Text(text, white));
}

void ChatMessage::addText(const Text& piece)
{
    // A loop over the pieces still to add rather than recursion: a line of
    // many links must not run out of stack.
    std::vector<Text> pending{piece};
    while (!pending.empty())
    {
        Text next = std::move(pending.back());
        pending.pop_back();
        appendOrCut(std::move(next), pending);
    }
}

void ChatMessage::appendOrCut(Text piece, std::vector<Text>& pending)
{
    if (piece.text.empty())
        return;
    const std::optional<SectorLinkMarker> marker = findLastSectorLink(piece.text);
    Coordinates sector;
    // Only the last marker is looked at: when its coordinates cannot be
    // read, the whole piece stays text, earlier markers included.
    if (!marker ||
        !gut::parseCoordinates(piece.text.substr(marker->begin + 3, marker->end - marker->begin - 3), sector))
    {
        texts.push_back(std::move(piece));
        return;
    }
    // Every occurrence of the same marker is a cut; the parts before the
    // last one may hold other markers and are cut again when their turn comes.
    const std::vector<std::string> parts =
        splitBySeparator(piece.text, piece.text.substr(marker->begin, marker->end - marker->begin));
    const Text link = linkTo(sector);
    for (std::size_t i = parts.size(); i-- > 0;)
    {
        pending.push_back(Text(parts[i], white));
        if (i > 0)
            pending.push_back(link);
    }
}

std::string ChatMessage::text() const
{
    std::string joined;
    for (const Text& piece : texts)
        joined += piece.text;
    return joined;
}

std::string ChatMessage::toString() const
{
    return "<" + senderName + "> " + text();
}

void ChatMessage::serialize(IOutDataStream& stream) const
{
    Message::serialize(stream);
    stream << texts;
    stream << senderName;
    stream << secondName;
    stream << kind;
}

void ChatMessage::deserialize(IInDataStream& stream)
{
    Message::deserialize(stream);
    stream >> texts;
    stream >> senderName;
    stream >> secondName;
    stream >> kind;
}
