/*
 * Fixes how numbers are turned into short texts for display: scaled with an SI prefix or a number
 * word, or grouped in threes as money. The scaling functions return the number and write the unit
 * through their second argument, and toSIString joins both with a unit name. The last test covers
 * the floating-point comparison.
 */
#include "Utilities/NumberDisplay.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>

TEST(NumberDisplay, SIPrefixScalesAboveOneHundredAndRoundsHalvesAway)
{
    struct Case
    {
        double value;
        double scaled;
        const char* prefix;
    };
    // Scaling starts only above 100: 100 stays, while 100.004 becomes 0.100004k and rounds to
    // 0.1k. Negative values such as -5000 are not scaled, and 1e27 stays at 1000Y because no
    // larger prefix follows. The double nearest to 1.005 lies just below it, hence 1.
    const Case cases[] = {
        {100, 100, ""},     {100.004, 0.1, "k"}, {123456, 0.12, "M"}, {-5000, -5000, ""}, {0.004, 0, ""},
        {0.005, 0.01, ""},  {-0.005, -0.01, ""}, {99.995, 100, ""},   {1.005, 1, ""},     {5e23, 0.5, "Y"},
        {1e27, 1000, "Y"},  {150, 0.15, "k"},    {1e5, 100, "k"},     {100001, 0.1, "M"},
    };
    for (const Case& c : cases)
    {
        // The old text proves that an empty prefix is really written and not just left alone.
        std::string prefix = "stale";
        EXPECT_DOUBLE_EQ(toSIPrefix(c.value, prefix), c.scaled) << c.value;
        EXPECT_EQ(prefix, c.prefix) << c.value;
    }
}

TEST(NumberDisplay, ARoundedZeroIsPositive)
{
    // EXPECT_DOUBLE_EQ takes -0 for 0; the sign shows in the text.
    for (const double value : {0.0, -0.0, 0.004, -0.004, -0.0049})
    {
        std::string name;
        EXPECT_FALSE(std::signbit(toSIPrefix(value, name))) << value;
        EXPECT_FALSE(std::signbit(toNumberWord(value, name))) << value;
    }
    EXPECT_EQ(toSIString(0, "B"), "0B");
    EXPECT_EQ(toSIString(-0.004, "B"), "0B");
    EXPECT_EQ(toSIString(-0.005, "B"), "-0.01B");
}

TEST(NumberDisplay, SIStringsAndNumberWords)
{
    EXPECT_EQ(toSIString(1536, "B"), "1.54kB");
    EXPECT_EQ(toSIString(50, "B"), "50B");
    EXPECT_EQ(toSIString(2500000, "B"), "2.5MB");
    EXPECT_EQ(toSIString(999999999, "B"), "1GB");

    // 1e11 is exactly 100 bill and stays; 1.5e11 would be 150 bill and moves on to 0.15 trill.
    const std::pair<double, std::pair<double, const char*>> words[] = {
        {150, {0.15, "k"}},     {2500000, {2.5, "mill"}},  {3e8, {0.3, "bill"}},
        {1e11, {100, "bill"}},  {1.5e11, {0.15, "trill"}}, {1e15, {1000, "trill"}},
    };
    for (const auto& [value, expected] : words)
    {
        std::string word;
        EXPECT_DOUBLE_EQ(toNumberWord(value, word), expected.first) << value;
        EXPECT_EQ(word, expected.second) << value;
    }
}

TEST(NumberDisplay, MoneyIsGroupedByThreeWithDots)
{
    // The magnitude of the smallest int64_t does not fit in int64_t, so simply negating it would
    // overflow.
    const std::pair<int64_t, const char*> cases[] = {
        {0, "0"},
        {999, "999"},
        {1000, "1.000"},
        {100000, "100.000"},
        {1234567, "1.234.567"},
        {-1234567, "-1.234.567"},
        {-5, "-5"},
        {-1000, "-1.000"},
        {std::numeric_limits<int64_t>::max(), "9.223.372.036.854.775.807"},
        {std::numeric_limits<int64_t>::min(), "-9.223.372.036.854.775.808"},
    };
    for (const auto& [value, text] : cases)
        EXPECT_EQ(createMonetaryString(value), text);
}

TEST(NumberDisplay, EqualsEpsilonIsAnAbsoluteInclusiveTolerance)
{
    // In doubles 1.1 - 1.0 comes out slightly above 0.1, hence false; 0.5f is exact and shows that
    // the bound itself counts.
    EXPECT_FALSE(equalsEpsilon(1.0, 1.1, 0.1));
    EXPECT_TRUE(equalsEpsilon(1.0, 1.0, 0.0));
    EXPECT_TRUE(equalsEpsilon(1.0f, 1.5f, 0.5f));
    EXPECT_FALSE(equalsEpsilon(1.0, 1.0, -1.0));
    EXPECT_FALSE(equalsEpsilon(std::nan(""), 1.0, 10.0));
}
