/*
 * Pins the byte form of a SetPriorityMessage by writing one, reading the same bytes back and
 * cutting them short.
 */
#include "Components/SetPriorityMessage.h"
#include "Persistence/tests/StreamTesting.h"

#include <gtest/gtest.h>

TEST(SetPriorityMessage, IsTheKindByteThenTypeAndPriority)
{
    // One kind byte and two little-endian 32-bit integers make nine bytes: 0x34 + 1 * 256 = 308.
    const std::vector<uint8_t> bytes = {1, 0x34, 1, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF}; // 308, -1
    DataStream written;
    cp::detail::SetPriorityMessage(308, -1).serialize(written);
    EXPECT_EQ(bytesOf(written), bytes);

    // A record made for reading names the store itself until it is read.
    cp::detail::SetPriorityMessage read;
    EXPECT_EQ(read.kind, 1);
    EXPECT_EQ(read.type, 300);
    EXPECT_EQ(read.priority, 0);
    DataStream stream = streamOf(bytes);
    read.deserialize(stream);
    EXPECT_EQ(read.type, 308);
    EXPECT_EQ(read.priority, -1);

    // Each shorter prefix, from 0 to 8 bytes, has to raise an access error.
    for (size_t length = 0; length < bytes.size(); ++length)
    {
        SCOPED_TRACE(length);
        DataStream prefix = streamOf(std::vector<uint8_t>(bytes.begin(), bytes.begin() + long(length)));
        EXPECT_NE(accessErrorOf([&] { cp::detail::SetPriorityMessage().deserialize(prefix); }), "");
    }
}
