/*
 * Pins how a chat line becomes a list of styled pieces, and how pieces and whole messages travel
 * as bytes. Text goes in through the constructor, setText or addText, which cut sector markers
 * into link pieces; the helpers plain, link and describe turn the result into short strings to
 * compare. The stream tests compare against bytes laid out by hand or a counted length, read the
 * message back, and then try each shorter prefix. Reading does no cutting, so pieces come back as
 * they were written.
 */
#include "Messages/ChatMessage.h"
#include "Persistence/DataStream.h"
#include "Persistence/ValueEncoding.h"
#include "Persistence/tests/StreamTesting.h"

#include <gtest/gtest.h>
#include <stdexcept>
#include <string>
#include <vector>

namespace
{

using Bytes = std::vector<uint8_t>;

const Color white(0xFFFFFFFF);
const Color linkBlue(0xFFB3B3FF);

ChatMessage::Text plain(const std::string& text)
{
    return ChatMessage::Text(text, white, false, false, 0);
}

ChatMessage::Text link(const std::string& text)
{
    return ChatMessage::Text(text, linkBlue, false, false, 1);
}

// Each piece as its text, with "link" or the colour and style when they differ from white and plain.
std::string describe(const ChatMessage::Text& piece)
{
    std::string text = "'" + piece.text + "'";
    // The expected piece is built from the same text, so only colour, style and link type can make
    // the comparison fail. Anything that is neither a blue link nor plain white ends as "other",
    // which no expected list contains.
    if (piece == link(piece.text))
        return text + " link";
    if (piece == plain(piece.text))
        return text;
    return text + " other";
}

std::vector<std::string> describe(const std::vector<ChatMessage::Text>& pieces)
{
    std::vector<std::string> described;
    for (const ChatMessage::Text& piece : pieces)
        described.push_back(describe(piece));
    return described;
}

// Takes the base type, so it serves a single piece as well as a whole message.
Bytes bytesOfMessage(const Serializable& message)
{
    DataStream stream;
    message.serialize(stream);
    return bytesOf(stream);
}

} // namespace

TEST(ChatMessageText, ConstructorsDefaultToWhitePlainText)
{
    const ChatMessage::Text empty;
    EXPECT_EQ(empty, plain(""));
    EXPECT_EQ(ChatMessage::Text("a"), plain("a"));
    const Color red(0xFFFF0000);
    EXPECT_EQ(ChatMessage::Text("a", red), ChatMessage::Text("a", red, false, false, 0));
    const ChatMessage::Text styled("a", red, true, true);
    EXPECT_TRUE(styled.bold && styled.italic);
    EXPECT_EQ(styled.linkType, 0);
    // The last argument is the link type; the line above shows that leaving it out gives 0.
    EXPECT_EQ(ChatMessage::Text("a", red, false, true, 1).linkType, 1);
}

TEST(ChatMessageText, StreamsFlagsColourTextAndLinkType)
{
    const ChatMessage::Text piece("hi", Color(0x80112233), true, false, 1);
    // Two flag bytes (bold, italic), the colour 0x80112233 low byte first, the text length 2 with
    // its characters, and the link type: 2 + 4 + 4 + 2 + 4 = 16 bytes.
    const Bytes bytes{1, 0, 0x33, 0x22, 0x11, 0x80, 2, 0, 0, 0, 'h', 'i', 1, 0, 0, 0};
    EXPECT_EQ(bytesOfMessage(piece), bytes);

    DataStream stream = streamOf(bytes);
    ChatMessage::Text read;
    read.deserialize(stream);
    EXPECT_EQ(read, piece);

    // The lengths 0 to 15 each cut the piece short somewhere, so each read has to raise an access
    // error.
    for (std::size_t length = 0; length < bytes.size(); ++length)
    {
        SCOPED_TRACE(length);
        DataStream shorter = streamOf(Bytes(bytes.begin(), bytes.begin() + std::ptrdiff_t(length)));
        EXPECT_NE(accessErrorOf([&] { read.deserialize(shorter); }), "");
    }
}

