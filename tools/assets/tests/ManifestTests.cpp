/*
 * Tests the manifest parser on texts held in memory: the columns it reads, the lookups on the
 * result and the messages for bad lines. The name passed beside the stream stands in for a file
 * name and appears in those messages.
 */
#include "Manifest.h"

#include <gtest/gtest.h>

#include <sstream>
#include <stdexcept>

namespace
{

// The message of the exception that reading the text throws, or "" when it throws none.
std::string parseErrorOf(const std::string& text)
{
    std::istringstream stream(text);
    try
    {
        Manifest::parse(stream, "m.txt");
    }
    catch (const std::runtime_error& error)
    {
        return error.what();
    }
    return "";
}

} // namespace

TEST(Manifest, ReadsColumnsAndSkipsCommentsAndBlankLines)
{
    // Columns may be separated by several spaces and a line may be indented; everything after the
    // third column is a source word.
    std::istringstream text("# comment\n\n  data/a.png   icon  128x128-rgba  ringed-beam\n"
                            "data/fonts/F.ttf font truetype pkg /usr/share/f.ttf\n");
    const Manifest manifest = Manifest::parse(text, "m.txt");
    ASSERT_EQ(manifest.entries().size(), 2u);
    const AssetEntry& icon = manifest.entries()[0];
    EXPECT_EQ(icon.path, "data/a.png");
    EXPECT_EQ(icon.kind, "icon");
    EXPECT_EQ(icon.format, "128x128-rgba");
    EXPECT_EQ(icon.source, std::vector<std::string>{"ringed-beam"});
    EXPECT_EQ(manifest.entries()[1].source, (std::vector<std::string>{"pkg", "/usr/share/f.ttf"}));
    // find points at the entry within the manifest, not at a copy, so the pointer lives no longer
    // than the manifest.
    EXPECT_EQ(manifest.find("data/fonts/F.ttf"), &manifest.entries()[1]);
    EXPECT_EQ(manifest.find("data/missing.png"), nullptr);
    EXPECT_EQ(manifest.ofKind("font").size(), 1u);
}

TEST(Manifest, RefusesShortLinesAndRepeatedPaths)
{
    struct Case
    {
        std::string text;
        std::string error;
    };
    // Line numbers start at 1 and count comments too: the repeated path is on the third line,
    // after one comment. The last case makes sure that a valid line gives no error.
    const Case cases[] = {
        {"data/a.png icon\n", "m.txt:1: expected a path, a kind and a format"},
        {"# c\ndata/a.png icon 1x1-rgb\ndata/a.png icon 1x1-rgb\n", "m.txt:3: data/a.png is listed twice"},
        {"data/a.png icon 1x1-rgb\n", ""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(parseErrorOf(c.text), c.error);
    }
    EXPECT_THROW(Manifest::read("/nonexistent/manifest.txt"), std::runtime_error);
}
