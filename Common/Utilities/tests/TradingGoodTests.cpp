/*
 * Checks the construction, comparison and printing of TradingGood. Equality compares the three
 * texts exactly and price and size with a tolerance below one hundredth, and it leaves the icon
 * out. Printing gives the name alone.
 */
#include "Utilities/TradingGood.h"

#include <gtest/gtest.h>
#include <sstream>

TEST(TradingGood, ConstructorsFillTheSixFields)
{
    const TradingGood empty;
    // The joined text is empty only if all four texts are.
    EXPECT_EQ(empty.name + empty.plural + empty.description + empty.icon, "");
    EXPECT_EQ(empty.price, 0.0f);
    EXPECT_EQ(empty.size, 0.0f);

    const TradingGood good("Ore", "Ores", "Raw", "i.png", 2.5f, 0.5f);
    EXPECT_EQ(good.name, "Ore");
    EXPECT_EQ(good.plural, "Ores");
    EXPECT_EQ(good.description, "Raw");
    EXPECT_EQ(good.icon, "i.png");
    EXPECT_EQ(good.price, 2.5f);
    EXPECT_EQ(good.size, 0.5f);
}

TEST(TradingGood, EqualityIgnoresTheIconAndToleratesSmallNumberDifferences)
{
    const TradingGood base("Ore", "Ores", "Raw", "i.png", 10.0f, 1.0f);
    struct Case
    {
        const char* what;
        TradingGood other;
        bool equal;
    };
    // Each row changes at most one field of base, so a failure points to that field. 10.005 is
    // 0.005 away and still equal, 10.5 is not. The texts differ by as little as a letter's case or
    // a trailing blank.
    const Case cases[] = {
        {"same", base, true},
        {"other icon", {"Ore", "Ores", "Raw", "other.png", 10.0f, 1.0f}, true},
        {"price 10.005", {"Ore", "Ores", "Raw", "i.png", 10.005f, 1.0f}, true},
        {"price 10.5", {"Ore", "Ores", "Raw", "i.png", 10.5f, 1.0f}, false},
        {"size 1.005", {"Ore", "Ores", "Raw", "i.png", 10.0f, 1.005f}, true},
        {"size 1.5", {"Ore", "Ores", "Raw", "i.png", 10.0f, 1.5f}, false},
        {"other name", {"ore", "Ores", "Raw", "i.png", 10.0f, 1.0f}, false},
        {"other plural", {"Ore", "Ore", "Raw", "i.png", 10.0f, 1.0f}, false},
        {"other description", {"Ore", "Ores", "Raw ", "i.png", 10.0f, 1.0f}, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // Both orders are compared, as the tolerance must work whichever side is larger, and !=
        // must be the exact opposite.
        EXPECT_EQ(base == c.other, c.equal);
        EXPECT_EQ(c.other == base, c.equal);
        EXPECT_EQ(base != c.other, !c.equal);
    }
}

TEST(TradingGood, DifferenceOfExactlyOneHundredthIsUnequal)
{
    TradingGood a;
    TradingGood b;
    // Measured against 0 the difference is 0.01f itself, without rounding. The limit must be a
    // float too: 0.01f lies slightly below the double 0.01, and a comparison with that would call
    // the goods equal.
    b.price = 0.01f;
    EXPECT_NE(a, b);
    b.price = 0.0f;
    // The price is back at 0, so the size alone decides; its negative sign shows that the distance
    // counts, not the signed difference.
    b.size = -0.01f;
    EXPECT_NE(a, b);
}

TEST(TradingGood, PrintsItsName)
{
    std::ostringstream text;
    text << TradingGood("Ore", "Ores", "Raw", "i.png", 2.5f, 0.5f);
    EXPECT_EQ(text.str(), "Ore");
}
