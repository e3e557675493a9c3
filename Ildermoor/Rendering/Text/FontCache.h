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
// Memory: the cache keeps at most maximumAtlasBytes (64 MiB) of atlas images
// (getAtlasBytes: the sum of the atlases' pixel bytes; each texture takes the
// same again and a third for its mipmaps), beside the fonts of the current
// frame. When a new font, or the growth of a cached font's atlas, takes the
// sum past the cap, the least recently used fonts that the current frame has
// not used are dropped until it holds; the font made or grown stays. A font
// is used when getFont, shareFont or findFont return it. A dropped font is
// made again on its next request. The game's own text uses about twenty
// fonts (Xolonium at 12 to 50 pixels, regular and bold, and Arial at 10 to
// 16), whose atlases take 7.25 MiB together: they all stay, beside three
// atlases of the largest edge (16 MiB each, Font.h) for text at the large
// sizes that scripts may ask for. Fonts at every size in range draw: a
// single font never takes more than the cap.
//
// Frames: the fonts that a frame uses stay until it ends (endFrame, which
// Rendering::present calls through TextRenderer::ageMeshCache), even where
// they take more than the cap together, so that text whose fonts need more
// (a tooltip of eight lines at the largest sizes) is not made again line by
// line in every frame. A frame's own fonts are dropped, least recently used
// first, only past maximumFrameAtlasBytes (256 MiB, sixteen atlases of the
// largest edge), which bounds what a script can make a frame hold. At the
// end of a frame the fonts that it did not use are dropped down to the cap;
// its own stay for the next frame, which drops them as soon as it makes or
// grows a font that needs their room. Outside the frames of a client (tests,
// tools), all requests until the first endFrame make one frame. The atlases
// and textures of dropped fonts serve the next fonts of their edge
// (FontAtlasPool.h).
//
// A pointer handed out by getFont or findFont holds until the font is
// dropped: at a request that makes a font, at a glyph load that grows another
// font's atlas, at endFrame (for a font of an earlier frame), or at clear;
// within its frame a font is dropped only past the frame's limit. Callers
// use the font at once; a holder across such calls (a UI batch) shares the
// font (shareFont), which then lives until the holder lets it go, with its
// texture, outside the count. Text meshes keep no font: their atlas
// generation is one no other atlas has (Font.h), so a font made again never
// passes for the one dropped.
//
// Fonts are all dropped by clear, which the text-mesh cache calls when it
// empties itself at shutdown; the spare atlases and textures go with them.
//
// Threads: the main thread only (fonts need the GL context); not locked.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

class Font;

constexpr int minimumFontSize = 1;
constexpr int maximumFontSize = 256;

class FontCache
{
public:
    static constexpr size_t maximumAtlasBytes = size_t(64) << 20;
    static constexpr size_t maximumFrameAtlasBytes = 4 * maximumAtlasBytes;

    // Never null; loads the font on first use (needs the GL context).
    static Font* getFont(const std::string& name, int size, bool bold);
    // The same font, shared with the caller.
    static std::shared_ptr<Font> shareFont(const std::string& name, int size, bool bold);
    // The cached font of the triple (a size out of range brought into it,
    // without a line), or null: makes nothing.
    static Font* findFont(const std::string& name, int size, bool bold);
    // The character's advance in whole pixels, loading its glyph when needed.
    static int getGlyphAdvance(const std::string& fontName, int character, int size, bool bold);
    // Drops every font and the FontAtlasPool's spares, and forgets the sizes
    // out of range it wrote about; later requests load anew.
    static void clear();
    // Ends the current frame: the fonts that it did not use are dropped down
    // to the cap, and its own may go from now on.
    static void endFrame();
    // The pixel bytes of the atlases of the fonts cached now.
    static size_t getAtlasBytes();

private:
    struct Table;
    static Table& getTable();
    static void noteGrowth(int64_t key);
    // Drops the least recently used fonts but the one kept until the atlases
    // fit the cap, sparing the current frame's up to the frame's limit.
    static void dropLeastRecentlyUsed(const Font& kept);
};
