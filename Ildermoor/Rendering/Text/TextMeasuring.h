// Widths of texts in a font of the FontCache (name, pixel size, bold), in
// whole pixels: the sum of the glyph advances of the text's UTF-16 code units,
// each taken as unsigned. Characters the font cannot render measure 0.
// Measuring loads missing glyphs into the font's atlas.
//
// Threads: the main thread only, as the FontCache.
#pragma once

#include <string>

class Font;

// The UTF-8 form is converted to UTF-16 first.
int getTextWidth(const std::string& fontName, const std::string& text, int size, bool bold);
int getTextWidth(const std::string& fontName, const std::u16string& text, int size, bool bold);
// The same in a font already at hand.
int getTextWidth(Font& font, const std::u16string& text);

// The longest beginning of the text no wider than maxWidth: it stops at the
// first unit that does not fit, even if narrower ones after it would.
std::u16string clipTextToWidth(const std::string& fontName, const std::u16string& text, int size, bool bold,
                               int maxWidth);
// The same on UTF-8 texts, converted to UTF-16 and back.
std::string clipTextToWidth(const std::string& fontName, const std::string& text, int size, bool bold, int maxWidth);
