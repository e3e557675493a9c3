#include "Font.h"

#include "FontAtlasPool.h"
#include "FreeTypeLibrary.h"
#include "Ildermoor/Rendering/GL/GLCheckedCall.h"
#include "Ildermoor/Rendering/GL/OpenGL.h"
#include "Ildermoor/Rendering/Textures/Texture.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_BITMAP_H
#include FT_GLYPH_H

#include <algorithm>
#include <cstddef>
#include <utility>

namespace
{

// Pixels between one glyph's advance and the next glyph's pen.
constexpr int fontGlyphSpacing = 3;

// FreeType's 16.16 glyph advances, the fraction dropped.
int fontWholePixels(FT_Pos advance)
{
    return int(advance / 65536);
}

// The first byte of the bitmap's row j, counted from the top. Rows are pitch
// bytes apart; a negative pitch stores them bottom up, the top row last.
const unsigned char* fontBitmapRow(const FT_Bitmap& bitmap, int j)
{
    const std::ptrdiff_t pitch = bitmap.pitch;
    const unsigned char* top = bitmap.buffer;
    if (pitch < 0)
        top -= pitch * std::ptrdiff_t(bitmap.rows - 1);
    return top + pitch * j;
}

// The first edge of an atlas: 256, doubled until two rows fit (the first
// row's baseline lineHeight above the bottom edge at least, as every row's
// must be), within the limit.
int fontStartingEdge(int lineHeight, int edgeLimit)
{
    int edge = Font::initialAtlasEdge;
    while (edge < 2 * lineHeight && edge < edgeLimit)
        edge *= 2;
    return std::min(edge, edgeLimit);
}

unsigned char fontBitmapCoverage(const FT_Bitmap& bitmap, const unsigned char* row, int i)
{
    if (bitmap.pixel_mode == FT_PIXEL_MODE_MONO)
        return (row[i / 8] & (0x80 >> (i % 8))) != 0 ? 255 : 0;
    return row[i];
}

} // namespace

int Font::atlasEdgeLimit()
{
    GLint glLimit = 0;
    GL_CHECK(glGetIntegerv(GL_MAX_TEXTURE_SIZE, &glLimit));
    // A context that answers nothing sensible still gets the smallest
    // texture edge that GL guarantees.
    return std::min(maximumAtlasEdge, std::max(int(glLimit), 1024));
}

Font::Font(const boost::filesystem::path& path, int size, bool bold) : Font(path, size, bold, atlasEdgeLimit())
{
}

Font::Font(const boost::filesystem::path& path, int size, bool bold, int largestEdge)
    : path(path.string()), size(size), bold(bold), lineHeight(int(double(size) * 1.2)), edgeLimit(largestEdge)
{
    const int edge = fontStartingEdge(lineHeight, edgeLimit);
    restartPacking(edge, edge);
    for (int character = 32; character <= 127; ++character)
        if (!glyphs.contains(character) && loadGlyph(character, false) == Placement::NoRoom)
            break;
    // Taken at the size the preload grew the atlas to.
    texture = FontAtlasPool::takeTexture(atlas.width, atlas.height);
    upload();
}

Font::~Font()
{
    FontAtlasPool::giveImage(std::move(atlas));
    FontAtlasPool::giveTexture(std::move(texture));
}

const Glyph& Font::getGlyph(int character)
{
    auto found = glyphs.find(character);
    if (found == glyphs.end())
    {
        loadGlyph(character, true);
        found = glyphs.find(character);
    }
    return found != glyphs.end() ? found->second : emptyGlyph;
}

size_t Font::holdGlyphs(const std::u16string& text, size_t first)
{
    bool emptied = false;
    for (;;)
    {
        const uint32_t before = generation;
        size_t end = first;
        bool roomLeft = true;
        for (; end < text.size(); ++end)
        {
            roomLeft = holdGlyph(text[end]);
            if (!roomLeft || generation != before)
                break;
        }
        // A growth dropped the records of the run so far: again from its start.
        if (generation != before)
            continue;
        if (roomLeft || emptied)
            return end;
        clearGlyphs();
        emptied = true;
    }
}

