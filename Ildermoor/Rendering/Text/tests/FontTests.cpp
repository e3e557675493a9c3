#include "Ildermoor/Rendering/GL/OpenGL.h"
#include "Ildermoor/Rendering/Text/Font.h"
#include "Ildermoor/Rendering/Textures/Texture.h"
#include "Ildermoor/Rendering/tests/FontTesting.h"
#include "Ildermoor/Rendering/tests/GLTesting.h"
#include "Ildermoor/Rendering/tests/TextureTesting.h"
#include "Utilities/tests/TemporaryFolder.h"
#include "Utilities/tests/Watchdog.h"

#include <chrono>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <boost/filesystem.hpp>
#include <cstdint>
#include <fstream>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace
{

// The atlas's alpha bytes in the rectangle, rows top first.
std::vector<uint8_t> atlasAlphaIn(const AtlasImage& atlas, int column, int row, int width, int height)
{
    std::vector<uint8_t> alpha;
    for (int y = row; y < row + height; ++y)
        for (int x = column; x < column + width; ++x)
            alpha.push_back(atlas.pixels[atlas.offsetOf(x, y) + 3]);
    return alpha;
}

// A hand-made FreeType bitmap over the bytes, three pixels wide and two rows high.
FT_Bitmap threeByTwoBitmap(std::vector<unsigned char>& bytes, int pitch, FT_Pixel_Mode mode)
{
    FT_Bitmap bitmap{};
    bitmap.rows = 2;
    bitmap.width = 3;
    bitmap.pitch = pitch;
    bitmap.buffer = bytes.data();
    bitmap.pixel_mode = static_cast<unsigned char>(mode);
    bitmap.num_grays = 256;
    return bitmap;
}

bool atlasIsEmpty(const AtlasImage& atlas)
{
    return std::all_of(atlas.pixels.begin(), atlas.pixels.end(), [](unsigned char byte) { return byte == 0; });
}

} // namespace

TEST(Font, LineHeightIsTheSizeTimesOnePointTwoTruncated)
{
    struct Case
    {
        int size;
        int lineHeight;
    };
    const Case cases[] = {{13, 15}, {15, 18}, {25, 30}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.size);
        EXPECT_EQ(Font(fontTestFile, c.size, false).getLineHeight(), c.lineHeight);
    }
}

TEST(Font, ANewFontHoldsPrintableAsciiFromTheTopLeftOfItsAtlas)
{
    const ReferenceFace reference;
    Font font(fontTestFile, 13, false);

    EXPECT_EQ(font.getAtlas().width, 256);
    EXPECT_EQ(font.getAtlas().height, 256);
    ASSERT_EQ(font.getGlyphs().size(), 96u);
    EXPECT_EQ(font.getGlyphs().begin()->first, 32);
    EXPECT_EQ(font.getGlyphs().rbegin()->first, 127);
    // The first row's baseline lies 256 - 15 pixels above the bottom edge.
    EXPECT_EQ(penOf(font.getGlyph(' '), 256), (PenPosition{0, 241}));

    // Each quad is the bitmap with a pixel of margin all round.
    for (const int character : {'A', 'g', 'j', '_', '~'})
    {
        SCOPED_TRACE(character);
        const ReferenceGlyph expected = reference.render(character, 13);
        const Glyph& glyph = font.getGlyph(character);
        EXPECT_EQ(glyph.advance, float(expected.advance));
        EXPECT_EQ(glyph.offsetX, float(expected.left - 1));
        EXPECT_EQ(glyph.offsetY, float(-expected.top - 1));
        EXPECT_EQ(glyph.width, float(expected.width + 2));
        EXPECT_EQ(glyph.height, float(expected.rows + 2));
        EXPECT_EQ(glyph.texWidth, glyph.width / 256.0f);
        EXPECT_EQ(glyph.texHeight, glyph.height / 256.0f);
    }
    // The space has an advance and no bitmap: its quad is the margin alone.
    const Glyph& space = font.getGlyph(' ');
    EXPECT_EQ(space.advance, float(reference.render(' ', 13).advance));
    EXPECT_GT(space.advance, 0.0f);
    EXPECT_EQ(space.width, 2.0f);
    EXPECT_EQ(space.height, 2.0f);

    // Uploaded once built: the texture's first row is the atlas's top row.
    EXPECT_FALSE(font.isDirty());
    const Texture& texture = *font.getTexture();
    EXPECT_EQ(texture.getWidth(), 256);
    EXPECT_EQ(readTexels(texture, GL_RGBA, 4), font.getAtlas().pixels);
    EXPECT_EQ(getTextureParameter(texture, GL_TEXTURE_MAG_FILTER), GL_NEAREST);
    EXPECT_EQ(getTextureParameter(texture, GL_TEXTURE_MIN_FILTER), GL_NEAREST);
}

