// One typeface file rasterised at one pixel size, regular or bold, into a
// single RGBA atlas texture that grows on demand up to an edge limit.
//
// Every glyph is rendered once through FreeType when first asked for, packed
// into the atlas row by row from the top left, 3 pixels apart beyond its
// advance, rows lineHeight + 1 apart, and described by a Glyph record
// (Glyph.h). A glyph that would pass the right edge starts the next row; when
// that row's baseline would lie below lineHeight the atlas doubles its edge
// and starts empty: every record is dropped and loaded again on its next
// request, and the generation rises. clearGlyphs empties the atlas the same
// way at its current size.
//
// Size: the atlas is square; it starts at 256 pixels, or at the power of two
// that holds two rows (size 107 and up), and never grows past the edge limit:
// maximumAtlasEdge (2048), or GL_MAX_TEXTURE_SIZE where that is smaller, so
// one atlas takes at most 16 MiB (edge x edge x 4 bytes; its texture the same
// again and a third for the mipmaps the upload makes). Printable ASCII fits
// below the limit up to about size 240. An atlas at its limit that has no
// row left for a glyph starts empty at the same size (as clearGlyphs), and
// a glyph wider than the whole atlas gets a record with its advance and an
// empty quad: it moves the pen and draws nothing.
//
// Holders of glyph coordinates (text meshes, UI batches) keep the generation
// they were built at and rebuild when it changed. Generations come from one
// process-wide count, so no two atlases (of one font or of two, a font made
// again after the FontCache dropped it included) ever share one.
//
// Units: atlas pixels; the pen's y (the current row's baseline) counts upward
// from the atlas's bottom edge. Pixel sizes are FreeType's.
//
// Errors: none are reported. A file that cannot be opened, or a character
// that FreeType cannot load or convert, gives the all-zero record (and is
// tried again on the next request): its text measures 0 wide and draws
// nothing.
//
// GL names owned: the atlas texture, taken by the constructor (from the
// FontAtlasPool, which keeps spare atlases and textures of every edge) and
// uploaded by it and by getTexture when glyphs were added: written over
// where its storage has the atlas's size, loaded anew (with mipmaps, which
// nearest filtering never reads) where it has none or another. A growth
// trades the texture's storage for a spare of the new edge from the pool
// and gives the pool the old one; the texture object stays the font's for
// its life. A font gives its atlas and texture to the pool when it goes.
// Fonts live in the FontCache and must be destroyed while the context
// lives; the FontCache's clear empties the pool after them.
//
// Threads: the main thread only; neither the font, the shared FreeType faces
// nor the generation count are locked.
#pragma once

#include "Ildermoor/Rendering/Textures/AtlasImage.h"
#include "Glyph.h"

#include <boost/filesystem/path.hpp>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>

class Texture;
struct FT_Bitmap_;
struct FT_BitmapGlyphRec_;

class Font
{
public:
    // The edge of a new atlas, unless two rows need more.
    static constexpr int initialAtlasEdge = 256;
    // The largest atlas edge, below GL's limit.
    static constexpr int maximumAtlasEdge = 2048;
    // The pixel bytes of one atlas of every edge a font may have, from the
    // initial edge to the largest.
    static constexpr size_t atlasBytesUpToLargestEdge()
    {
        size_t bytes = 0;
        for (size_t edge = initialAtlasEdge; edge <= maximumAtlasEdge; edge *= 2)
            bytes += edge * edge * 4;
        return bytes;
    }
    // maximumAtlasEdge, or GL_MAX_TEXTURE_SIZE where that is smaller (asked
    // of the current context).
    static int atlasEdgeLimit();

    // The path may name no file (see Errors). Needs a GL context. Preloads
    // the printable ASCII codes 32 to 127 until one finds no room in an
    // atlas at its edge limit; that one and those after it load on demand.
    Font(const boost::filesystem::path& path, int size, bool bold);
    // The same with an atlas that starts and grows no larger than the
    // largest edge (a power of two).
    Font(const boost::filesystem::path& path, int size, bool bold, int largestEdge);
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    // The record of a character (a UTF-16 code unit taken as unsigned),
    // loaded when missing; emptyGlyph when it cannot be loaded. The reference
    // holds until the next glyph load on this font, which may grow or empty
    // the atlas.
    const Glyph& getGlyph(int character);
    // Loads the glyphs of the text's units from the first on and returns the
    // end of the longest run [first, end) whose glyphs the atlas holds
    // together: their records are of the current generation until the next
    // glyph load. Line feeds and carriage returns, which text leaves out,
    // need no glyph. When a glyph finds no room in an atlas at its edge
    // limit, the run is loaded again once into the atlas emptied; a run ends
    // short of the text only where even an empty atlas cannot hold it, and
    // takes at least one unit of a text that has any from first.
    size_t holdGlyphs(const std::u16string& text, size_t first);
    // The atlas texture, uploaded first when glyphs were added since the last
    // upload (whole, with nearest filtering).
    const std::shared_ptr<Texture>& getTexture();
    // Forgets every record and empties the atlas at its size: the pen starts
    // again at the first row, the generation rises and the next getTexture
    // uploads.
    void clearGlyphs();

