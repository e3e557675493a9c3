/*
 * Pins the ordering and the equality of a font description, which is a name, a size and a bold
 * flag. One test walks a table of pairs already in order and compares each pair both ways round;
 * the other changes one member at a time against a fixed value and expects inequality.
 */
#include "Ildermoor/Rendering/Text/FontDescription.h"

#include <gtest/gtest.h>
#include <string>

TEST(FontDescription, OrdersByNameBytesThenSizeThenBold)
{
    struct Case
    {
        const char* what;
        FontDescription lower;
        FontDescription higher;
    };
    // In some rows the later members point the other way: "Xol" at 30 bold still comes before
    // "Xolonium" at 10, so comparing sizes first would fail.
    const Case cases[] = {
        {"a prefix first", {"Xol", 30, true}, {"Xolonium", 10, false}},
        {"the empty name first", {"", 99, true}, {"A", 1, false}},
        {"capitals before small letters", {"Zeta", 13, false}, {"alpha", 13, false}},
        {"bytes as unsigned: a byte above 0x7f after every ASCII one",
         {"Xolonium", 13, false},
         {"\xc3\xa9toile", 13, false}},
        {"the name before the size", {"Arial", 40, false}, {"Xolonium", 12, false}},
        {"then the size", {"Xolonium", 12, true}, {"Xolonium", 13, false}},
        {"a negative size first", {"Xolonium", -1, false}, {"Xolonium", 0, false}},
        {"then bold, false first", {"Xolonium", 13, false}, {"Xolonium", 13, true}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        EXPECT_TRUE(c.lower < c.higher);
        // An operator that answered true both ways would pass the line above.
        EXPECT_FALSE(c.higher < c.lower);
        EXPECT_FALSE(c.lower == c.higher);
        EXPECT_TRUE(c.lower != c.higher);
    }
}

TEST(FontDescription, IsEqualOnlyWhenAllThreeAre)
{
    const FontDescription xolonium{"Xolonium", 13, false};
    EXPECT_EQ(xolonium, (FontDescription{"Xolonium", 13, false}));
    EXPECT_FALSE(xolonium < (FontDescription{"Xolonium", 13, false}));
    EXPECT_NE(xolonium, (FontDescription{"xolonium", 13, false}));
    EXPECT_NE(xolonium, (FontDescription{"Xolonium", 14, false}));
    EXPECT_NE(xolonium, (FontDescription{"Xolonium", 13, true}));
    // The explicit length of 9 keeps the trailing zero byte, which a strcmp comparison would not
    // see.
    EXPECT_NE(xolonium, (FontDescription{std::string("Xolonium\0", 9), 13, false})) << "bytes, not C strings";
}