TEST(Font, GlyphsFollowOneAnotherAlongRowsThatStepDownAtTheRightEdge)
{
    for (const bool bold : {false, true})
    {
        SCOPED_TRACE(bold ? "bold" : "regular");
        Font font(fontTestFile, 13, bold);
        int rowChanges = 0;
        for (int character = 32; character < 127; ++character)
        {
            SCOPED_TRACE(character);
            const Glyph& glyph = font.getGlyph(character);
            const Glyph& next = font.getGlyph(character + 1);
            const PenPosition pen = penOf(glyph, 256);
            const PenPosition nextPen = penOf(next, 256);
            // Where the next glyph's bitmap would have started in this row.
            const int followingX = pen.x + int(glyph.advance) + 3;
            const int bitmapRight = followingX + int(next.offsetX) + 1 + int(next.width) - 2;
            if (nextPen.y == pen.y)
            {
                EXPECT_EQ(nextPen.x, followingX);
                EXPECT_LE(bitmapRight, 256);
                continue;
            }
            ++rowChanges;
            EXPECT_EQ(nextPen, (PenPosition{0, pen.y - 15 - 1}));
            EXPECT_GT(bitmapRight, 256);
        }
        EXPECT_GT(rowChanges, 0);
    }
}

TEST(Font, BoldWidensEveryAdvanceAndBitmapByOnePixel)
{
    Font regular(fontTestFile, 13, false);
    Font bold(fontTestFile, 13, true);
    for (int character = 32; character <= 127; ++character)
    {
        SCOPED_TRACE(character);
        const Glyph& plain = regular.getGlyph(character);
        const Glyph& wide = bold.getGlyph(character);
        EXPECT_EQ(wide.advance, plain.advance + 1.0f);
        if (plain.width > 2.0f) // an empty bitmap (the space) stays empty
        {
            EXPECT_EQ(wide.width, plain.width + 1.0f);
            EXPECT_EQ(wide.height, plain.height + 1.0f);
        }
    }
}

TEST(Font, AGlyphThatFindsNoRowLeftGrowsTheAtlasAndOpensItsFirstRow)
{
    const int size = 20;
    const int lineHeight = 24;
    const ReferenceFace reference;
    Font font(fontTestFile, size, false);
    ASSERT_EQ(font.getAtlas().width, 256) << "the printable characters alone must fit";
    const uint32_t generation = font.getGeneration();

    // Latin letters with accents until one of them no longer fits.
    int grower = 0;
    for (int character = 0xc0; character < 0x250 && grower == 0; ++character)
    {
        font.getGlyph(character);
        if (font.getGeneration() != generation)
            grower = character;
    }
    ASSERT_NE(grower, 0);

    EXPECT_EQ(font.getGeneration(), generation + 1);
    const AtlasImage& atlas = font.getAtlas();
    EXPECT_EQ(atlas.width, 512);
    EXPECT_EQ(atlas.height, 512);
    ASSERT_EQ(font.getGlyphs().size(), 1u);
    const Glyph glyph = font.getGlyphs().at(grower);
    EXPECT_EQ(penOf(glyph, 512), (PenPosition{0, 512 - lineHeight}));

    // The quad's pixels are FreeType's bitmap inside a margin of zeros.
    const ReferenceGlyph expected = reference.render(grower, size, 0, 512 - lineHeight);
    const int column = int(glyph.texLeft * 512.0f);
    const int row = int(glyph.texTop * 512.0f);
    EXPECT_EQ(column, expected.left - 1);
    EXPECT_EQ(row, 512 - expected.top - 1);
    EXPECT_EQ(atlasAlphaIn(atlas, column + 1, row + 1, expected.width, expected.rows), expected.coverage);
    const int width = int(glyph.width);
    const int height = int(glyph.height);
    for (int y = row; y < row + height; ++y)
        for (int x = column; x < column + width; ++x)
        {
            const bool margin = x == column || y == row || x == column + width - 1 || y == row + height - 1;
            const unsigned char red = atlas.pixels[atlas.offsetOf(x, y)];
            EXPECT_EQ(red, margin ? 0 : 255) << x << ", " << y;
        }

    EXPECT_TRUE(font.isDirty());
    EXPECT_EQ(font.getTexture()->getWidth(), 512);
    EXPECT_FALSE(font.isDirty());
}

