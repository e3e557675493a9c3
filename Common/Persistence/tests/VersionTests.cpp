/*
 * Checks how a Version is read from text, printed, ordered and stored in a DataStream. The table
 * of inputs goes through parseError, which turns a thrown runtime_error into its message, so
 * accepted and refused texts share one loop. The other tests build values with the constructors
 * and compare whole versions, which also shows which parts an operation drops or leaves alone.
 */
#include "Persistence/DataStream.h"
#include "Persistence/ValueEncoding.h"
#include "Persistence/Version.h"
#include "StreamTesting.h"
#include "Utilities/ValueText.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sstream>
#include <stdexcept>

using testing::ElementsAre;

namespace
{

struct ParseCase
{
    std::string input;
    std::string error; // empty when the text parses
    Version expected;
};

// An empty result means that no runtime_error was thrown. The version is passed by reference so
// that the caller can also see what a failed read did to it.
std::string parseError(const std::string& input, Version& version)
{
    std::istringstream stream(input);
    try
    {
        stream >> version;
    }
    catch (const std::runtime_error& error)
    {
        return error.what();
    }
    return "";
}

} // namespace

TEST(Version, ParsesTheTaggedAndPlainForms)
{
    const std::string unexpected = "error parsing version, unexpected format";
    const std::string noNumbers = "error parsing version, expected numbers between dots";
    const ParseCase cases[] = {
        {"Beta 0.8.6", "", Version("Beta", 0, 8, 6, "")},
        {"Beta 0.8.6 r4847", "", Version("Beta", 0, 8, 6, "")},
        {"1.2", "", Version(1, 2, 0, "")},
        {"1.2.3.77", "", Version(1, 2, 3, "77")},
        {"1.2b", "", Version(1, 2, 0, "")},
        {"  -3.+4.05", "", Version(-3, 4, 5, "")},
        {"1", unexpected, {}},
        {"1.2.3.4.5", unexpected, {}},
        {"Beta 12", unexpected, {}},
        {"1..2", noNumbers, {}},
        {"x1.2", noNumbers, {}},
        {"1.2.3.", noNumbers, {}},
        {"1.99999999999", noNumbers, {}},
        {"", "error parsing version, no input", {}},
        {" \t\n", "error parsing version, no input", {}},
    };
    for (const ParseCase& parse : cases)
    {
        SCOPED_TRACE(parse.input);
        const Version untouched("old", 9, 9, 9, "9");
        // Starting from values that no row expects shows both that success sets every part and
        // that failure changes none.
        Version version = untouched;
        EXPECT_EQ(parseError(parse.input, version), parse.error);
        EXPECT_EQ(version, parse.error.empty() ? parse.expected : untouched);
    }
}

TEST(Version, ParsingLeavesTheStreamAsTheTwoWordReadsLeaveIt)
{
    std::istringstream tagged("Beta 0.8.6 r4847");
    Version version;
    tagged >> version;
    EXPECT_TRUE(tagged.good());
    std::string rest;
    tagged >> rest;
    EXPECT_EQ(rest, "r4847");

    std::istringstream plain("1.2");
    plain >> version;
    // No exception came from this read, yet the stream has failed: the state of the stream does
    // not tell whether a version was parsed.
    EXPECT_TRUE(plain.fail());
}

TEST(Version, PrintsTagNumbersAndBuild)
{
    EXPECT_EQ(ut::toString(Version(1, 2, 0, "")), "1.2");
    EXPECT_EQ(ut::toString(Version("Beta", 1, 2, 3, "")), "Beta 1.2.3");
    EXPECT_EQ(ut::toString(Version(1, 0, 0, "7")), "1.0 r7");
    EXPECT_EQ(ut::toString(Version(3, 3, 0, "")), "3.3");
    EXPECT_EQ(ut::toString(gameVersion()), "Beta 0.8.6 r4847");
    EXPECT_EQ(gameVersion(), Version("Beta", 0, 8, 6, "4847"));
}

TEST(Version, OrdersByNumbersThenBuildTextIgnoringTheTag)
{
    EXPECT_LT(Version(1, 2, 3, "a"), Version(1, 2, 3, "b"));
    EXPECT_GT(Version(1, 10, 0, ""), Version(1, 9, 5, ""));
    EXPECT_LT(Version(-1, 0, 0, ""), Version(0, 0, 0, ""));
    // Builds compare as text, not as numbers: '1' sorts before '4', so "10000" comes before
    // "4847".
    EXPECT_LT(Version(0, 8, 6, "10000"), Version(0, 8, 6, "4847"));
    EXPECT_LT(Version(0, 8, 6, "48"), Version(0, 8, 6, "4847"));
    EXPECT_LE(Version(1, 2, 3, "x"), Version(1, 2, 3, "x"));
    EXPECT_GE(Version(1, 2, 3, "x"), Version(1, 2, 3, "x"));

    const Version beta("Beta", 1, 2, 3, "");
    const Version plain(1, 2, 3, "");
    // Equality looks at the tag and < does not, so both directions must give the same six answers.
    for (const auto& [a, b] : {std::pair(beta, plain), std::pair(plain, beta)})
    {
        EXPECT_FALSE(a == b);
        EXPECT_FALSE(a < b);
        EXPECT_FALSE(a <= b);
        EXPECT_TRUE(a != b);
        EXPECT_TRUE(a > b);
        EXPECT_TRUE(a >= b);
    }
}

TEST(Version, StoresTagAndNumbersButNotTheBuild)
{
    DataStream stream;
    stream << gameVersion();
    // The length of the tag comes first as four bytes, lowest first, then its letters, then 0, 8
    // and 6 in four bytes each. Build 4847 appears nowhere.
    EXPECT_THAT(bytesOf(stream), ElementsAre(4, 0, 0, 0, 'B', 'e', 't', 'a', 0, 0, 0, 0, 8, 0, 0, 0, 6, 0, 0, 0));

    Version restored;
    stream >> restored;
    EXPECT_EQ(restored, Version("Beta", 0, 8, 6, ""));

    Version kept(1, 1, 1, "old build");
    // Goes back to the start so that the same bytes can be read again, now into a version that
    // already has a build.
    stream.resetPositions();
    stream >> kept;
    EXPECT_EQ(kept, Version("Beta", 0, 8, 6, "old build"));
}
