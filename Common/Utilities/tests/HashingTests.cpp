/*
 * Pins the exact results of the hash functions, so that a change to the mixing shows up as a
 * failure. The wrapper types hold signed integers, which affects their order but not their bits.
 * CityHash results are compared with the underlying library, while hashBytes and stringHash are
 * checked against fixed numbers. Both of these mix a byte in as h ^ (byte ^ (h << 5)), with the
 * byte taken as signed.
 */
#include "Utilities/CityHash.h"
#include "Utilities/Hashing.h"
#include "Utilities/StringHash.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

TEST(Hashing, DefaultHashesAreZeroAndCompareAsSignedIntegers)
{
    EXPECT_EQ(Hash32().value, 0);
    EXPECT_EQ(Hash64().value, 0);
    EXPECT_EQ(Hash32(), Hash32{});
    EXPECT_EQ(Hash64(), Hash64{});

    // With the top bit set the value is the lowest int64, so it sorts before 0. An unsigned
    // comparison would place it last.
    const Hash64 topBitSet{std::numeric_limits<int64_t>::min()};
    EXPECT_LT(topBitSet, Hash64{0});
    EXPECT_LT(topBitSet, Hash64{1});
    EXPECT_GT(Hash64{2}, Hash64{1});
    EXPECT_LE(Hash64{1}, Hash64{1});
    EXPECT_NE(Hash64{1}, Hash64{2});
    EXPECT_LT(Hash32{-1}, Hash32{0});
    EXPECT_GE(Hash32{5}, Hash32{-5});
}

TEST(Hashing, WrappersGiveThePublishedValuesUnchanged)
{
    // The last text holds a zero byte and one above 0x7F, so a wrapper that stopped at the zero
    // would give a different hash.
    const std::vector<std::string> texts = {"", "a", "Vantrel", std::string(100, 'x'), std::string("\0\xff", 2)};
    for (const std::string& text : texts)
    {
        SCOPED_TRACE(text);
        EXPECT_EQ(CityHash32(text).value, static_cast<int32_t>(city::CityHash32(text.data(), text.size())));
        for (const uint64_t seed : {uint64_t(0), uint64_t(1), ~uint64_t(0)})
        {
            const auto published = static_cast<int64_t>(city::CityHash64WithSeed(text.data(), text.size(), seed));
            EXPECT_EQ(CityHash64WithSeed(text, seed).value, published);
            EXPECT_EQ(CityHash64WithSeed(text.data(), text.size(), seed).value, published);
        }
    }
    // The empty text with seed 0 hashes to 0.
    EXPECT_EQ(CityHash64WithSeed("", 0).value, 0);
}

TEST(Hashing, HashBytesMixesSignedBytes)
{
    Hash64 unchanged{5431};
    // A length of 0 leaves the hash as it was, so hashing can be continued in pieces.
    hashBytes(unchanged, "abc", 0);
    EXPECT_EQ(unchanged.value, 5431);

    // 0xFF counts as -1, 0x80 as -128.
    const unsigned char high[] = {0xff, 0x80};
    Hash64 allBits{0};
    // Starting from 0 the shift adds nothing, which leaves only the byte, widened with its sign to
    // 64 bits.
    hashBytes(allBits, high, 1);
    EXPECT_EQ(static_cast<uint64_t>(allBits.value), 0xFFFFFFFFFFFFFFFFULL);
    Hash64 negative{0};
    hashBytes(negative, high + 1, 1);
    EXPECT_EQ(static_cast<uint64_t>(negative.value), 0xFFFFFFFFFFFFFF80ULL);

    // The bits shifted out of the top are dropped.
    Hash64 top{std::numeric_limits<int64_t>::min()};
    const unsigned char zero = 0;
    // The single set bit leaves the top in the shift by 5, and the byte is 0, so the hash stays
    // the same.
    hashBytes(top, &zero, 1);
    EXPECT_EQ(top.value, std::numeric_limits<int64_t>::min());

    // Two bytes from 1: h = 1 ^ (1 ^ 32) = 32, then 32 ^ (2 ^ 1024) = 1058.
    const unsigned char two[] = {1, 2};
    Hash64 sequence{1};
    hashBytes(sequence, two, 2);
    EXPECT_EQ(sequence.value, 1058);
}

TEST(StringHash, GivesTheFixedValues)
{
    // A null pointer gives 0, while an empty text gives the start value 5381, so the two can be
    // told apart.
    EXPECT_EQ(stringHash(nullptr), 0u);
    EXPECT_EQ(stringHash(""), 5381u);
    EXPECT_EQ(stringHash("abc"), 0x0AD5A985u);

    // For "x", 5381 ^ (5381 << 5) is 177573, and mixing in 120 gives 177629. Neighbouring letters
    // differ only in the low bits, because the last byte is mixed in without a shift after it.
    const std::vector<std::pair<const char*, uint32_t>> directions = {{"-x", 5506288}, {"x", 177629},   {"-y", 5506289},
                                                                      {"y", 177628},   {"-z", 5506290}, {"z", 177631}};
    for (const auto& [text, hash] : directions)
        EXPECT_EQ(stringHash(text), hash) << text;

    // A byte above 0x7F enters as a negative number: 0xE9 as -23.
    EXPECT_EQ(stringHash("\xE9"), (5381u ^ (5381u << 5)) ^ static_cast<uint32_t>(-23));
}

TEST(StringHash, ConstantFormAgreesWithTheRuntimeForm)
{
    // static_assert makes the compiler evaluate the hash, which proves that the function can serve
    // in constant expressions.
    static_assert(stringHashOf("abc") == 0x0AD5A985u);
    static_assert(stringHashOf("") == 5381u);
    // The texts with bytes above 0x7F matter most here, since both forms must widen them with the
    // same sign.
    const char* const texts[] = {"", "x", "-z", "red", "Legendary", "property", "\xE9t\xFF", "__vantreltype"};
    for (const char* text : texts)
        EXPECT_EQ(stringHashOf(text), stringHash(text)) << text;

    // A zero byte counts in the view, where the C text ends before it.
    EXPECT_NE(stringHashOf(std::string_view("red\0x", 5)), stringHash("red"));
}
