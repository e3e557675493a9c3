/*
 * Pins down what a Rarity is to the rest of the program: a number with a name, a colour, an order
 * and a one-byte form in a stream. A table covers the known grades, and the tests after it cover
 * comparison, the list from allRarities and numbers outside the known range. Such numbers can be
 * held, compared and written, and fail only when a name, colour or text is asked for.
 */
#include "Persistence/GameValueEncoding.h"
#include "Utilities/Rarity.h"
#include "Persistence/DataStream.h"
#include "Persistence/tests/StreamTesting.h"

#include <gtest/gtest.h>
#include <sstream>

namespace
{

std::string textOf(const Rarity& rarity)
{
    std::ostringstream text;
    text << rarity;
    return text.str();
}

} // namespace

TEST(Rarity, EachGradeHasItsNameColourAndByte)
{
    struct Case
    {
        RarityType type;
        int32_t number;
        const char* name;
        uint32_t argb;
        uint8_t byte;
    };
    // The byte is the number's low eight bits in two's complement, which makes Petty's -1 the byte
    // 0xFF.
    const Case cases[] = {
        {RarityType::Petty, -1, "Petty", 0xFF707070, 0xFF},
        {RarityType::Common, 0, "Common", 0xFFFFFFFF, 0x00},
        {RarityType::Uncommon, 1, "Uncommon", 0xFF00D000, 0x01},
        {RarityType::Rare, 2, "Rare", 0xFF0070DD, 0x02},
        {RarityType::Exceptional, 3, "Exceptional", 0xFFFFC040, 0x03},
        {RarityType::Exotic, 4, "Exotic", 0xFFFF4010, 0x04},
        {RarityType::Legendary, 5, "Legendary", 0xFF7A00CC, 0x05},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const Rarity rarity(c.type);
        EXPECT_EQ(Rarity(c.number), rarity);
        EXPECT_EQ(rarity.name(), c.name);
        EXPECT_EQ(textOf(rarity), c.name);
        EXPECT_EQ(rarity.color().toInt(), c.argb);

        DataStream stream;
        stream << rarity;
        EXPECT_EQ(bytesOf(stream), std::vector<uint8_t>{c.byte});
        // Starts as Exotic, so that a read that does nothing fails in the other rows.
        Rarity read(RarityType::Exotic);
        stream >> read;
        // The byte has to be read as signed: 0xFF must give -1 again, not 255.
        EXPECT_EQ(static_cast<int32_t>(read.value), c.number);
    }
}

TEST(Rarity, DefaultIsCommon)
{
    const Rarity rarity;
    EXPECT_EQ(rarity.value, RarityType::Common);
    EXPECT_EQ(textOf(rarity), "Common");
}

TEST(Rarity, ComparesByNumber)
{
    const std::vector<Rarity> all = allRarities();
    // Compares each pair in both directions and each grade with itself. Using the indexes as the
    // expected order works only because allRarities ascends without duplicates, which the next
    // test checks.
    for (size_t i = 0; i < all.size(); ++i)
        for (size_t j = 0; j < all.size(); ++j)
        {
            SCOPED_TRACE(testing::Message() << i << " against " << j);
            EXPECT_EQ(all[i] == all[j], i == j);
            EXPECT_EQ(all[i] != all[j], i != j);
            EXPECT_EQ(all[i] < all[j], i < j);
            EXPECT_EQ(all[i] > all[j], i > j);
            EXPECT_EQ(all[i] <= all[j], i <= j);
            EXPECT_EQ(all[i] >= all[j], i >= j);
        }
}

TEST(Rarity, AllRaritiesAscendFromPettyToLegendary)
{
    const std::vector<Rarity> all = allRarities();
    ASSERT_EQ(all.size(), 7u);
    // Index 0 must be -1 (Petty) and index 6 must be 5 (Legendary), so a gap or a swap fails too.
    for (size_t i = 0; i < all.size(); ++i)
        EXPECT_EQ(static_cast<int32_t>(all[i].value), int32_t(i) - 1);
}

TEST(Rarity, UnknownNumberIsKeptButHasNoNameOrColour)
{
    const Rarity seven(7);
    EXPECT_GT(seven, Rarity(RarityType::Legendary));
    EXPECT_LT(Rarity(-2), Rarity(RarityType::Petty));

    DataStream stream;
    stream << seven;
    EXPECT_EQ(bytesOf(stream), std::vector<uint8_t>{0x07});

    EXPECT_EQ(errorOf<std::runtime_error>([&] { seven.name(); }), "unknown RarityType: 7");
    EXPECT_EQ(errorOf<std::runtime_error>([&] { seven.color(); }), "unknown RarityType: 7");
    EXPECT_EQ(errorOf<std::runtime_error>([&] { textOf(seven); }), "unknown RarityType: 7");
    EXPECT_EQ(errorOf<std::runtime_error>([] { Rarity(-2).name(); }), "unknown RarityType: -2");
}
