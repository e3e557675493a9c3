/*
 * Covers the reading of colour tables whose lines hold red, green, blue and a name. Single lines
 * go through parseColorNameLine, which yields a colour with its tidied name or nothing. Whole
 * texts go through parseColorNames, which gathers the results in a map keyed by colour. The last
 * test runs both over the data file in the source tree.
 */
#include "TemporaryFolder.h"

#include "Utilities/ColorNames.h"
#include "Utilities/StringSplitting.h"

#include <gtest/gtest.h>
#include <map>
#include <string>

TEST(ColorNames, ReadsNamesInEitherSpellingWithTheirShade)
{
    struct Case
    {
        std::string line;
        std::string name;
    };
    // A final digit 1 to 4 turns into a leading word, while 5 stays as a number. Capitals after
    // small letters start a new word, but a run of capitals does not, hence "Goldenrodyellow". The
    // comparison is exact, including the blank at the end of "Star Gray ".
    const Case cases[] = {
        {"255 250 250 snow", "Snow"},
        {"255 250 250 ghost white", "Ghost White"},
        {"255 250 250 GhostWhite", "Ghost White"},
        {"255 250 250\tghost   WHITE \r", "Ghost White"},
        {"255 250 250 snow1", "Star Snow"},
        {"255 250 250 snow2", "Eternal Snow"},
        {"255 250 250 snow3", "Infinity Snow"},
        {"255 250 250 snow4", "Solar Snow"},
        {"255 250 250 snow5", "Snow 5"},
        {"255 250 250 gray41", "Star Gray "},
        {"255 250 250 DeepSkyBlue3", "Infinity Deep Sky Blue"},
        {"255 250 250 LightGOLDENRODYellow", "Light Goldenrodyellow"},
        {"255 250 250 1", "Star 1"},
    };
    for (const Case& c : cases)
    {
        const auto named = parseColorNameLine(c.line);
        // ASSERT leaves the test on failure, so the empty result is not dereferenced below.
        ASSERT_TRUE(named) << c.line;
        EXPECT_EQ(named->second, c.name) << c.line;
        EXPECT_EQ(named->first.toInt(), 0xFFFFFAFAu) << c.line;
    }
}

TEST(ColorNames, SkipsMalformedLinesAndKeepsTheLaterName)
{
    const std::string text = "# red green blue name\n"
                             "\n"
                             "10 20 light\n"
                             "orange 1 2 3\n"
                             "1 2 3\n"
                             "99999999999 0 0 huge\n"
                             "255 0 0 red\n"
                             "256 -1 511 wrapped\n"
                             "255 0 0 crimson\n";
    // Only three lines give entries, and two of those share a key, so "Crimson" replaces "Red".
    // Channels keep their low eight bits: 256 becomes 0, while -1 and 511 become 255. A number too
    // large for an int drops the line instead.
    const std::map<Color, std::string> expected = {
        {Color(0xFFFF0000u), "Crimson"},
        {Color(0xFF00FFFFu), "Wrapped"},
    };
    EXPECT_EQ(parseColorNames(text), expected);
    EXPECT_TRUE(parseColorNames("").empty());
}

TEST(ColorNames, TheShippedFileNamesEveryLineButItsComments)
{
    const std::string text = readWholeFile(std::string(VANTREL_SOURCE_DIR) + "/data/rgb.txt");
    int named = 0;
    for (const std::string& line : split(text, "\n"))
    {
        if (line.empty() || line.front() == '#')
            continue;
        EXPECT_TRUE(parseColorNameLine(line)) << line;
        ++named;
    }
    EXPECT_GE(named, 300);

    const std::map<Color, std::string> names = parseColorNames(text);
    EXPECT_EQ(names.at(Color(255, 250, 250)), "Snow");
    EXPECT_EQ(names.at(Color(248, 248, 255)), "Ghost White");
    EXPECT_EQ(names.at(Color(238, 233, 233)), "Eternal Snow");
}
