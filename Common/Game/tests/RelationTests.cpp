/*
 * Pins the default value, equality, byte layout and failed reads of Relation, a faction number and
 * a level streamed as eight bytes.
 */
#include "Game/Relation.h"
#include "Persistence/DataStream.h"
#include "Persistence/ValueEncoding.h"
#include "Persistence/tests/StreamTesting.h"

#include <gtest/gtest.h>

TEST(Relation, DefaultIsFactionZeroAtLevelZero)
{
    EXPECT_EQ(Relation(), Relation(0, 0));
    EXPECT_NE(Relation(), Relation(0, 1));
    EXPECT_NE(Relation(), Relation(1, 0));
}

TEST(Relation, StreamsFactionThenLevel)
{
    DataStream stream;
    stream << Relation(3, -15000);
    // Both numbers are 32-bit little-endian: -15000 is 0xFFFFC568, so it is written as 68 C5 FF
    // FF.
    EXPECT_EQ(bytesOf(stream), (std::vector<uint8_t>{0x03, 0x00, 0x00, 0x00, 0x68, 0xC5, 0xFF, 0xFF}));

    Relation read;
    stream >> read;
    EXPECT_EQ(read, Relation(3, -15000));
    EXPECT_EQ(stream.getBytesLeft(), 0u);
}

TEST(Relation, ShortStreamLeavesTheRecordUnchanged)
{
    // With 4 to 7 bytes the faction can be read but the level cannot, so neither may be stored
    // until both are in.
    for (size_t length = 0; length < 8; ++length)
    {
        SCOPED_TRACE(length);
        DataStream stream = streamOf(std::vector<uint8_t>(length, 0x11));
        Relation relation(5, 70000);
        EXPECT_NE(accessErrorOf([&] { stream >> relation; }), "");
        EXPECT_EQ(relation, Relation(5, 70000));
    }
}