    // Copies one coverage bitmap into the atlas with its top-left pixel at the
    // column x and the row y counted from the top: A is OR-ed with the
    // coverage and R, G, B are set to 255. Bitmap rows are pitch bytes apart
    // (from the last stored row up when the pitch is negative); 1-bit bitmaps
    // cover fully where a bit is set; bitmaps of other pixel modes copy
    // nothing. Pixels outside the atlas are skipped.
    static void blitGlyph(AtlasImage& atlas, const FT_Bitmap_& bitmap, int x, int y);

    // Called after each growth of the atlas (not when it starts empty at its
    // size); the FontCache keeps its memory count with it. Empty: nothing.
    void setGrowthHook(std::function<void()> hook) { growthHook = std::move(hook); }

    const std::string& getPath() const { return path; }
    int getSize() const { return size; }
    bool isBold() const { return bold; }
    // size x 1.2, truncated: the distance of lines of text.
    int getLineHeight() const { return lineHeight; }
    const std::map<int, Glyph>& getGlyphs() const { return glyphs; }
    const AtlasImage& getAtlas() const { return atlas; }
    int getEdgeLimit() const { return edgeLimit; }
    // Set by every placed glyph, growth and clear; cleared by every upload.
    bool isDirty() const { return dirty; }
    // Changes with every growth and clearGlyphs, to a value no atlas had
    // before: records of an older generation point at pixels that now hold
    // other glyphs.
    uint32_t getGeneration() const { return generation; }

private:
    std::string path;
    int size = 0;
    bool bold = false;
    std::map<int, Glyph> glyphs;
    Glyph emptyGlyph;
    int lineHeight = 0;
    int edgeLimit = 0;
    std::shared_ptr<Texture> texture;
    AtlasImage atlas;
    int penX = 0;
    int penY = 0; // baseline of the current row, up from the bottom edge
    bool dirty = false;
    uint32_t generation = 0;
    std::function<void()> growthHook;

    // What a glyph load did: placed a record (also of a glyph too wide for
    // any atlas), found no record (FreeType failed), or found no room in an
    // atlas at its limit, which it was not allowed to empty.
    enum class Placement
    {
        Placed,
        Failed,
        NoRoom,
    };

    // A FreeType bitmap glyph, released with FT_Done_Glyph.
    struct GlyphImageRelease
    {
        void operator()(FT_BitmapGlyphRec_* image) const;
    };
    using GlyphImage = std::unique_ptr<FT_BitmapGlyphRec_, GlyphImageRelease>;

    // Renders the character at the pen and places it, moving to new rows,
    // growing and, when allowed, emptying an atlas at its limit until it
    // fits. NoRoom leaves the atlas, its records and the pen as they were.
    Placement loadGlyph(int character, bool mayEmpty);
    // True when the unit's glyph is in the atlas or needs none after a load
    // that was not allowed to empty the atlas.
    bool holdGlyph(char16_t unit);
    // The bitmap glyph of the character with its position in atlas
    // coordinates, emboldened when bold; null when FreeType fails.
    GlyphImage renderAtPen(int character) const;
    bool nextRowFits() const;
    void startNextRow();
    // Copies the bitmap, stores its record and moves the pen on.
    void place(int character, const FT_BitmapGlyphRec_& image);
    // The record of a glyph wider than an atlas at its limit: the advance.
    void placeTooWide(int character, const FT_BitmapGlyphRec_& image);
    void growAtlas();
    // Gives the texture storage of the edge, from the FontAtlasPool where it
    // has a spare, and the old storage to the pool.
    void exchangeTextureStorage(int edge);
    // A zeroed atlas of the edges, no records, the pen at the first row, a
    // new generation.
    void restartPacking(int width, int height);
    static uint32_t takeGeneration();
    void upload();
};
