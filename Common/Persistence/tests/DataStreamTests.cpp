/*
 * Checks the byte buffer that the other persistence code reads and writes: bounds, positions,
 * growth, copying and nesting. Reading and writing have separate positions, which are public
 * signed fields, so tests also set them to values outside the buffer. Reads and writes check the
 * position when they use it, while the two setters check it beforehand. A refused access must
 * leave positions, buffer and target as they were.
 */
#include "Persistence/DataStream.h"
#include "Persistence/ValueEncoding.h"
#include "StreamTesting.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <stdexcept>
#include <string>
#include <vector>

using testing::ElementsAre;

TEST(DataStream, ReadsUpToTheEndAndReportsTheOverrunExactly)
{
    DataStream stream = streamOf({1, 2, 3, 4});
    stream.readPosition = 2;
    char two[2];
    stream.read(two, 2);
    EXPECT_EQ(two[0], 3);
    EXPECT_EQ(two[1], 4);
    EXPECT_EQ(stream.readPosition, 4);

    // 77 marks the target, to show that a refused read doesn't write to it.
    char one = 77;
    EXPECT_EQ(accessErrorOf([&] { stream.read(&one, 1); }),
              "DataStream access error: Accessed data exceeds buffer size: 4, offset: 4, access size: 1\n");
    EXPECT_EQ(one, 77);
    EXPECT_EQ(stream.readPosition, 4);

    stream.read(&one, 0); // an empty read succeeds at the end
    EXPECT_EQ(stream.readPosition, 4);
}

TEST(DataStream, RefusesReadsThatWrapAroundOrStartBeforeTheBuffer)
{
    DataStream stream = streamOf({1, 2, 3, 4});
    std::vector<char> target(8);

    // In 32 bits 2 + 4294967295 wraps around to 1, which looks like an end inside the 4 bytes. The
    // check must therefore not rely on such a sum.
    stream.readPosition = 2;
    EXPECT_EQ(accessErrorOf([&] { stream.read(target.data(), 0xFFFFFFFFu); }),
              "DataStream access error: Accessed data exceeds buffer size: 4, offset: 2, access size: 4294967295\n");
    EXPECT_EQ(stream.readPosition, 2);

    // Here the end, -2 + 2 = 0, is within the buffer and only the start is wrong, so both must be
    // checked. getBytesLeft gives 0 rather than 4 + 2 = 6.
    stream.readPosition = -2;
    EXPECT_EQ(accessErrorOf([&] { stream.read(target.data(), 2); }),
              "DataStream access error: Accessed data exceeds buffer size: 4, offset: -2, access size: 2\n");
    EXPECT_EQ(stream.readPosition, -2);
    EXPECT_EQ(stream.getBytesLeft(), 0u);
    EXPECT_EQ(target[0], 0);
}

// The setters accept 0 to size - 1. The end itself is refused, so an empty stream has no valid
// position, not even 0.
TEST(DataStream, PositionSettersDemandAPositionInsideTheBuffer)
{
    DataStream empty;
    EXPECT_THROW(empty.setReadPosition(0), std::invalid_argument);
    EXPECT_THROW(empty.setWritePosition(0), std::invalid_argument);

    DataStream stream = streamOf({1, 2, 3});
    stream.setReadPosition(2);
    stream.setWritePosition(1);
    EXPECT_EQ(stream.readPosition, 2);
    EXPECT_EQ(stream.writePosition, 1);
    try
    {
        stream.setReadPosition(3);
        FAIL();
    }
    catch (const std::invalid_argument& error)
    {
        EXPECT_STREQ(error.what(), "Read Position must be smaller than the buffer size");
    }
    try
    {
        // As a signed 32-bit number this is negative and would pass a plain "smaller than the
        // size" test.
        stream.setWritePosition(0x80000000u);
        FAIL();
    }
    catch (const std::invalid_argument& error)
    {
        EXPECT_STREQ(error.what(), "Write Position must be smaller than the buffer size");
    }
    EXPECT_EQ(stream.readPosition, 2);
    EXPECT_EQ(stream.writePosition, 1);
}

TEST(DataStream, ResetPositionsRewindsAWrittenStream)
{
    DataStream stream;
    for (char i = 0; i < 10; ++i)
        stream.write(&i, 1);
    EXPECT_EQ(stream.writePosition, 10);
    stream.resetPositions();
    EXPECT_EQ(stream.writePosition, 0);
    for (char i = 0; i < 10; ++i)
    {
        char value = -1;
        stream.read(&value, 1);
        EXPECT_EQ(value, i);
    }
    char eleventh;
    EXPECT_THROW(stream.read(&eleventh, 1), std::out_of_range);
}

