// One line of chat or one notice: text pieces, each with its own colour and
// style, the sender's name, a second name and a kind (1 error, 2 warning,
// 3 information notice; anything else a chat line).
//
// Byte layout, after the type (int32, 12):
//   piece count               uint32
//   per piece:  bold           1 byte
//               italic         1 byte
//               colour         uint32 0xAARRGGBB
//               text           uint32 length + bytes
//               link type      int32 (0 plain, 1 sector link)
//   sender                    uint32 length + bytes
//   second name               uint32 length + bytes
//   kind                      int32
// An empty message is 20 bytes: 4 + 4 + 4 + 4 + 4.
//
// Sector links: addText cuts every marker \s(x:y) or \s[x:y] out of a piece
// (SectorLinkMarker.h) into a light-blue link piece "(x:y)" of link type 1
// and turns the rest into white plain pieces. Chat text comes from players
// and scripts, so this never fails: a marker without readable coordinates
// stays text. Pieces read from a stream are kept as read.
//
// A failed read leaves what was read before it (the pieces completed among
// them); a half-read message is dropped, never shown. Threads: the main
// thread only; no lock.
#pragma once

#include "Scene/Message.h"
#include "Utilities/Color.h"

#include <cstdint>
#include <string>
#include <vector>

class ChatMessage : public Message
{
public:
    class Text : public Serializable
    {
    public:
        // Empty, white and plain.
        Text() = default;
        explicit Text(const std::string& text, Color color = Color(0xFFFFFFFF), bool bold = false, bool italic = false,
                      int32_t linkType = 0);

        void serialize(IOutDataStream& stream) const override;
        void deserialize(IInDataStream& stream) override;

        // All five fields equal.
        bool operator==(const Text& other) const;

        bool bold = false;
        bool italic = false;
        Color color = Color(0xFFFFFFFF);
        std::string text;
        // 0 plain text, 1 a sector link whose text is "(x:y)".
        int32_t linkType = 0;
    };

    // No pieces, empty names, kind 0.
    ChatMessage();
    // The text cut into pieces by setText.
    ChatMessage(const std::string& text, const std::string& sender, const std::string& secondName, int32_t kind);
    // The piece added by addText.
    ChatMessage(const Text& piece, const std::string& sender, const std::string& secondName, int32_t kind);
    ChatMessage(const ChatMessage&) = default;
    ChatMessage& operator=(const ChatMessage&) = default;

    // Removes every piece, then adds the text as one white plain piece.
    void setText(const std::string& text);
    // Appends the piece with its sector links cut out; an empty piece is
    // dropped. A piece without a readable link keeps its colour and style;
    // one that is cut gives white plain pieces and link pieces.
    void addText(const Text& piece);

    // The texts of all pieces joined, without separators.
    std::string text() const;
    std::string sender() const { return senderName; }
    // "<" + sender + "> " + text.
    std::string toString() const;

    const std::vector<Text>& getTexts() const { return texts; }
    const std::string& getSecondName() const { return secondName; }
    int32_t getKind() const { return kind; }

    void serialize(IOutDataStream& stream) const override;
    void deserialize(IInDataStream& stream) override;

private:
    // Appends the piece, or pushes what cutting its last link gives onto
    // pending, the next piece to add last.
    void appendOrCut(Text piece, std::vector<Text>& pending);

    std::vector<Text> texts;
    std::string senderName;
    // Every message built here leaves it empty.
    std::string secondName;
    int32_t kind = 0;
};

// The smallest piece on a stream is 14 bytes: the count readers believe no
// more pieces than the bytes left could hold.
namespace encoding
{
template <typename T> struct EncodedSize;
template <> struct EncodedSize<ChatMessage::Text>
{
    static constexpr uint64_t smallest = 14;
};
} // namespace encoding
