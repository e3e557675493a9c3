/*
 * Checks that a Seed passes through a DataStream as eight bytes, lowest first, and that reading
 * one from seven bytes throws std::out_of_range and leaves both the seed and the read position as
 * they were.
 */
#include "Persistence/SeedEncoding.h"

#include "Persistence/DataStream.h"
#include "StreamTesting.h"

#include <gtest/gtest.h>

TEST(SeedEncoding, EightLittleEndianBytes)
{
    DataStream stream;
    stream << Seed(0x0102030405060708ULL);
    EXPECT_EQ(bytesOf(stream), (std::vector<uint8_t>{0x08, 0x07, 0x06, 0x05, 0x04, 0x03, 0x02, 0x01}));

    Seed read(0);
    stream >> read;
    EXPECT_EQ(read.value, 0x0102030405060708ULL);
}

TEST(SeedEncoding, ShortStreamLeavesTheSeedUnchanged)
{
    DataStream stream = streamOf({1, 2, 3, 4, 5, 6, 7});
    Seed seed(42);
    EXPECT_NE(accessErrorOf([&] { stream >> seed; }), "");
    EXPECT_EQ(seed.value, 42u);
    EXPECT_EQ(stream.readPosition, 0);
}