TEST(Font, TheFirstAtlasHoldsTwoRowsWithinTheEdgeLimit)
{
    // A font without a file loads nothing, so its atlas keeps its first edge.
    struct Case
    {
        int size;
        int limit;
        int edge;
    };
    // The line heights: 15, 128, 129, 256, 258 and 307.
    const Case cases[] = {
        {13, 2048, 256},   // the least
        {107, 2048, 256},  // two rows in 256
        {108, 2048, 512},  // one more pixel
        {214, 2048, 512},  // two rows in 512
        {215, 2048, 1024}, // and in 1024
        {256, 2048, 1024}, // the largest size
        {256, 512, 512},   // within a smaller limit
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.size);
        const Font font("data/fonts/NoSuchFont.ttf", c.size, false, c.limit);
        EXPECT_EQ(font.getAtlas().width, c.edge);
        EXPECT_EQ(font.getAtlas().height, c.edge);
    }
    EXPECT_EQ(Font("data/fonts/NoSuchFont.ttf", 13, false).getEdgeLimit(),
              std::min(2048, getInteger(GL_MAX_TEXTURE_SIZE)));
}

TEST(Font, AtItsEdgeLimitTheAtlasStartsEmptyWhereItWouldGrow)
{
    // Printable ASCII at 40 pixels needs a 512 atlas.
    const int size = 40;
    const int lineHeight = 48;
    const ReferenceFace reference;
    Font font(fontTestFile, size, false, 256);
    int growths = 0;
    font.setGrowthHook([&growths] { ++growths; });

    // The preload stopped at the first code that found no room.
    const size_t preloaded = font.getGlyphs().size();
    ASSERT_GT(preloaded, 0u);
    ASSERT_LT(preloaded, 96u);
    for (int character = 32; character < 32 + int(preloaded); ++character)
        EXPECT_TRUE(font.getGlyphs().contains(character)) << character;
    EXPECT_EQ(font.getAtlas().width, 256);

    // The next one empties the atlas at its size and opens its first row.
    const uint32_t generation = font.getGeneration();
    const int next = 32 + int(preloaded);
    const Glyph glyph = font.getGlyph(next);
    EXPECT_NE(font.getGeneration(), generation);
    EXPECT_EQ(font.getAtlas().width, 256);
    EXPECT_EQ(font.getAtlas().pixels.size(), size_t(256 * 256 * 4));
    ASSERT_EQ(font.getGlyphs().size(), 1u);
    EXPECT_EQ(penOf(glyph, 256), (PenPosition{0, 256 - lineHeight}));
    EXPECT_EQ(glyph.advance, float(reference.render(next, size).advance));
    EXPECT_EQ(growths, 0);
}

