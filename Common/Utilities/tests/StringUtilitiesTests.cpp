/*
 * Checks the string helpers for case, trimming, searching and replacing at their edges: empty
 * text, bytes above ASCII and overlapping matches. Each test passes literals in and compares the
 * returned text or truth value, so the tests share no state.
 */
#include "Utilities/StringUtilities.h"

#include <gtest/gtest.h>

TEST(StringUtilities, CaseChangesOnlyAsciiLetters)
{
    // The two bytes are the UTF-8 form of one letter. Case changes must leave bytes above 7F
    // alone, or they would damage such sequences.
    const std::string upperUmlaut = "\xC3\x84", lowerUmlaut = "\xC3\xA4";
    EXPECT_EQ(toLower(upperUmlaut + "BC"), upperUmlaut + "bc");
    EXPECT_EQ(toUpper(lowerUmlaut + "bc-1"), lowerUmlaut + "BC-1");
    EXPECT_EQ(capitalize("hELLO wORLD"), "Hello world");
    EXPECT_EQ(capitalize(""), "");
    EXPECT_EQ(lowerFirst("ABC"), "aBC");
    EXPECT_EQ(lowerFirst(""), "");
}

TEST(StringUtilities, TrimAndCollapseHandleEveryWhiteSpaceByte)
{
    EXPECT_EQ(trim(" \t\r\n"), "");
    EXPECT_EQ(trim("\v a b \f"), "a b");
    const std::string noBreakSpace = "\xA0"; // white space of Latin-1, not of ASCII
    EXPECT_EQ(trim(noBreakSpace + "a "), noBreakSpace + "a");
    EXPECT_EQ(trim(""), "");

    EXPECT_EQ(collapseWhitespace("a  b"), "a b");
    // A run shrinks to its first character, not to a blank: two line breaks leave one line break,
    // while " \t\n " leaves the blank it starts with.
    EXPECT_EQ(collapseWhitespace("\n\n"), "\n");
    EXPECT_EQ(collapseWhitespace("a \t\n b"), "a b");
    EXPECT_EQ(collapseWhitespace(" x  "), " x ");
}

TEST(StringUtilities, SearchTreatsEmptyPartsAsPresent)
{
    EXPECT_TRUE(startsWith("abc", ""));
    EXPECT_TRUE(endsWith("abc", ""));
    EXPECT_FALSE(startsWith("ab", "abc"));
    EXPECT_FALSE(endsWith("bc", "abc"));
    EXPECT_TRUE(endsWith("abc", "bc"));
    EXPECT_TRUE(contains("abc", ""));
    EXPECT_TRUE(contains("abc", 'c'));
    EXPECT_FALSE(contains("abc", 'd'));
    EXPECT_EQ(concat("ab", "cd"), "abcd");
}

TEST(StringUtilities, ReplaceAllScansOnlyTheInput)
{
    struct Case
    {
        const char* text;
        const char* from;
        const char* to;
        const char* result;
    };
    // In "aaa" the match at 0 becomes "b" and the single "a" left over stays, giving "ba".
    // Inserted text is not scanned again, so replacing "a" with "aa" ends. An empty search text
    // changes nothing.
    const Case cases[] = {
        {"aaa", "aa", "b", "ba"}, {"ab", "a", "aa", "aab"}, {"aaaa", "aa", "a", "aa"},
        {"", "a", "b", ""},       {"abc", "", "x", "abc"},  {"a.b.c", ".", "::", "a::b::c"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(replaceAll(c.text, c.from, c.to), c.result) << c.text << " " << c.from;
}
