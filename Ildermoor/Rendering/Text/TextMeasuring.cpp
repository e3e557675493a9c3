/*
 * Sums glyph advances one UTF-16 unit at a time. The overloads taking a font name convert the text
 * and look up the font, then end in the loop over a Font; clipping runs the same sum with a limit.
 */
#include "TextMeasuring.h"

#include "Font.h"
#include "FontCache.h"
#include "Utilities/SaturatingTruncation.h"
#include "Utilities/Utf.h"

namespace
{

// The running width as integer pixels, the advance added in float; a text
// wider than an int holds (millions of characters at a large size) stays at
// its largest value.
int textWidthWithAdvance(int width, float advance)
{
    // The fraction is dropped at every step, not once at the end: two advances of 7.6 give 7, then
    // 14.6 cut to 14, not 15.
    return saturatingTruncation<int>(double(float(width) + advance));
}

} // namespace

int getTextWidth(const std::string& fontName, const std::string& text, int size, bool bold)
{
    return getTextWidth(fontName, toUtf16(text), size, bold);
}

int getTextWidth(const std::string& fontName, const std::u16string& text, int size, bool bold)
{
    return getTextWidth(*FontCache::getFont(fontName, size, bold), text);
}

int getTextWidth(Font& font, const std::u16string& text)
{
    int width = 0;
    for (const char16_t unit : text)
        width = textWidthWithAdvance(width, font.getGlyph(int(unit)).advance);
    return width;
}

std::u16string clipTextToWidth(const std::string& fontName, const std::u16string& text, int size, bool bold,
                               int maxWidth)
{
    Font& font = *FontCache::getFont(fontName, size, bold);
    std::u16string clipped;
    int width = 0;
    for (const char16_t unit : text)
    {
        const float advance = font.getGlyph(int(unit)).advance;
        // Tested before the sum is cut to whole pixels: at width 14 an advance of 7.6 does not fit
        // into 21, while a sum of exactly maxWidth does.
        if (float(width) + advance > float(maxWidth))
            break;
        clipped += unit;
        width = textWidthWithAdvance(width, advance);
    }
    return clipped;
}

std::string clipTextToWidth(const std::string& fontName, const std::string& text, int size, bool bold, int maxWidth)
{
    return toUtf8(clipTextToWidth(fontName, toUtf16(text), size, bold, maxWidth));
}