TEST(ChatMessage, SetTextCutsSectorLinksIntoPiecesOfTheirOwn)
{
    struct Case
    {
        std::string text;
        std::vector<std::string> pieces;
    };
    // A marker is \s followed by a bracketed pair, with a colon, semicolon or dot between the
    // numbers. The link piece shows the pair as parsed, not as typed: \s[5.7] becomes (5:7), and
    // \s(1000:0) becomes (500:0) because the sector is held to the galaxy's range.
    const Case cases[] = {
        {R"(Meet me at \s(12:-34) now)", {"'Meet me at '", "'(12:-34)' link", "' now'"}},
        {R"(\s[5;7])", {"'(5:7)' link"}},
        {R"(\s[5.7])", {"'(5:7)' link"}},
        // A closing bracket of the other kind ends a marker as well.
        {R"(\s[1:2))", {"'(1:2)' link"}},
        // The empty part after the marker vanishes.
        {R"(go \s(1:2))", {"'go '", "'(1:2)' link"}},
        {R"(x \s(1:2) y \s(1:2) z)", {"'x '", "'(1:2)' link", "' y '", "'(1:2)' link", "' z'"}},
        {R"(a \s(1:2) b \s[3:4] c)", {"'a '", "'(1:2)' link", "' b '", "'(3:4)' link", "' c'"}},
        {R"(\s(1:2)\s(3:4))", {"'(1:2)' link", "'(3:4)' link"}},
        // A part between two cuts is cut again.
        {R"(a \s(1:2) b \s(3:4) c \s(1:2) d)",
         {"'a '", "'(1:2)' link", "' b '", "'(3:4)' link", "' c '", "'(1:2)' link", "' d'"}},
        // The last marker decides: unreadable, the line stays as written.
        {R"(a \s(1:2) b \s(foo))", {R"('a \s(1:2) b \s(foo)')"}},
        {R"(\s())", {R"('\s()')"}},
        // A marker without a closing bracket after it is passed over.
        {R"(a \s(1:2) b \s(3)", {"'a '", "'(1:2)' link", R"(' b \s(3')"}},
        // Here the first marker's closing bracket is the second one's; the
        // part left before the second has none any more.
        {R"(a \s(x \s(1:2) b)", {R"('a \s(x ')", "'(1:2)' link", "' b'"}},
        {"(12:34)", {"'(12:34)'"}},
        // Links are found within one line only.
        {"see \\s(1:2)\nthere", {"'see \\s(1:2)\nthere'"}},
        {R"(\s(1000:0))", {"'(500:0)' link"}},
        {"", {}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.text);
        ChatMessage message;
        // A first text is set so that the second has to replace it; the empty line at the end of
        // the table must then leave no piece at all.
        message.setText("replaced");
        message.setText(c.text);
        EXPECT_EQ(describe(message.getTexts()), c.pieces);
    }

    // The plain text joins the pieces, so the \s of the marker is gone from it.
    EXPECT_EQ(ChatMessage(R"(Meet me at \s(12:-34) now)", "", "", 0).text(), "Meet me at (12:-34) now");
}

TEST(ChatMessage, AddTextKeepsTheStyleOnlyOfPiecesWithoutLinks)
{
    const Color red(0xFFFF0000);
    // The red and bold are lost once the text holds a marker: 'hello ' is described as plain
    // white, not as "other".
    ChatMessage message(ChatMessage::Text(R"(hello \s(1:1))", red, true, false), "Server", "", 2);
    EXPECT_EQ(describe(message.getTexts()), (std::vector<std::string>{"'hello '", "'(1:1)' link"}));

    const ChatMessage::Text styled("no link here", red, true, true, 0);
    message.addText(styled);
    // An empty piece is not stored, so the count stays at 3: two from the constructor and the
    // styled one.
    message.addText(ChatMessage::Text("", red));
    ASSERT_EQ(message.getTexts().size(), 3u);
    EXPECT_EQ(message.getTexts()[2], styled);
    EXPECT_EQ(message.sender(), "Server");
    EXPECT_EQ(message.getKind(), 2);
}

