#include "Ildermoor/Rendering/GL/OpenGL.h"
#include "Ildermoor/Rendering/Text/Font.h"
#include "Ildermoor/Rendering/Text/FontCache.h"
#include "Ildermoor/Rendering/Text/TextMeasuring.h"
#include "Ildermoor/Rendering/tests/FontTesting.h"
#include "Ildermoor/Rendering/tests/GLTesting.h"
#include "Ildermoor/Rendering/tests/TextureTesting.h"
#include "Utilities/Utf.h"
#include "Utilities/tests/WorkingFolder.h"

#include <boost/filesystem.hpp>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace
{

// Every test starts and ends with an empty cache, so that fonts go while the
// GL context lives and no test sees another's.
class FontCacheTest : public testing::Test
{
protected:
    void SetUp() override { FontCache::clear(); }
    void TearDown() override { FontCache::clear(); }
};

} // namespace

TEST_F(FontCacheTest, OneFontPerNameSizeAndBold)
{
    Font* font = FontCache::getFont("Xolonium", 13, false);

    EXPECT_EQ(FontCache::getFont("Xolonium", 13, false), font);
    EXPECT_EQ(font->getPath(), "data/fonts/Xolonium.ttf");
    EXPECT_EQ(font->getSize(), 13);
    EXPECT_NE(FontCache::getFont("Xolonium", 14, false), font);
    Font* bold = FontCache::getFont("Xolonium", 13, true);
    EXPECT_NE(bold, font);
    EXPECT_TRUE(bold->isBold());
    EXPECT_NE(FontCache::getFont("Arial", 13, false), font);

    FontCache::clear();
    EXPECT_EQ(FontCache::getFont("Xolonium", 13, false)->getGlyphs().size(), 96u);
}

TEST_F(FontCacheTest, FindsTheFileAsTtfThenOtfInFontsThenOtfInData)
{
    struct Case
    {
        const char* name;
        std::vector<std::string> files; // copies of the test font
        std::string path;               // the file the font is made from
        bool renders;
    };
    const Case cases[] = {
        {"Both", {"data/fonts/Both.otf", "data/fonts/Both.ttf"}, "data/fonts/Both.ttf", true},
        {"OtfInFonts", {"data/fonts/OtfInFonts.otf", "data/OtfInFonts.ttf"}, "data/fonts/OtfInFonts.otf", true},
        {"OtfInData", {"data/OtfInData.otf"}, "data/OtfInData.otf", true},
        // A missing file is taken all the same and renders nothing.
        {"TtfInData", {"data/TtfInData.ttf"}, "data/TtfInData.otf", false},
    };
    const boost::filesystem::path source = boost::filesystem::absolute(fontTestFile);
    const WorkingFolder folder;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        for (const std::string& file : c.files)
        {
            boost::filesystem::create_directories(boost::filesystem::path(file).parent_path());
            boost::filesystem::copy_file(source, file);
        }

        const Font& font = *FontCache::getFont(c.name, 13, false);

        EXPECT_EQ(font.getPath(), c.path);
        EXPECT_EQ(font.getGlyphs().size(), c.renders ? 96u : 0u);
        EXPECT_EQ(getTextWidth(c.name, u"Text", 13, false) > 0, c.renders);
    }
}

TEST_F(FontCacheTest, ANameWithoutFileGivesAFontWhoseTextsMeasureZero)
{
    Font& font = *FontCache::getFont("NoSuchFont", 13, false);

    EXPECT_EQ(font.getPath(), "data/NoSuchFont.otf");
    EXPECT_EQ(getTextWidth("NoSuchFont", "Nothing at all", 13, false), 0);
    EXPECT_EQ(FontCache::getGlyphAdvance("NoSuchFont", 'A', 13, false), 0);
    EXPECT_EQ(clipTextToWidth("NoSuchFont", "abc", 13, false, 0), "abc");
    EXPECT_TRUE(font.getGlyphs().empty());
}

TEST_F(FontCacheTest, ASizeOutOfRangeIsServedByTheNearestOneWithOneLine)
{
    // Text code with no script behind it: a size of 2^31 - 1 overflowed the
    // line height, one of 4,000 rasterised for minutes. (A font without a
    // file, so that the test rasterises nothing either.)
    struct Case
    {
        int size;
        int served;
    };
    const Case cases[] = {{2147483647, 256}, {4000, 256}, {257, 256}, {0, 1}, {-2147483647 - 1, 1}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.size);
        Font* font = nullptr;
        const std::string first = outputOf([&] { font = FontCache::getFont("NoSuchFont", c.size, true); });
        EXPECT_EQ(first, "font size " + std::to_string(c.size) + " out of range 1 to 256: using " +
                             std::to_string(c.served) + "\n");
        EXPECT_EQ(font, FontCache::getFont("NoSuchFont", c.served, true));
        EXPECT_EQ(font->getSize(), c.served);
        EXPECT_EQ(outputOf([&] { EXPECT_EQ(FontCache::getFont("NoSuchFont", c.size, true), font); }), "");
    }
    EXPECT_EQ(outputOf([] { FontCache::getFont("NoSuchFont", 256, false); }), "");
}

TEST_F(FontCacheTest, TextWidthIsTheSumOfTheAdvances)
{
    const ReferenceFace reference;
    const int a = reference.render('A', 13).advance;
    const int v = reference.render('V', 13).advance;
    const int e = reference.render(0xe9, 13).advance; // é

    EXPECT_EQ(FontCache::getGlyphAdvance("Xolonium", 'A', 13, false), a);
    EXPECT_EQ(getTextWidth("Xolonium", u"AVé", 13, false), a + v + e);
    EXPECT_EQ(getTextWidth("Xolonium", "AVé", 13, false), a + v + e);
    EXPECT_EQ(getTextWidth("Xolonium", "AVé", 13, true), a + v + e + 3);
    EXPECT_EQ(getTextWidth("Xolonium", "", 13, false), 0);
}

