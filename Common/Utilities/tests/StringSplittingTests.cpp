/*
 * Pins how split, splitBySeparator, splitRuns, splitQuoted and ut::splitWords cut text, and above
 * all which empty pieces they keep. split takes its second argument as a set of single separators,
 * while splitBySeparator matches it as one unit. Empty text gives one empty piece from split,
 * splitBySeparator and splitWords, but no piece at all from splitRuns and splitQuoted. The checks
 * compare whole lists, so a lost or extra empty piece fails them.
 */
#include "Utilities/StringSplitting.h"

#include <gtest/gtest.h>

using Pieces = std::vector<std::string>;

TEST(StringSplitting, SplitKeepsEmptyPiecesAtEverySeparatorByte)
{
    EXPECT_EQ(split("a,,b", ","), (Pieces{"a", "", "b"}));
    EXPECT_EQ(split("", ","), (Pieces{""}));
    EXPECT_EQ(split(",", ","), (Pieces{"", ""}));
    EXPECT_EQ(split("a;b,c", ",;"), (Pieces{"a", "b", "c"}));
    EXPECT_EQ(split("a,b", ""), (Pieces{"a,b"}));

    // The form that fills a given list replaces its contents, so "stale" must be gone afterwards.
    std::list<std::string> list{"stale"};
    split("x,y", ",", list);
    EXPECT_EQ(list, (std::list<std::string>{"x", "y"}));
}

TEST(StringSplitting, WideSplitIgnoresSeparatorBytesAboveAscii)
{
    EXPECT_EQ(split(u"a,\u00e9b", ","), (std::vector<std::u16string>{u"a", u"\u00e9b"}));
    // The unit 00E9 has the value of the byte E9, yet that byte never separates.
    EXPECT_EQ(split(u"a\u00e9b", "\xE9"), (std::vector<std::u16string>{u"a\u00e9b"}));
}

TEST(StringSplitting, SplitBySeparatorEndsOnEveryInput)
{
    EXPECT_EQ(splitBySeparator("a--b", "--"), (Pieces{"a", "b"}));
    EXPECT_EQ(splitBySeparator("ab", "--"), (Pieces{"ab"}));
    EXPECT_EQ(splitBySeparator(",a,,b,", ","), (Pieces{"", "a", "", "b", ""}));
    // Matches are taken from the left without overlap: the first two dashes end an empty piece and
    // the third is left over as "-".
    EXPECT_EQ(splitBySeparator("---", "--"), (Pieces{"", "-"}));
    EXPECT_EQ(splitBySeparator("", "-"), (Pieces{""}));
    EXPECT_EQ(splitBySeparator("", ""), (Pieces{""}));
    EXPECT_EQ(splitBySeparator("abc", ""), (Pieces{"abc"}));
}

TEST(StringSplitting, SplitRunsCutsAtEveryChangeOfSide)
{
    // No byte is dropped: digits and other bytes alternate as runs, and the pieces joined give the
    // input again.
    EXPECT_EQ(splitRuns("file12b007", "0123456789"), (Pieces{"file", "12", "b", "007"}));
    EXPECT_EQ(splitRuns("", "0123456789"), Pieces{});
    EXPECT_EQ(splitRuns("12", "0123456789"), (Pieces{"12"}));
    EXPECT_EQ(splitRuns("a..b", std::set<char>{'.'}), (Pieces{"a", "..", "b"}));
}

TEST(StringSplitting, SplitQuotedGroupsQuotedBlanks)
{
    EXPECT_EQ(splitQuoted("a \"b c\" \"\""), (Pieces{"a", "b c", ""}));
    EXPECT_EQ(splitQuoted("x\"y\"z"), (Pieces{"x", "y", "z"}));
    EXPECT_EQ(splitQuoted("  a   b "), (Pieces{"a", "b"}));
    EXPECT_EQ(splitQuoted("\"\""), (Pieces{""}));
    // A quote that is never closed discards the whole result, even the "a" in front of it.
    EXPECT_EQ(splitQuoted("a\"b"), Pieces{});
    EXPECT_EQ(splitQuoted(""), Pieces{});
}

TEST(StringSplitting, SplitWordsKeepsTrailingBreaks)
{
    // Blanks stay at the end of the word before them. After a line break comes a piece for the
    // blanks that open the next line, empty if there are none, hence "ab\n", "", "cd". A lone
    // carriage return does not break.
    const std::pair<const char*, Pieces> cases[] = {
        {"hello world", {"hello ", "world"}},
        {"ab\ncd", {"ab\n", "", "cd"}},
        {"a\n b", {"a\n", " ", "b"}},
        {" a", {" ", "a"}},
        {"a\n", {"a\n", ""}},
        {"", {""}},
        {"a  b", {"a  ", "b"}},
        {"a\rb", {"a\rb"}},
    };
    for (const auto& [text, pieces] : cases)
        EXPECT_EQ(ut::splitWords(text), pieces) << text;
}
