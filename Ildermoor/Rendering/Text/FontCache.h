// The process-wide table of fonts: text code names a font by its name (the
// file name without extension, "Xolonium"), its pixel size and bold, and
// gets the one Font of that triple, loaded from the data folder on first use.
//
// Files, relative to the working folder: data/fonts/<name>.ttf, else
// data/fonts/<name>.otf, else data/<name>.otf, which is taken unchecked (a
// name without a file gives a font whose text measures 0 and draws nothing;
// no message). Entries are keyed by the 64-bit hash (hashDataStream, seed 0)
// of a stream holding the name (uint32 length and bytes), the size (int32)
// and bold (one byte); the triple itself is not kept.
//
// Sizes run from minimumFontSize to maximumFontSize pixels: a larger font
// rasterises for tens of seconds, and one of 2^31 - 1 pixels cannot be
// measured in an int. A size outside is served by the font of the nearest
// size in range; the first request of such a size writes one line, "font size
// <size> out of range 1 to 256: using <nearest>", and no font is made for it.
// Scripts are refused such sizes where they enter.
//
// Fonts live until clear, which the text-mesh cache calls when it empties
// itself at shutdown; pointers handed out are valid until then.
//
// Threads: the main thread only (fonts need the GL context); not locked.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>

class Font;

constexpr int minimumFontSize = 1;
constexpr int maximumFontSize = 256;

class FontCache
{
public:
    // Never null; loads the font on first use (needs the GL context).
    static Font* getFont(const std::string& name, int size, bool bold);
    // The character's advance in whole pixels, loading its glyph when needed.
    static int getGlyphAdvance(const std::string& fontName, int character, int size, bool bold);
    // Destroys every font and its atlas texture; later requests load anew.
    static void clear();

private:
    static std::unordered_map<int64_t, std::shared_ptr<Font>>& getTable();
};
