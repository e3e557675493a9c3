// Line breaking of TextRenderer: texts cut into lines that fit a width.

#include "TextRenderer.h"

#include "Font.h"
#include "FontCache.h"

#include "Utilities/StringSplitting.h"
#include "Utilities/Utf.h"

#include <cstddef>
#include <string>
#include <vector>

namespace
{

bool isLayoutBlank(char16_t unit)
{
    return unit == u' ' || unit == u'\t';
}

// The unit's advance in whole pixels (units taken as unsigned).
int layoutAdvance(Font& font, char16_t unit)
{
    return int(font.getGlyph(int(unit)).advance);
}

// Copies the text, putting a line feed before every unit that takes the run
// it belongs to past maxWidth; the run then starts again with that unit.
// Units for which endsRun holds belong to no run and end the current one.
template <typename EndsRun>
std::u16string breakLongTextRuns(const std::u16string& text, float maxWidth, Font& font, EndsRun endsRun)
{
    std::u16string broken;
    broken.reserve(text.size());
    int runWidth = 0;
    for (const char16_t unit : text)
    {
        if (endsRun(unit))
        {
            runWidth = 0;
        }
        else
        {
            const int advance = layoutAdvance(font, unit);
            runWidth += advance;
            if (float(runWidth) > maxWidth)
            {
                broken += u'\n';
                runWidth = advance;
            }
        }
        broken += unit;
    }
    return broken;
}

// Fills lines word by word: a word character that takes the line past
// maxWidth moves its whole word, from the word's start, to the next line;
// the blanks before the word stay at the end of the finished line. A word
// that overflows at the start of its line stays there: it has no line
// before it to leave behind.
void fillTextParagraph(const std::u16string& paragraph, float maxWidth, Font& font, std::vector<std::u16string>& lines)
{
    size_t lineStart = 0;
    size_t wordStart = 0;
    bool inWord = false;
    int lineWidth = 0;
    for (size_t i = 0; i < paragraph.size(); ++i)
    {
        const char16_t unit = paragraph[i];
        if (isLayoutBlank(unit))
        {
            inWord = false;
        }
        else if (!inWord)
        {
            inWord = true;
            wordStart = i;
        }
        lineWidth += layoutAdvance(font, unit);
        if (inWord && float(lineWidth) > maxWidth && wordStart > lineStart)
        {
            lines.push_back(paragraph.substr(lineStart, wordStart - lineStart));
            lineStart = wordStart;
            lineWidth = 0;
            for (size_t j = wordStart; j <= i; ++j)
                lineWidth += layoutAdvance(font, paragraph[j]);
        }
    }
    lines.push_back(paragraph.substr(lineStart));
}

} // namespace

std::vector<std::u16string> TextRenderer::layoutText(const std::u16string& text, float maxWidth,
                                                     const std::string& fontName, int size, bool bold)
{
    Font& font = *FontCache::getFont(fontName, size, bold);
    const std::u16string wordsBroken =
        breakLongTextRuns(text, maxWidth, font, [](char16_t unit) { return isLayoutBlank(unit) || unit == u'\n'; });
    const std::u16string blanksBroken =
        breakLongTextRuns(wordsBroken, maxWidth, font, [](char16_t unit) { return !isLayoutBlank(unit); });

    std::vector<std::u16string> lines;
    for (const std::u16string& paragraph : split(blanksBroken, "\n"))
        fillTextParagraph(paragraph, maxWidth, font, lines);
    return lines;
}

std::vector<std::string> TextRenderer::layoutText(const std::string& text, float maxWidth, const std::string& fontName,
                                                  int size, bool bold)
{
    std::vector<std::string> lines;
    for (const std::u16string& line : layoutText(toUtf16(text), maxWidth, fontName, size, bold))
        lines.push_back(toUtf8(line));
    return lines;
}