TEST(DataStream, ClearDropsTheDataButKeepsTheRoom)
{
    DataStream stream = streamOf({1, 2, 3, 4, 5, 6, 7, 8, 9});
    uint8_t first = 0;
    stream >> first;
    // The address and capacity are noted here to show later that clear and the shorter record
    // didn't allocate a new buffer.
    const char* room = stream.getBuffer().data();
    const std::size_t capacity = stream.getBuffer().capacity();

    stream.clear();
    EXPECT_TRUE(stream.getBuffer().empty());
    EXPECT_EQ(stream.getBytesLeft(), 0u);
    EXPECT_EQ(stream.readPosition, 0);
    EXPECT_EQ(stream.writePosition, 0);
    EXPECT_THROW(stream >> first, std::out_of_range);

    // A shorter record than the last one holds its own bytes alone, in the same room.
    stream << uint8_t(2) << int32_t(0x01020304);
    EXPECT_THAT(bytesOf(stream), ElementsAre(2, 4, 3, 2, 1));
    EXPECT_EQ(stream.getBuffer().data(), room);
    EXPECT_EQ(stream.getBuffer().capacity(), capacity);
    int32_t index = 0;
    stream >> first >> index;
    EXPECT_EQ(first, 2);
    EXPECT_EQ(index, 0x01020304);
}

TEST(DataStream, WritingBelowTheEndOverwritesAndGrowsOnlyAsFarAsNeeded)
{
    DataStream stream(3);
    EXPECT_THAT(bytesOf(stream), ElementsAre(0, 0, 0));
    // The stream starts as three zero bytes with the write position at 0. The first write replaces
    // bytes 0 and 1; the second starts at 2, replaces the last byte and adds one, so the size
    // becomes 4 and not 5.
    const char bytes[] = {7, 8};
    stream.write(bytes, 2);
    EXPECT_THAT(bytesOf(stream), ElementsAre(7, 8, 0));
    stream.write(bytes, 2);
    EXPECT_THAT(bytesOf(stream), ElementsAre(7, 8, 7, 8));
    EXPECT_EQ(stream.writePosition, 4);

    stream.writePosition = -1;
    EXPECT_THROW(stream.write(bytes, 2), std::out_of_range);
    // Writing at 4, the end, would append; 5 would leave a gap and is refused.
    stream.writePosition = 5;
    EXPECT_THROW(stream.write(bytes, 2), std::out_of_range);
    EXPECT_THAT(bytesOf(stream), ElementsAre(7, 8, 7, 8));
}

TEST(DataStream, ComparesBytesOnly)
{
    DataStream a = streamOf({1, 2});
    DataStream b = streamOf({1, 2});
    b.readPosition = 1;
    EXPECT_TRUE(a == b);
    EXPECT_FALSE(a != b);
    EXPECT_TRUE(a != streamOf({1, 2, 3}));
    EXPECT_TRUE(a != streamOf({1, 3}));
}

TEST(DataStream, CopiesAndMovesCarryPositions)
{
    DataStream source = streamOf({1, 2, 3});
    source.readPosition = 1;

    DataStream copy(source);
    EXPECT_EQ(copy, source);
    EXPECT_EQ(copy.readPosition, 1);
    EXPECT_EQ(copy.writePosition, 3);

    DataStream moved(std::move(source));
    EXPECT_THAT(bytesOf(moved), ElementsAre(1, 2, 3));
    EXPECT_EQ(moved.readPosition, 1);
    EXPECT_TRUE(source.getBuffer().empty());
    // A move empties the source's buffer but not its positions, so the 1 now lies beyond the end.
    // Call clear before using such a stream again.
    EXPECT_EQ(source.readPosition, 1);

    DataStream assigned = streamOf({9});
    assigned = std::move(moved);
    EXPECT_THAT(bytesOf(assigned), ElementsAre(1, 2, 3));
    EXPECT_EQ(assigned.writePosition, 3);
    EXPECT_TRUE(moved.getBuffer().empty());

    DataStream& self = assigned;
    assigned = self;
    EXPECT_THAT(bytesOf(assigned), ElementsAre(1, 2, 3));
}

TEST(DataStream, NestsAsALengthAndItsBytes)
{
    const DataStream inner = streamOf({0xAA, 0xBB, 0xCC});
    DataStream outer = streamOf({0x11});
    outer << inner;
    EXPECT_THAT(bytesOf(outer), ElementsAre(0x11, 3, 0, 0, 0, 0xAA, 0xBB, 0xCC));

    // Skips the leading 0x11. Reading then takes 4 bytes of length and 3 of data, which ends at 1
    // + 4 + 3 = 8. The target's old bytes and read position are replaced.
    outer.readPosition = 1;
    DataStream restored = streamOf({5, 5, 5, 5, 5});
    restored.readPosition = 2;
    outer >> restored;
    EXPECT_EQ(restored, inner);
    EXPECT_EQ(restored.readPosition, 0);
    EXPECT_EQ(restored.writePosition, 0);
    EXPECT_EQ(outer.readPosition, 8);
}

TEST(DataStream, AnEmbeddedStreamThatEndsEarlyKeepsWhatWasThere)
{
    // Announces 2^31 bytes but holds three: no reservation beyond those three.
    DataStream outer = streamOf({0, 0, 0, 0x80, 1, 2, 3});
    DataStream restored;
    EXPECT_EQ(accessErrorOf([&] { outer >> restored; }),
              "DataStream access error: Accessed data exceeds buffer size: 7, offset: 7, access size: 1\n");
    EXPECT_THAT(bytesOf(restored), ElementsAre(1, 2, 3));
    // Shows that the announced length isn't reserved up front, so a damaged length can't claim 2
    // GiB of memory.
    EXPECT_LT(restored.getBuffer().capacity(), 1024u);
    EXPECT_EQ(restored.readPosition, 0);
    EXPECT_EQ(restored.writePosition, 0);
}