TEST(Font, HoldGlyphsLoadsTheRunsThatTheAtlasHoldsTogether)
{
    // A 256 atlas holds about a third of printable ASCII at 40 pixels.
    Font font(fontTestFile, 40, false, 256);
    std::u16string text = u"\n";
    for (char16_t character = 33; character < 127; ++character)
        text += character;
    const auto holdsRun = [&font, &text](size_t first, size_t end)
    {
        for (size_t i = first; i < end; ++i)
            if (text[i] != u'\n' && !font.getGlyphs().contains(int(text[i])))
                return false;
        return true;
    };

    // From the line feed, which needs no glyph, run after run to the end.
    std::vector<size_t> ends;
    for (size_t first = 0; first < text.size(); first = ends.back())
    {
        ends.push_back(font.holdGlyphs(text, first));
        ASSERT_GT(ends.back(), first);
        EXPECT_TRUE(holdsRun(first, ends.back())) << first;
    }
    EXPECT_GE(ends.size(), 3u);
    EXPECT_EQ(ends.back(), text.size());

    // The first run again, whose end found no room; the glyphs from there,
    // which an empty atlas holds, are held whole in the atlas emptied once.
    ASSERT_EQ(font.holdGlyphs(text, 0), ends.front());
    const std::u16string stopped = text.substr(ends.front(), 3);
    const uint32_t generation = font.getGeneration();
    EXPECT_EQ(font.holdGlyphs(stopped, 0), stopped.size());
    EXPECT_NE(font.getGeneration(), generation);
    EXPECT_EQ(font.getGlyphs().size(), stopped.size());
    // Held already: nothing is loaded.
    const uint32_t held = font.getGeneration();
    EXPECT_EQ(font.holdGlyphs(stopped, 1), stopped.size());
    EXPECT_EQ(font.holdGlyphs(stopped, stopped.size()), stopped.size());
    EXPECT_EQ(font.getGeneration(), held);
}

TEST(Font, AGlyphWiderThanTheLargestAtlasKeepsItsAdvanceAndDrawsNothing)
{
    // "W" at 160 pixels is wider than an atlas of 128.
    const ReferenceFace reference;
    Font font(fontTestFile, 160, false, 128);
    ASSERT_GT(reference.render('W', 160).width, 128);

    Glyph expected;
    expected.advance = float(reference.render('W', 160).advance);
    EXPECT_EQ(font.getGlyph('W'), expected);
    EXPECT_EQ(font.getAtlas().width, 128);
}

TEST(Font, ClearGlyphsEmptiesTheAtlasAndStartsAgainAtTheFirstRow)
{
    Font font(fontTestFile, 13, false);
    const uint32_t generation = font.getGeneration();

    font.clearGlyphs();

    EXPECT_TRUE(font.getGlyphs().empty());
    EXPECT_TRUE(atlasIsEmpty(font.getAtlas()));
    EXPECT_TRUE(font.isDirty());
    EXPECT_EQ(font.getGeneration(), generation + 1);
    EXPECT_EQ(penOf(font.getGlyph('W'), 256), (PenPosition{0, 241}));
    EXPECT_EQ(readTexels(*font.getTexture(), GL_RGBA, 4), font.getAtlas().pixels);
}

TEST(Font, AFileThatCannotBeOpenedGivesTheEmptyRecordOnEveryRequest)
{
    Font font("data/fonts/NoSuchFont.ttf", 13, false);

    for (int request = 0; request < 2; ++request)
        EXPECT_EQ(font.getGlyph('A'), Glyph());
    EXPECT_TRUE(font.getGlyphs().empty());
    EXPECT_TRUE(atlasIsEmpty(font.getAtlas()));
}

