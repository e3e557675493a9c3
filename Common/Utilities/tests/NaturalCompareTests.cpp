/*
 * Checks an ordering of names in which runs of digits count as numbers, first pair by pair and
 * then as the comparator handed to std::sort.
 */
#include "Utilities/NaturalCompare.h"

#include <algorithm>
#include <gtest/gtest.h>

TEST(NaturalCompare, DigitRunsCompareByValueWhenTheyFit)
{
    struct Case
    {
        const char* a;
        const char* b;
        bool before;
    };
    // "x2" and "x02" give false both ways round, so they are equivalent and a sort may leave them
    // in either order. "ship9" precedes "ship10" because 9 < 10.
    const Case cases[] = {
        {"ship9", "ship10", true},
        {"ship10", "ship9", false},
        {"a", "a1", true},
        {"x2", "x02", false},
        {"x02", "x2", false},
        {"Z", "a", true},
        {"v2147483648", "v3", true}, // too long for 32 bits: compared as bytes
        {"v2147483647", "v3", false},
        {"", "a", true},
        {"", "", false},
        {"a-5", "a-10", true},
        {"\xE9", "z", false}, // bytes compare unsigned
        {"ab", "abc", true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(naturalCompare(c.a, c.b), c.before) << c.a << " < " << c.b;
}

TEST(NaturalCompare, SortsSavedShipNamesForDisplay)
{
    std::vector<std::string> names{"ship10", "ship2", "Ship1", "ship1b", "ship1"};
    std::sort(names.begin(), names.end(), naturalCompare);
    EXPECT_EQ(names, (std::vector<std::string>{"Ship1", "ship1", "ship1b", "ship2", "ship10"}));
}
