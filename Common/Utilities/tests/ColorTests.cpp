/*
 * Pins down the four-byte colour type: its layout, its conversions from and to integers, floats
 * and vectors, its arithmetic, order and text. Integer arguments put alpha first, whereas a vec4
 * carries it last in w. Results computed as fractions return to bytes through one clamping rule,
 * which the float test states and the arithmetic tests rely on. The name lookup uses a map shared
 * through Color itself, so its test has to clean up after itself.
 */
#include "Utilities/Color.h"

#include <cmath>
#include <gtest/gtest.h>
#include <map>
#include <sstream>

namespace
{

// Channels as (a, r, g, b) integers, for readable failures.
std::vector<int> channels(const Color& color)
{
    return {color.a, color.r, color.g, color.b};
}

} // namespace

TEST(Color, ChannelsAreStoredAsAlphaRedGreenBlue)
{
    EXPECT_EQ(channels(Color()), (std::vector<int>{255, 0, 0, 0}));
    EXPECT_EQ(Color().toInt(), 0xFF000000u);
    EXPECT_EQ(channels(Color(0x80FF0000u)), (std::vector<int>{128, 255, 0, 0}));
    EXPECT_EQ(Color(0x12345678u).toInt(), 0x12345678u);
    // Integer channels keep their low byte instead of being clamped, so 0x101 becomes 1.
    EXPECT_EQ(channels(Color(0x101, 0x102, 0x103, 0x104)), (std::vector<int>{1, 2, 3, 4}));
    EXPECT_EQ(channels(Color(10, 20, 30)), (std::vector<int>{255, 10, 20, 30}));
    EXPECT_EQ(packColor(1, 2, 3, 4), Color(1, 2, 3, 4));

    const Color stored(1, 2, 3, 4);
    // The bytes lie in memory as alpha, red, green, blue. On a little-endian machine this differs
    // from the byte order of toInt, where alpha is the highest byte, so the two forms can't be
    // exchanged by copying memory.
    const uint8_t* memory = reinterpret_cast<const uint8_t*>(&stored);
    EXPECT_EQ(std::vector<int>(memory, memory + 4), (std::vector<int>{1, 2, 3, 4}));
}

TEST(Color, FloatsGoThroughTheByteRule)
{
    // Values above 1 and NaN end at 255, negative ones at 0. The NaN result matters for division,
    // where 0 / 0 occurs.
    const std::pair<float, int> cases[] = {
        {0.5f, 128}, {0.498f, 127}, {1.0f, 255}, {2.0f, 255}, {NAN, 255}, {-1.0f, 0}, {0.0f, 0},
    };
    for (const auto& [value, channel] : cases)
    {
        EXPECT_EQ(Color(value, value, value, value).r, channel) << value;
        Color color;
        color.setGreen(value);
        EXPECT_EQ(color.g, channel) << value;
    }
    EXPECT_EQ(channels(Color(0.5f, 1.0f, 0.0f)), (std::vector<int>{255, 128, 255, 0}));
    EXPECT_EQ(channels(ColorARGB(0.0f, 1.0f, 0.5f, 0.0f)), (std::vector<int>{0, 255, 128, 0}));
    // Alpha is read from w: the vector (0, 0.5, 1, 0) gives alpha 0, red 0, green 128 and blue
    // 255.
    EXPECT_EQ(channels(Color(glm::vec4(0.0f, 0.5f, 1.0f, 0.0f))), (std::vector<int>{0, 0, 128, 255}));
    EXPECT_EQ(channels(Color(glm::vec3(1.0f, 0.5f, 0.0f))), (std::vector<int>{255, 255, 128, 0}));
}

TEST(Color, ConvertsToFloatVectors)
{
    EXPECT_EQ(Color(255, 255, 255, 255).toVec4(), glm::vec4(1.0f));
    EXPECT_EQ(Color(0, 255, 0, 0).toVec3(), glm::vec3(1.0f, 0.0f, 0.0f));
    const glm::vec4 mixed = Color(51, 102, 0, 255).toVec4();
    EXPECT_FLOAT_EQ(mixed.x, 0.4f);
    EXPECT_FLOAT_EQ(mixed.w, 0.2f);
}