bool Font::holdGlyph(char16_t unit)
{
    if (unit == u'\n' || unit == u'\r' || glyphs.contains(int(unit)))
        return true;
    return loadGlyph(int(unit), false) != Placement::NoRoom;
}

const std::shared_ptr<Texture>& Font::getTexture()
{
    if (dirty)
        upload();
    return texture;
}

void Font::clearGlyphs()
{
    restartPacking(atlas.width, atlas.height);
}

void Font::blitGlyph(AtlasImage& atlas, const FT_Bitmap& bitmap, int x, int y)
{
    if (bitmap.pixel_mode != FT_PIXEL_MODE_GRAY && bitmap.pixel_mode != FT_PIXEL_MODE_MONO)
        return;
    for (int j = 0; j < int(bitmap.rows); ++j)
    {
        const int row = y + j;
        if (row < 0 || row >= atlas.height)
            continue;
        const unsigned char* source = fontBitmapRow(bitmap, j);
        for (int i = 0; i < int(bitmap.width); ++i)
        {
            const int column = x + i;
            if (column < 0 || column >= atlas.width)
                continue;
            unsigned char* pixel = &atlas.pixels[atlas.offsetOf(column, row)];
            pixel[0] = pixel[1] = pixel[2] = 255;
            pixel[3] |= fontBitmapCoverage(bitmap, source, i);
        }
    }
}

void Font::GlyphImageRelease::operator()(FT_BitmapGlyph image) const
{
    FT_Done_Glyph(&image->root);
}

Font::Placement Font::loadGlyph(int character, bool mayEmpty)
{
    // Where the pen goes back to when there is no room.
    int savedPenX = penX;
    int savedPenY = penY;
    for (;;)
    {
        const GlyphImage image = renderAtPen(character);
        if (image == nullptr)
            return Placement::Failed;
        if (image->left + int(image->bitmap.width) <= atlas.width)
        {
            place(character, *image);
            return Placement::Placed;
        }
        const bool atLimit = atlas.width >= edgeLimit;
        if (penX == 0 && atLimit)
        {
            placeTooWide(character, *image);
            return Placement::Placed;
        }
        // The pen's position is part of the rendered bitmap's coordinates:
        // each of these renders again at the new pen.
        if (penX != 0 && nextRowFits())
            startNextRow();
        else if (!atLimit)
        {
            growAtlas();
            savedPenX = penX;
            savedPenY = penY;
        }
        else if (mayEmpty)
            restartPacking(atlas.width, atlas.height);
        else
        {
            penX = savedPenX;
            penY = savedPenY;
            return Placement::NoRoom;
        }
    }
}

Font::GlyphImage Font::renderAtPen(int character) const
{
    ft::Library& library = ft::Library::instance();
    const FT_Face face = library.getFace(path)->getHandle();
    if (face == nullptr)
        return nullptr;
    // Faces are shared by all sizes and styles of a file.
    FT_Set_Pixel_Sizes(face, 0, FT_UInt(size));
    FT_Vector pen{FT_Pos(penX) * 64, FT_Pos(penY) * 64};
    FT_Set_Transform(face, nullptr, &pen);
    if (FT_Load_Char(face, FT_ULong(character), FT_LOAD_RENDER) != 0)
        return nullptr;
    FT_Glyph glyph = nullptr;
    if (FT_Get_Glyph(face->glyph, &glyph) != 0)
        return nullptr;
    if (FT_Glyph_To_Bitmap(&glyph, FT_RENDER_MODE_NORMAL, nullptr, 1) != 0)
    {
        FT_Done_Glyph(glyph);
        return nullptr;
    }
    GlyphImage image(reinterpret_cast<FT_BitmapGlyph>(glyph));
    if (bold)
        FT_Bitmap_Embolden(library.getHandle(), &image->bitmap, 64, 64);
    return image;
}

