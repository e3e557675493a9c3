// One typeface file rasterised at one pixel size, regular or bold, into a
// single RGBA atlas texture that grows on demand.
//
// Every glyph is rendered once through FreeType when first asked for (the
// printable ASCII codes 32 to 127 at construction), packed into the atlas row
// by row from the top left, 3 pixels apart beyond its advance, rows
// lineHeight + 1 apart, and described by a Glyph record (Glyph.h). A glyph
// that would pass the right edge starts the next row; when that row's
// baseline would lie below lineHeight the atlas doubles its edge and starts
// empty: every record is dropped and loaded again on its next request, and
// the generation rises. clearGlyphs empties the atlas the same way at its
// current size. Holders of glyph coordinates (text meshes, UI batches) keep
// the generation they were built at and rebuild when it changed.
//
// Units: atlas pixels; the pen's y (the current row's baseline) counts upward
// from the atlas's bottom edge. Pixel sizes are FreeType's.
//
// Errors: none are reported. A file that cannot be opened, or a character
// that FreeType cannot load or convert, gives the all-zero record (and is
// tried again on the next request): its text measures 0 wide and draws
// nothing.
//
// GL names owned: the atlas texture (made by the constructor, uploaded by the
// constructor and by getTexture when glyphs were added). Fonts live in the
// FontCache and must be destroyed while the context lives.
//
// Threads: the main thread only; neither the font nor the shared FreeType
// faces are locked.
#pragma once

#include "Ildermoor/Rendering/Textures/AtlasImage.h"
#include "Glyph.h"

#include <boost/filesystem/path.hpp>
#include <cstdint>
#include <map>
#include <memory>
#include <string>

class Texture;
struct FT_Bitmap_;
struct FT_BitmapGlyphRec_;

class Font
{
public:
    // The path may name no file (see Errors). Needs a GL context.
    Font(const boost::filesystem::path& path, int size, bool bold);
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    // The record of a character (a UTF-16 code unit taken as unsigned),
    // loaded when missing; emptyGlyph when it cannot be loaded. The reference
    // holds until the next glyph load on this font, which may grow the atlas.
    const Glyph& getGlyph(int character);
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

    const std::string& getPath() const { return path; }
    int getSize() const { return size; }
    bool isBold() const { return bold; }
    // size x 1.2, truncated: the distance of lines of text.
    int getLineHeight() const { return lineHeight; }
    const std::map<int, Glyph>& getGlyphs() const { return glyphs; }
    const AtlasImage& getAtlas() const { return atlas; }
    // Set by every placed glyph, growth and clear; cleared by every upload.
    bool isDirty() const { return dirty; }
    // Rises with every growth and clearGlyphs: records of an older generation
    // point at pixels that now hold other glyphs.
    uint32_t getGeneration() const { return generation; }

private:
    std::string path;
    int size = 0;
    bool bold = false;
    std::map<int, Glyph> glyphs;
    Glyph emptyGlyph;
    int lineHeight = 0;
    std::shared_ptr<Texture> texture;
    AtlasImage atlas;
    int penX = 0;
    int penY = 0; // baseline of the current row, up from the bottom edge
    bool dirty = false;
    uint32_t generation = 0;

    // A FreeType bitmap glyph, released with FT_Done_Glyph.
    struct GlyphImageRelease
    {
        void operator()(FT_BitmapGlyphRec_* image) const;
    };
    using GlyphImage = std::unique_ptr<FT_BitmapGlyphRec_, GlyphImageRelease>;

    // Renders the character at the pen and places it, moving to new rows
    // (and growing) until it fits; no record when FreeType fails.
    void loadGlyph(int character);
    // The bitmap glyph of the character with its position in atlas
    // coordinates, emboldened when bold; null when FreeType fails.
    GlyphImage renderAtPen(int character) const;
    void startNextRow();
    // Copies the bitmap, stores its record and moves the pen on.
    void place(int character, const FT_BitmapGlyphRec_& image);
    void growAtlas();
    // A zeroed atlas of the edges, no records, the pen at the first row.
    void restartPacking(int width, int height);
    void upload();
};
