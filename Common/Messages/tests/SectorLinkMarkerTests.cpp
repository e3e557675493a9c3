#include "Messages/SectorLinkMarker.h"

#include <gtest/gtest.h>
#include <random>
#include <regex>
#include <string>
#include <vector>

// The marker is defined by what this expression finds in a whole text: group
// 1 the marker, group 2 its coordinates with the closing bracket.
TEST(SectorLinkMarker, FindsTheGroupsOfTheMarkerExpression)
{
    const std::regex expression(R"(.*(\\s[\(\[](.*?[\)\]])).*)");
    // Whole marker openings among single characters, so that texts hold
    // markers often, half-made ones and stray brackets too.
    const std::vector<std::string> pieces = {R"(\s()", R"(\s[)", ")", "]", "(", "\\", "s", "1", ":"};
    std::mt19937 random(47);
    std::uniform_int_distribution<std::size_t> piece(0, pieces.size() - 1);
    std::uniform_int_distribution<int> length(0, 8);
    int found = 0;
    for (int round = 0; round < 5000; ++round)
    {
        std::string text;
        for (int n = length(random); n > 0; --n)
            text += pieces[piece(random)];
        // Now and then a line break, after which no text matches at all.
        if (round % 10 == 0)
            text.insert(text.size() / 2, round % 20 == 0 ? "\n" : "\r");
        SCOPED_TRACE(text);

        std::smatch groups;
        const bool matches = std::regex_match(text, groups, expression);
        const std::optional<SectorLinkMarker> marker = findLastSectorLink(text);
        ASSERT_EQ(marker.has_value(), matches);
        if (!matches)
            continue;
        ++found;
        EXPECT_EQ(marker->begin, std::size_t(groups.position(1)));
        EXPECT_EQ(text.substr(marker->begin, marker->end - marker->begin), groups[1].str());
        EXPECT_EQ(text.substr(marker->begin + 3, marker->end - marker->begin - 3), groups[2].str());
    }
    // The pieces make markers common enough for the comparison to mean something.
    EXPECT_GT(found, 1000);
}