bool Font::nextRowFits() const
{
    return penY - (lineHeight + 1) >= lineHeight;
}

void Font::startNextRow()
{
    penX = 0;
    penY -= lineHeight + 1;
}

void Font::place(int character, const FT_BitmapGlyphRec& image)
{
    const FT_Bitmap& bitmap = image.bitmap;
    blitGlyph(atlas, bitmap, image.left, atlas.height - image.top);

    const float atlasWidth = float(atlas.width);
    const float atlasHeight = float(atlas.height);
    const int quadWidth = int(bitmap.width) + 2;
    const int quadHeight = int(bitmap.rows) + 2;
    Glyph record;
    record.advance = float(fontWholePixels(image.root.advance.x) + (bold ? 1 : 0));
    record.offsetX = float(image.left - penX - 1);
    record.offsetY = float(penY - image.top - 1);
    record.width = float(quadWidth);
    record.height = float(quadHeight);
    record.texLeft = float(image.left - 1) / atlasWidth;
    record.texTop = float(atlas.height - image.top - 1) / atlasHeight;
    record.texWidth = float(quadWidth) / atlasWidth;
    record.texHeight = float(quadHeight) / atlasHeight;
    glyphs.insert_or_assign(character, record);

    penX += int(record.advance) + fontGlyphSpacing;
    penY += fontWholePixels(image.root.advance.y);
    dirty = true;
}

void Font::placeTooWide(int character, const FT_BitmapGlyphRec& image)
{
    Glyph record;
    record.advance = float(fontWholePixels(image.root.advance.x) + (bold ? 1 : 0));
    glyphs.insert_or_assign(character, record);
}

void Font::growAtlas()
{
    // The old pixels are not copied: every record is dropped and packed anew.
    const int edge = std::min(2 * atlas.width, edgeLimit);
    restartPacking(edge, edge);
    // The preload grows before the font has its texture.
    if (texture != nullptr)
        exchangeTextureStorage(edge);
    if (growthHook)
        growthHook();
}

void Font::exchangeTextureStorage(int edge)
{
    // The texture object stays, for whoever holds it: its storage is traded
    // for a spare of the new edge (or for none, and made at the next upload),
    // and the storage of the old edge waits in the pool for the next font.
    std::shared_ptr<Texture> spare = FontAtlasPool::takeTexture(edge, edge);
    texture->exchangeStorage(*spare);
    FontAtlasPool::giveTexture(std::move(spare));
}

void Font::restartPacking(int width, int height)
{
    // Large atlases come and go at the largest sizes: the buffer of the same
    // size is zeroed where it is, another one goes to the pool (or is freed)
    // before the next is taken.
    if (width == atlas.width && height == atlas.height)
        std::fill(atlas.pixels.begin(), atlas.pixels.end(), 0);
    else
    {
        FontAtlasPool::giveImage(std::move(atlas));
        atlas = FontAtlasPool::takeImage(width, height);
    }
    glyphs.clear();
    penX = 0;
    penY = height - lineHeight;
    dirty = true;
    generation = takeGeneration();
}

uint32_t Font::takeGeneration()
{
    static uint32_t last = 0;
    return ++last;
}

void Font::upload()
{
    // Storage of the atlas's size is written over where it is: made anew for
    // every upload, it would come and go through the allocator at up to
    // 22 MiB a time (FontAtlasPool.h). Nearest filtering reads level 0 only.
    if (texture->getName() != 0 && texture->getWidth() == atlas.width && texture->getHeight() == atlas.height)
        texture->replacePixels(atlas.pixels, atlas.channels);
    else
    {
        texture->loadFromMemory(unsigned(atlas.width), unsigned(atlas.height), atlas.pixels, atlas.channels);
        texture->setFiltering(Texture::Filter::Nearest);
    }
    dirty = false;
}