TEST_F(FontCacheTest, ClipKeepsTheUnitsBeforeTheFirstThatDoesNotFit)
{
    const int w = FontCache::getGlyphAdvance("Xolonium", 'W', 13, false);
    const int i = FontCache::getGlyphAdvance("Xolonium", 'i', 13, false);
    ASSERT_GT(w, i);
    struct Case
    {
        int maxWidth;
        std::u16string clipped;
    };
    const Case cases[] = {
        {w - 1, u""},
        {w, u"W"},
        // "i" would fit after "W", but the second "W" stops the walk.
        {2 * w + i - 1, u"Wi"},
        {2 * w + 2 * i - 1, u"WiW"},
        {2 * w + 2 * i, u"WiWi"},
        {-1, u""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.maxWidth);
        EXPECT_EQ(clipTextToWidth("Xolonium", u"WiWi", 13, false, c.maxWidth), c.clipped);
    }
    EXPECT_EQ(clipTextToWidth("Xolonium", u"WiWWi", 13, false, 2 * w + 2 * i), u"WiW");
}

TEST_F(FontCacheTest, TheUtf8FormsMeasureAndClipAsTheUtf16Forms)
{
    const std::u16string wide = u"Grüße";
    const std::string narrow = toUtf8(wide);
    const int width = getTextWidth("Xolonium", wide, 13, false);
    EXPECT_EQ(getTextWidth("Xolonium", narrow, 13, false), width);
    for (int maxWidth = 0; maxWidth <= width; ++maxWidth)
    {
        SCOPED_TRACE(maxWidth);
        EXPECT_EQ(clipTextToWidth("Xolonium", narrow, 13, false, maxWidth),
                  toUtf8(clipTextToWidth("Xolonium", wide, 13, false, maxWidth)));
    }
    EXPECT_EQ(clipTextToWidth("Xolonium", narrow, 13, false, width), narrow);
}

TEST_F(FontCacheTest, AnAdvanceOfANewCharacterLoadsItsGlyphForTheNextUpload)
{
    const ReferenceFace reference;
    Font& font = *FontCache::getFont("Xolonium", 13, false);
    const int omega = 0x3a9; // Ω
    ASSERT_FALSE(font.getGlyphs().contains(omega));
    ASSERT_FALSE(font.isDirty());

    EXPECT_EQ(FontCache::getGlyphAdvance("Xolonium", omega, 13, false), reference.render(omega, 13).advance);

    EXPECT_TRUE(font.getGlyphs().contains(omega));
    EXPECT_TRUE(font.isDirty());
    EXPECT_EQ(readTexels(*font.getTexture(), GL_RGBA, 4), font.getAtlas().pixels);
    EXPECT_FALSE(font.isDirty());
}

namespace
{

// Fonts without a file rasterise nothing; from size 215 on, an atlas of edge
// 1024 (4 MiB) holds two of their rows.
const int emptyLargeFontSize = 215;
const size_t emptyLargeAtlasBytes = size_t(1024) * 1024 * 4;

} // namespace

TEST_F(FontCacheTest, TheFontsOfAFramePassTheCapAndStayUntilAFrameWithoutThemEnds)
{
    // Four atlases more than the cap holds.
    const int count = int(FontCache::maximumAtlasBytes / emptyLargeAtlasBytes) + 4;
    std::vector<Font*> fonts;
    for (int i = 0; i < count; ++i)
        fonts.push_back(FontCache::getFont("NoSuchFont", emptyLargeFontSize + i, false));
    // All stay. (A look-up would use the font: the order of use stays that
    // of making.)
    ASSERT_EQ(FontCache::getAtlasBytes(), size_t(count) * emptyLargeAtlasBytes);
    EXPECT_EQ(fonts[0]->getAtlas().pixels.size(), emptyLargeAtlasBytes);

    // The next frame is likely to draw them again.
    FontCache::endFrame();
    EXPECT_EQ(FontCache::getAtlasBytes(), size_t(count) * emptyLargeAtlasBytes);

    // A frame that draws one of them.
    EXPECT_EQ(FontCache::findFont("NoSuchFont", emptyLargeFontSize + count - 1, false), fonts.back());
    FontCache::endFrame();
    EXPECT_EQ(FontCache::getAtlasBytes(), FontCache::maximumAtlasBytes);
    EXPECT_EQ(FontCache::findFont("NoSuchFont", emptyLargeFontSize + count - 1, false), fonts.back());
    // The least recently used went.
    EXPECT_EQ(FontCache::findFont("NoSuchFont", emptyLargeFontSize, false), nullptr);
    EXPECT_EQ(FontCache::findFont("NoSuchFont", emptyLargeFontSize + 3, false), nullptr);
    EXPECT_NE(FontCache::findFont("NoSuchFont", emptyLargeFontSize + 4, false), nullptr);
}

TEST_F(FontCacheTest, AFrameKeepsNoMoreOfItsOwnFontsThanTheFrameLimit)
{
    // Every size from 215 up, regular and bold, in one frame: 84 atlases of
    // 4 MiB, more than the frame's limit holds.
    for (const bool bold : {false, true})
        for (int size = emptyLargeFontSize; size <= maximumFontSize; ++size)
            FontCache::getFont("NoSuchFont", size, bold);

    EXPECT_EQ(FontCache::getAtlasBytes(), FontCache::maximumFrameAtlasBytes);
    EXPECT_NE(FontCache::findFont("NoSuchFont", maximumFontSize, true), nullptr);
    EXPECT_EQ(FontCache::findFont("NoSuchFont", emptyLargeFontSize, false), nullptr);
}
