/*
 * Exercises ut::format, a wrapper that feeds its arguments to boost::format, and the fixed-width
 * toHexString. The first two tests cover accepted templates and the exceptions raised when
 * template and arguments do not fit.
 */
#include "Utilities/Format.h"

#include <boost/filesystem/path.hpp>
#include <gtest/gtest.h>

TEST(Format, FillsPositionalAndPrintfDirectives)
{
    EXPECT_EQ(ut::format("position %1% is not free", 7), "position 7 is not free");
    EXPECT_EQ(ut::format("Create canvas of size %i x %i", 1024, 768), "Create canvas of size 1024 x 768");
    EXPECT_EQ(ut::format("100%% done"), "100% done");
    // In Boost the type letter does not convert the argument, so %i prints 2.5 in full.
    EXPECT_EQ(ut::format("%i", 2.5), "2.5");
    EXPECT_EQ(ut::format("%s", 42), "42");
    // A path streams itself in quotes with & as the escape sign, so the inner quote becomes &"
    // while a plain string stays bare.
    EXPECT_EQ(ut::format("%1% %2%", std::string("file"), boost::filesystem::path("a\"b")), "file \"a&\"b\"");
    EXPECT_EQ(ut::format("GL DBG: %1% %2% %3% %4%: %5%", std::string("a"), std::string("b"), std::string("c"), 7u,
                         "text"),
              "GL DBG: a b c 7: text");
    EXPECT_EQ(ut::format(boost::format("%1%-%2%"), std::string("x"), 1.5f), "x-1.5");
}

TEST(Format, WrongArgumentCountsThrowTheLibraryErrors)
{
    EXPECT_THROW(ut::format("index %1% is out of range", 1, 2), boost::io::too_many_args);
    EXPECT_THROW(ut::format("GL DBG: %1% %2% %3% %4%: %5%", 1, 2, 3, 4), boost::io::too_few_args);
    EXPECT_THROW(ut::format("broken %"), boost::io::bad_format_string);
}

TEST(Format, HexTextHasExactlyEightDigits)
{
    EXPECT_EQ(toHexString(255), "000000ff");
    // Negative numbers appear as their two's complement bits.
    EXPECT_EQ(toHexString(-1), "ffffffff");
    EXPECT_EQ(toHexString(0), "00000000");
    EXPECT_EQ(toHexString(0x7fffffff), "7fffffff");
}