TEST(Color, ArithmeticWorksOnAllFourChannels)
{
    const Color color(255, 200, 100, 50);
    EXPECT_EQ(color * Color(255, 255, 255, 255), color);
    EXPECT_EQ(color + color, Color(255, 255, 200, 100));
    // Channels multiply as fractions of 255: 128 * 128 / 255 is about 64, so multiplying by 255
    // changes nothing.
    EXPECT_EQ(channels(Color(128, 128, 128, 128) * Color(255, 128, 0, 64)), (std::vector<int>{128, 64, 0, 32}));
    EXPECT_EQ(Color(10, 20, 30, 40) - Color(20, 10, 30, 50), Color(0, 10, 0, 0));
    // Each channel shows one case of division: 0 / 0 is NaN and gives 255, 100 / 200 is 0.5 and
    // gives 128, 60 / 0 is infinite and gives 255, and 255 / 255 is 1.
    EXPECT_EQ(Color(0, 100, 60, 255) / Color(0, 200, 0, 255), Color(255, 128, 255, 255));
    EXPECT_EQ(Color(100, 100, 100, 100) * 0.5f, Color(50, 50, 50, 50));
    EXPECT_EQ(Color(100, 100, 100, 100) / 2.0f, Color(50, 50, 50, 50));
    EXPECT_EQ(Color(0, 0, 0, 0) + 0.5f, Color(128, 128, 128, 128));
    EXPECT_EQ(Color(255, 255, 255, 0) - 0.5f, Color(128, 128, 128, 0));

    Color compound(100, 100, 100, 100);
    compound *= 2.0f;
    compound -= Color(0, 100, 0, 0);
    EXPECT_EQ(compound, Color(200, 100, 200, 200));
}

TEST(Color, OrderComparesSignedIntegers)
{
    // Alpha is the top byte, so from 128 upwards it sets the sign bit and the colour compares as
    // negative. Opaque colours therefore sort before fully transparent ones.
    EXPECT_TRUE(Color(255, 255, 0, 0) < Color(0, 0, 0, 0));
    EXPECT_TRUE(Color(0, 0, 0, 0) > Color(255, 255, 0, 0));
    EXPECT_TRUE(Color(128, 0, 0, 0) < Color(255, 0, 0, 0));
    EXPECT_TRUE(Color(255, 0, 0, 0) < Color(0, 0, 0, 0));
    EXPECT_TRUE(Color(0, 0, 0, 0) < Color(127, 0, 0, 0));
    EXPECT_TRUE(Color(255, 1, 0, 0) < Color(255, 1, 0, 1));
    EXPECT_FALSE(Color(255, 1, 2, 3) < Color(255, 1, 2, 3));
    EXPECT_TRUE(Color(255, 1, 2, 3) != Color(254, 1, 2, 3));

    std::map<Color, int> keyed{{Color(0, 0, 0, 0), 1}, {Color(255, 255, 0, 0), 2}, {Color(128, 0, 0, 0), 3}};
    std::vector<int> order;
    for (const auto& [color, value] : keyed)
        order.push_back(value);
    // As signed integers the keys are 0, -65536 and the lowest int, so the map visits them in the
    // reverse of the order given.
    EXPECT_EQ(order, (std::vector<int>{3, 2, 1}));
}

TEST(Color, TextFormNamesEveryChannelInDecimal)
{
    std::ostringstream text;
    // std::hex is set to show that the stream's number base does not leak into the text: 128 must
    // not appear as 80.
    text << std::hex << Color() << ' ' << Color(255, 0, 128, 255);
    EXPECT_EQ(text.str(), "(a255r0g0b0) (a255r0g128b255)");
}

TEST(Color, NameRegistryAnswersOnlyWhatWasFilledIn)
{
    const Color teal(255, 0, 128, 128);
    try
    {
        (void)teal.getName();
        ADD_FAILURE() << "no error for a colour without a name";
    }
    catch (const std::out_of_range& error)
    {
        EXPECT_STREQ(error.what(), "map::at");
    }

    Color::getNameMap()[teal] = "teal";
    EXPECT_EQ(teal.getName(), "teal");
    // The map outlives this test, so the entry is removed to keep the colour nameless for others
    // in the same process.
    Color::getNameMap().erase(teal);
}

TEST(Color, NormalizedScalesToUnitLength)
{
    EXPECT_EQ(Color(0, 0, 0).normalized(), Color(0, 0, 0));
    EXPECT_EQ(Color(10, 0, 0, 0).normalized(), Color(0, 0, 0));
    EXPECT_EQ(Color(10, 255, 0, 0).normalized(), Color(255, 255, 0, 0));
    // Only red, green and blue count towards the length: 30 and 40 give 50, so the fractions are
    // 0.6 and 0.8, or 153 and 204. Alpha comes out as 255, and black stays black instead of
    // dividing by zero.
    EXPECT_EQ(Color(0, 30, 40, 0).normalized(), Color(255, 153, 204, 0));
}