TEST(ChatMessage, ALongLineOfManyLinksIsCutWithoutRecursion)
{
    // 1,000 segments of 100 characters, each ending in a marker of its own.
    std::string line;
    std::string joined;
    for (int i = 0; i < 1000; ++i)
    {
        // The first number runs from -499 to 500, which stays within the range sectors are held
        // to, so no link text differs from what is written here.
        const std::string coordinates = std::to_string(i - 499) + ":" + std::to_string(i % 10);
        const std::string marker = R"(\s()" + coordinates + ")";
        // The filler pads each segment to 100 characters. The longest marker, such as \s(-499:0),
        // has 10, so the subtraction cannot go below zero.
        const std::string filler(100 - marker.size(), 'x');
        line += filler + marker;
        joined += filler + "(" + coordinates + ")";
    }
    ASSERT_EQ(line.size(), 100000u);

    const ChatMessage message(line, "", "", 0);
    // Each segment gives a filler piece and a link piece, so links sit at the odd indices: 1
    // belongs to i = 0, and 1999 to i = 999 with (500:9).
    ASSERT_EQ(message.getTexts().size(), 2000u);
    EXPECT_EQ(message.getTexts()[1], link("(-499:0)"));
    EXPECT_EQ(message.getTexts()[1999], link("(500:9)"));
    EXPECT_EQ(message.text(), joined);
}

TEST(ChatMessage, ToStringPutsTheSenderInAngleBrackets)
{
    EXPECT_EQ(ChatMessage("hi", "Server", "", 0).toString(), "<Server> hi");
    // The brackets and the space stay even when sender and text are both empty.
    EXPECT_EQ(ChatMessage().toString(), "<> ");
}

TEST(ChatMessage, StreamsCountPiecesNamesAndKind)
{
    const ChatMessage empty("", "Server", "b", 3);
    // Type 12, a piece count of 0, the two names each behind their length, and the kind: 4 + 4 +
    // 10 + 5 + 4 = 27 bytes.
    EXPECT_EQ(bytesOfMessage(empty),
              (Bytes{12, 0, 0, 0, 0, 0, 0, 0, 6, 0, 0, 0, 'S', 'e', 'r', 'v', 'e', 'r', 1, 0, 0, 0, 'b', 3, 0, 0, 0}));

    const ChatMessage message(R"(go \s(1:2))", "A", "", -1);
    const Bytes bytes = bytesOfMessage(message);
    // Type, piece count, the pieces 'go ' and '(1:2)' at 14 bytes plus their text, the sender "A",
    // the empty second name, and the kind: 53 bytes.
    EXPECT_EQ(bytes.size(), 4u + 4u + 17u + 19u + 5u + 4u + 4u);
    // Starts with other values in each field, so one that the read skipped, the empty second name
    // included, would show.
    ChatMessage read("old text", "old", "old", 9);
    DataStream stream = streamOf(bytes);
    read.deserialize(stream);
    EXPECT_EQ(stream.getBytesLeft(), 0u);
    EXPECT_EQ(read.getTexts(), message.getTexts());
    EXPECT_EQ(read.sender(), "A");
    EXPECT_EQ(read.getSecondName(), "");
    EXPECT_EQ(read.getKind(), -1);

    for (std::size_t length = 0; length < bytes.size(); ++length)
    {
        SCOPED_TRACE(length);
        DataStream shorter = streamOf(Bytes(bytes.begin(), bytes.begin() + std::ptrdiff_t(length)));
        EXPECT_NE(accessErrorOf([&] { read.deserialize(shorter); }), "");
    }
}

TEST(ChatMessage, PiecesReadFromAStreamAreKeptAsRead)
{
    DataStream stream;
    stream << int32_t(12) << uint32_t(1);
    // The piece is written to the stream directly, since handing this text to the message would
    // cut the marker out. With its marker, green colour and italics intact, it shows that reading
    // keeps a piece whole.
    ChatMessage::Text(R"(go \s(1:2))", Color(0xFF00FF00), false, true, 0).serialize(stream);
    stream << std::string("A") << std::string() << int32_t(0);
    ChatMessage read;
    read.deserialize(stream);
    ASSERT_EQ(read.getTexts().size(), 1u);
    EXPECT_EQ(read.getTexts()[0], ChatMessage::Text(R"(go \s(1:2))", Color(0xFF00FF00), false, true, 0));

    // A hostile count is refused by the stream, not by a huge allocation.
    DataStream huge = streamOf({12, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 1});
    EXPECT_NE(accessErrorOf([&] { read.deserialize(huge); }), "");
}

TEST(ChatMessage, AStreamOfAnotherTypeIsRefused)
{
    // The leading int32 is 13 instead of 12. The error names the expected type by its name and the
    // one found by its number.
    DataStream stream = streamOf({13, 0, 0, 0, 0, 0, 0, 0});
    ChatMessage message;
    EXPECT_EQ(errorOf<std::runtime_error>([&] { message.deserialize(stream); }),
              "Message with type MESSAGE_CHAT was supposed to load from stream for message type 13.");
}
