/*
 * Covers the readers that turn text into integers, hex values, floats and integer lists. The
 * single-number readers do not report errors: they take the number at the start of the text, give
 * 0 when there is none and clamp what is too large. Only the list reader can throw, and only in
 * the case the last test shows.
 */
#include "Utilities/NumberParsing.h"

#include <gtest/gtest.h>
#include <limits>

TEST(NumberParsing, DecimalReaderTakesTheLeadingNumber)
{
    // Reading stops at the first character that cannot continue the number, so "0x1A" gives the 0
    // before the x.
    const std::pair<std::string, int32_t> cases[] = {
        {"", 0},
        {"  ", 0},
        {"abc", 0},
        {"-", 0},
        {"12abc", 12},
        {" 7 8", 7},
        {"-12x", -12},
        {"+5", 5},
        {"0x1A", 0},
        {"99999999999", std::numeric_limits<int32_t>::max()},
        {"-99999999999", std::numeric_limits<int32_t>::min()},
        {std::string{'7', '\0', '9'}, 7}, // a zero byte ends the number like any other
    };
    for (const auto& [text, value] : cases)
        EXPECT_EQ(parseDecimalInt(text), value) << text;
}

TEST(NumberParsing, HexReaderAcceptsPrefixAndTwosComplement)
{
    // "123456789a" needs more than 32 bits and is clamped to the maximum, while "-1" reaches the
    // same bits by wrapping round.
    const std::pair<std::string, uint32_t> cases[] = {
        {"ff", 255},        {"0xFF", 255},
        {"FF", 255},        {"0x1f", 31},
        {"zz", 0},          {"", 0},
        {"0x", 0},          {"ff808080", 0xFF808080},
        {"-1", 0xFFFFFFFF}, {"123456789a", 0xFFFFFFFF},
    };
    for (const auto& [text, value] : cases)
        EXPECT_EQ(parseHexInt(text), value) << text;
}

TEST(NumberParsing, FloatReaderClampsToTheFiniteRange)
{
    const std::pair<std::string, float> cases[] = {
        {"1e3", 1000.0f},
        {" -2.5kg", -2.5f},
        {".5", 0.5f},
        {"", 0.0f},
        {".", 0.0f},
        {"nan", 0.0f},
        {"1e50", std::numeric_limits<float>::max()},
        {"-1e50", -std::numeric_limits<float>::max()},
    };
    for (const auto& [text, value] : cases)
        EXPECT_EQ(parseFloat(text), value) << text;
}

TEST(NumberParsing, IntListStopsAtTheFirstPieceWithoutANumber)
{
    // The 4 after "x" is lost although it is valid. "x,1" and "," yield an empty list without an
    // error because they contain a comma.
    EXPECT_EQ(parseIntList("1,2,x,4"), (std::vector<int32_t>{1, 2}));
    EXPECT_EQ(parseIntList("5"), std::vector<int32_t>{5});
    EXPECT_EQ(parseIntList(""), std::vector<int32_t>{});
    EXPECT_EQ(parseIntList(" 3 ,-4x, 5"), (std::vector<int32_t>{3, -4, 5}));
    EXPECT_EQ(parseIntList("x,1"), std::vector<int32_t>{});
    EXPECT_EQ(parseIntList(","), std::vector<int32_t>{});
}

TEST(NumberParsing, IntListWithoutAnyNumberInOnePieceFails)
{
    // Without a comma, a text that is not empty but has no number throws instead.
    for (const std::string text : {"x", " ", "-"})
    {
        try
        {
            parseIntList(text);
            ADD_FAILURE() << "no error for '" << text << "'";
        }
        catch (const std::invalid_argument& error)
        {
            EXPECT_EQ(std::string(error.what()), "Input string '" + text + "' is not a valid int list");
        }
    }
}
