/*
 * Pins down the bytes that Rarity and TradingGood take in a DataStream, and what reading them back
 * gives. Values are written with <<, compared byte by byte and read again with >>. Streams that
 * end too early must report an access error and leave the target as it was.
 */
#include "Persistence/GameValueEncoding.h"
#include "Persistence/DataStream.h"
#include "Persistence/ValueEncoding.h"
#include "Persistence/tests/StreamTesting.h"

#include <gtest/gtest.h>

TEST(GameValueEncoding, RarityKeepsTheLowByteAndReadsItSignExtended)
{
    struct Case
    {
        int32_t written;
        uint8_t byte;
        int32_t read;
    };
    // For example, 300 is 0x12C: the byte 0x2C travels and reads as 44. -257 ends in the byte
    // 0xFF, which reads as -1.
    const Case cases[] = {
        {7, 0x07, 7},       {127, 0x7F, 127}, {128, 0x80, -128}, // the high bit reads as the sign
        {-128, 0x80, -128}, {300, 0x2C, 44},                     // only the low eight bits travel
        {-257, 0xFF, -1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.written);
        DataStream stream;
        stream << Rarity(c.written);
        EXPECT_EQ(bytesOf(stream), std::vector<uint8_t>{c.byte});
        Rarity read;
        stream >> read;
        EXPECT_EQ(static_cast<int32_t>(read.value), c.read);
    }
}

TEST(GameValueEncoding, RarityFromAnEmptyStreamStaysUnchanged)
{
    DataStream stream;
    Rarity rarity(RarityType::Rare);
    EXPECT_NE(accessErrorOf([&] { stream >> rarity; }), "");
    EXPECT_EQ(rarity, Rarity(RarityType::Rare));
}

TEST(GameValueEncoding, DefaultTradingGoodTakes24Bytes)
{
    DataStream stream;
    stream << TradingGood();
    // Four empty texts take a four-byte length each and the two floats four bytes each: 16 + 8 =
    // 24, all zero.
    EXPECT_EQ(bytesOf(stream), std::vector<uint8_t>(24, 0));
}

TEST(GameValueEncoding, TradingGoodWritesItsTextsThenPriceAndSize)
{
    const TradingGood good("Ore", "Ores", "Raw", "i.png", 2.5f, -1.0f);
    DataStream stream;
    stream << good;
    // Lengths and floats go low byte first, and texts have no terminator: 2.5 is 0x40200000 and is
    // stored as 00 00 20 40.
    const std::vector<uint8_t> expected = {
        3,    0,    0,    0,    'O', 'r', 'e',           // name
        4,    0,    0,    0,    'O', 'r', 'e', 's',      // plural
        3,    0,    0,    0,    'R', 'a', 'w',           // description
        5,    0,    0,    0,    'i', '.', 'p', 'n', 'g', // icon
        0x00, 0x00, 0x20, 0x40,                          // price 2.5
        0x00, 0x00, 0x80, 0xBF,                          // size -1
    };
    EXPECT_EQ(bytesOf(stream), expected);

    TradingGood read;
    stream >> read;
    EXPECT_EQ(stream.getBytesLeft(), 0u);
    EXPECT_EQ(read.name, "Ore");
    EXPECT_EQ(read.plural, "Ores");
    EXPECT_EQ(read.description, "Raw");
    EXPECT_EQ(read.icon, "i.png");
    EXPECT_EQ(read.price, 2.5f);
    EXPECT_EQ(read.size, -1.0f);
}

TEST(GameValueEncoding, TradingGoodFromEveryShorterStreamStaysUnchanged)
{
    DataStream full;
    full << TradingGood("Ore", "Ores", "Raw", "i.png", 2.5f, 1.0f);
    const std::vector<uint8_t> bytes = bytesOf(full);
    // The full encoding has 39 bytes, so the cuts run from 0 to 38. At 38 all four texts and the
    // price are complete, yet nothing may be assigned until the size has been read too.
    for (size_t length = 0; length < bytes.size(); ++length)
    {
        SCOPED_TRACE(length);
        DataStream stream = streamOf(std::vector<uint8_t>(bytes.begin(), bytes.begin() + long(length)));
        // Differs from the streamed good in every field, so that a partial assignment shows.
        TradingGood good("Gold", "Gold", "Shiny", "g.png", 9.0f, 3.0f);
        EXPECT_NE(accessErrorOf([&] { stream >> good; }), "");
        EXPECT_EQ(good.name, "Gold");
        EXPECT_EQ(good.icon, "g.png");
        EXPECT_EQ(good.price, 9.0f);
        EXPECT_EQ(good.size, 3.0f);
    }
}