TEST(Font, OnlyARegularFileOfTheDataFolderIsOpened)
{
    // FreeType opens the file itself: a FIFO blocked the start.
    const TemporaryFolder outside;
    const TemporaryFolder inside("data/fonts");
    boost::filesystem::copy_file(fontTestFile, outside / "copy.ttf");
    boost::filesystem::create_symlink(outside / "copy.ttf", inside / "linked.ttf");
    ASSERT_EQ(mkfifo((inside / "fifo.ttf").c_str(), 0600), 0);
    const boost::filesystem::path large = inside / "large.ttf";
    std::ofstream(large.string()) << "font";
    boost::filesystem::resize_file(large, (std::uintmax_t(16) << 20) + 1); // sparse: no disk space
    struct Case
    {
        std::string path;
        std::string reason;
    };
    const Case cases[] = {
        {(outside / "copy.ttf").string(), "outside \"data/\""},
        {(inside / "linked.ttf").string(), "outside \"data/\""},
        {(inside / "fifo.ttf").string(), "not a regular file"},
        {large.string(), "larger than 16 MiB"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.path);
        std::unique_ptr<Font> font;
        const Watchdog watchdog("a font of " + c.path, std::chrono::seconds(5));
        EXPECT_EQ(outputOf([&] { font = std::make_unique<Font>(c.path, 13, false); }),
                  "font '" + c.path + "' refused: " + c.reason + "\n");
        EXPECT_EQ(font->getGlyph('A'), Glyph());
        EXPECT_TRUE(atlasIsEmpty(font->getAtlas()));
    }
}

TEST(Font, BlitReadsRowsPitchBytesApart)
{
    // Three by two pixels of coverage, top row first.
    const std::vector<unsigned char> tight = {1, 2, 3, 4, 5, 6};
    struct Case
    {
        const char* name;
        int pitch;
        std::vector<unsigned char> buffer;
    };
    const Case cases[] = {
        {"tight", 3, tight},
        {"padded rows", 5, {1, 2, 3, 99, 99, 4, 5, 6, 99, 99}},
        // An upward flow keeps the bottom row first in memory.
        {"rows stored bottom up", -3, {4, 5, 6, 1, 2, 3}},
    };
    AtlasImage expected(4, 4);
    for (int j = 0; j < 2; ++j)
        for (int i = 0; i < 3; ++i)
        {
            unsigned char* pixel = &expected.pixels[expected.offsetOf(1 + i, 2 + j)];
            pixel[0] = pixel[1] = pixel[2] = 255;
            pixel[3] = tight[size_t(j * 3 + i)];
        }
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        std::vector<unsigned char> buffer = c.buffer;
        AtlasImage atlas(4, 4);

        Font::blitGlyph(atlas, threeByTwoBitmap(buffer, c.pitch, FT_PIXEL_MODE_GRAY), 1, 2);

        EXPECT_EQ(atlas.pixels, expected.pixels);
    }
}

TEST(Font, BlitSkipsPixelsOutsideTheAtlasAndAddsCoverageToWhatIsThere)
{
    struct Case
    {
        const char* name;
        FT_Pixel_Mode mode;
        std::vector<unsigned char> buffer; // two rows, pitch 3
        std::vector<uint8_t> alpha;        // of the 2 x 2 atlas, top row first
    };
    const Case cases[] = {
        // Column 0 and the bottom row fall outside: only the top row's last
        // two pixels land, in the atlas's bottom row, OR-ed with 0x0f.
        {"gray", FT_PIXEL_MODE_GRAY, {0xf0, 0x11, 0x22, 7, 7, 7}, {0x0f, 0x0f, 0x1f, 0x2f}},
        // One bit a pixel, a set bit being full coverage: 1, 0, 1 in the top row.
        {"one bit", FT_PIXEL_MODE_MONO, {0xa0, 0, 0, 0xe0, 0, 0}, {0x0f, 0x0f, 0x0f, 0xff}},
        // Colour bitmaps are not coverage: nothing lands.
        {"colour", FT_PIXEL_MODE_BGRA, {1, 2, 3, 4, 5, 6}, {0x0f, 0x0f, 0x0f, 0x0f}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        std::vector<unsigned char> buffer = c.buffer;
        AtlasImage atlas(2, 2);
        for (size_t pixel = 0; pixel < 4; ++pixel)
            atlas.pixels[pixel * 4 + 3] = 0x0f;

        Font::blitGlyph(atlas, threeByTwoBitmap(buffer, 3, c.mode), -1, 1);

        EXPECT_EQ(atlasAlphaIn(atlas, 0, 0, 2, 2), c.alpha);
    }
}
