/*
 * Checks the header that a message writes and expects: its type number as four bytes, lowest byte
 * first. ChatTestMessage adds no data, so its stream is the header alone, and the read position
 * shows how much was consumed.
 */
#include "MessageTesting.h"
#include "Persistence/DataStream.h"
#include "Persistence/tests/StreamTesting.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <stdexcept>

using testing::ElementsAre;

TEST(Message, WritesItsTypeAsInt32)
{
    DataStream stream;
    ChatTestMessage().serialize(stream);
    // MESSAGE_CHAT is 12, hence 0x0C in the first byte.
    EXPECT_THAT(bytesOf(stream), ElementsAre(0x0C, 0x00, 0x00, 0x00));

    // A following value must stay unread: the position ends at 4 of 8 bytes.
    stream << int32_t(99);
    ChatTestMessage read;
    read.deserialize(stream);
    EXPECT_EQ(read.getType(), MessageType::MESSAGE_CHAT);
    EXPECT_EQ(stream.readPosition, 4);
}

TEST(Message, AStreamOfAnotherTypeIsRefusedAfterItsNumber)
{
    struct Case
    {
        std::vector<uint8_t> bytes;
        std::string error;
    };
    const Case cases[] = {
        {{0x10, 0x00, 0x00, 0x00, 0x03, 0x00, 0xF4, 0xFF},
         "Message with type MESSAGE_CHAT was supposed to load from stream for message type 16."},
        // The number is read unsigned.
        {{0xFF, 0xFF, 0xFF, 0xFF},
         "Message with type MESSAGE_CHAT was supposed to load from stream for message type "
         "4294967295."},
        {{0x07, 0x00, 0x00, 0x00},
         "Message with type MESSAGE_CHAT was supposed to load from stream for message type 7."},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.error);
        DataStream stream = streamOf(c.bytes);
        ChatTestMessage message;
        EXPECT_EQ(errorOf<std::runtime_error>([&] { message.deserialize(stream); }), c.error);
        // The number is consumed before the refusal, even when more bytes follow, as in the first
        // case.
        EXPECT_EQ(stream.readPosition, 4);
        EXPECT_EQ(message.getType(), MessageType::MESSAGE_CHAT);
    }
}

TEST(Message, AShortStreamFailsWithTheStreamError)
{
    // One byte is missing, so the read fails as a whole and the position stays at 0.
    DataStream stream = streamOf({0x0C, 0x00, 0x00});
    ChatTestMessage message;
    EXPECT_EQ(accessErrorOf([&] { message.deserialize(stream); }),
              "DataStream access error: Accessed data exceeds buffer size: 3, offset: 0, access size: 4\n");
    EXPECT_EQ(stream.readPosition, 0);
}
