#include "Ildermoor/Rendering/Text/TextRenderer.h"

#include "Ildermoor/Rendering/Text/TextMeasuring.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace
{

const char* const layoutFont = "Xolonium";
const int layoutSize = 13;

float layoutWidthOf(const std::u16string& text)
{
    return float(getTextWidth(layoutFont, text, layoutSize, false));
}

} // namespace

TEST(TextLayout, BreaksLongWordsAndBlankRunsAndFillsLinesWordByWord)
{
    // The space must be narrow beside a letter for the blank-run row.
    ASSERT_LE(layoutWidthOf(u"a"), layoutWidthOf(u"   "));
    struct Case
    {
        const char* name;
        std::u16string text;
        // maxWidth: the width of this text plus extra.
        std::u16string widthOf;
        float extra;
        std::vector<std::u16string> lines;
    };
    const Case cases[] = {
        {"empty text", u"", u"abc", 0.0f, {u""}},
        {"a line feed", u"\n", u"abc", 0.0f, {u"", u""}},
        {"an empty paragraph", u"a\n\nb", u"abc", 0.0f, {u"a", u"", u"b"}},
        {"two words that fit", u"ab cd", u"ab cd", 0.0f, {u"ab cd"}},
        // The blanks stay at the end of the first line.
        {"two words that do not", u"ab  cd", u"ab  c", -1.0f, {u"ab  ", u"cd"}},
        {"blanks overflow the line they end", u"ab cd ef", u"ab cd", 0.0f, {u"ab cd ", u"ef"}},
        {"a word cut before the overflowing character", u"abcabc", u"abc", 0.0f, {u"abc", u"abc"}},
        {"a first character wider than the width", u"WW", u"W", -1.0f, {u"", u"W", u"W"}},
        {"a blank run cut like a word", u"a      ", u"   ", 0.0f, {u"a   ", u"   "}},
        // As a blank, 13 would end the first word and the line break after it.
        {"13 is a word character", u"ab\rcd", u"ab\rcd", -1.0f, {u"ab\rc", u"d"}},
        {"a tab is a blank", u"ab\tcd", u"ab\tc", -1.0f, {u"ab\t", u"cd"}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const float maxWidth = layoutWidthOf(c.widthOf) + c.extra;
        EXPECT_EQ(TextRenderer::layoutText(c.text, maxWidth, layoutFont, layoutSize, false), c.lines);
    }
}

TEST(TextLayout, TheUtf8FormLaysOutThroughUtf16)
{
    const std::string umlaut = "\xc3\xa4";
    const float maxWidth = layoutWidthOf(u"\u00e4b c") - 1.0f;
    EXPECT_EQ(TextRenderer::layoutText(umlaut + "b cd", maxWidth, layoutFont, layoutSize, false),
              (std::vector<std::string>{umlaut + "b ", "cd"}));
}
