/*
 * Streams a colour as four bytes, blue first and alpha last, then reads an equal colour back from
 * them.
 */
#include "StreamTesting.h"

#include "Persistence/ColorEncoding.h"

#include <gtest/gtest.h>

TEST(ColorEncoding, AColourIsItsArgbIntegerInLittleEndianOrder)
{
    DataStream stream;
    stream << Color(0x80, 0x10, 0x20, 0x30);
    EXPECT_EQ(bytesOf(stream), (std::vector<uint8_t>{0x30, 0x20, 0x10, 0x80}));

    Color read;
    stream >> read;
    EXPECT_EQ(read, Color(0x80, 0x10, 0x20, 0x30));
}
