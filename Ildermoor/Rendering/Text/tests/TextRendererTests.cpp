#include "Ildermoor/Rendering/Text/TextRenderer.h"

#include "Ildermoor/Rendering/GL/OpenGL.h"
#include "Ildermoor/Rendering/GL/Rendering.h"
#include "Ildermoor/Rendering/Shaders/Shader.h"
#include "Ildermoor/Rendering/Text/Font.h"
#include "Ildermoor/Rendering/Text/FontCache.h"
#include "Ildermoor/Rendering/Text/TextAlignment.h"
#include "Ildermoor/Rendering/Text/TextMeasuring.h"
#include "Ildermoor/Rendering/Text/TextMeshCache.h"
#include "Ildermoor/Rendering/Textures/Texture.h"
#include "Ildermoor/Rendering/tests/FontTesting.h"
#include "Ildermoor/Rendering/tests/GLCallRecorder.h"
#include "Ildermoor/Rendering/tests/GLTesting.h"
#include "Ildermoor/Rendering/tests/RenderingTestAccess.h"
#include "Ildermoor/Rendering/tests/ScopedRendering.h"
#include "Ildermoor/Rendering/tests/ShaderTesting.h"
#include "Ildermoor/Rendering/tests/TestFrameBuffer.h"
#include "Utilities/Color.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <glm/vec2.hpp>
#include <gtest/gtest.h>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

namespace
{

const Color drawnTextBackground(0, 0, 0);
const Color drawnTextWhite(255, 255, 255);
const int drawnTextSize = 13;

size_t differingTextPixels(const std::vector<Color>& a, const std::vector<Color>& b)
{
    size_t count = 0;
    for (size_t i = 0; i < std::min(a.size(), b.size()); ++i)
        count += a[i] == b[i] ? 0 : 1;
    return count + std::max(a.size(), b.size()) - std::min(a.size(), b.size());
}

size_t litTextPixels(const std::vector<Color>& picture)
{
    return size_t(std::count_if(picture.begin(), picture.end(), [](const Color& c) { return c.r + c.g + c.b > 0; }));
}

// A line and the top-left corner it is drawn at.
struct PlacedTextLine
{
    std::u16string text;
    glm::vec2 position;
};

// Draws into a frame buffer of its own (128 x 128 unless said otherwise),
// cleared to black, with a renderer of its own, blending, depth test and
// culling off, and empty text caches; the default font's atlas sampled
// texel for texel.
class TextDrawingTest : public ShaderObjectTest
{
protected:
    ScopedRendering rendering;
    TextRenderer text;
    Font* font = nullptr;

    TextDrawingTest()
    {
        TextRenderer::clearMeshCache();
        font = FontCache::getFont("Xolonium", drawnTextSize, false);
    }

    ~TextDrawingTest() override { TextRenderer::clearMeshCache(); }

    std::vector<Color> pictureOf(const std::function<void()>& draw, int width = 128, int height = 128)
    {
        const TestFrameBuffer target(width, height);
        target.beginFlatDrawing(*rendering, drawnTextBackground);
        // The cached mode is forgotten with GL_BLEND turned off behind it.
        rendering->setBlendMode(Rendering::BlendMode::None);
        draw();
        return target.readColors();
    }

    // The lines drawn one by one with renderLine and a "text" shader of the
    // test's own.
    void drawLines(const std::vector<PlacedTextLine>& lines, const Color& color = drawnTextWhite) const
    {
        Shader shader("text", "text");
        shader.setTexture("diffuseTexture", font->getTexture().get());
        shader.bind();
        for (const PlacedTextLine& line : lines)
            text.renderLine(line.text, line.position, color, shader, 0);
    }

    float widthOf(const std::u16string& line) const { return float(getTextWidth(*font, line)); }

    // The red channel of white text over black as FreeType's own glyphs of
    // the size paint it, the line's top-left corner at the whole pixels
    // (x, y), rows from the top. Each glyph's bitmap lies one pixel inside
    // its quad, whose top is the line height plus the glyph's offset (the
    // bitmap top above the baseline, and the margin), raised by a sixth of
    // the size and cut toward zero; bitmaps may overlap, each blended over
    // those before it.
    static std::vector<int> referenceLine(const std::u16string& line, int size, int x, int y, int width, int height)
    {
        const ReferenceFace face;
        const int lineHeight = int(double(size) * 1.2);
        std::vector<int> expected(size_t(width) * size_t(height), 0);
        int pen = x;
        for (const char16_t character : line)
        {
            const ReferenceGlyph glyph = face.render(int(character), size);
            const float quadTop = float(lineHeight - glyph.top - 1) + float(-size) * 0.16666667f;
            const int top = y + int(std::trunc(quadTop)) + 1;
            for (int j = 0; j < glyph.rows; ++j)
                for (int i = 0; i < glyph.width; ++i)
                {
                    const int column = pen + glyph.left + i;
                    const int row = top + j;
                    if (column < 0 || column >= width || row < 0 || row >= height)
                        continue;
                    int& pixel = expected[size_t(row) * size_t(width) + size_t(column)];
                    const int coverage = glyph.coverage[size_t(j * glyph.width + i)];
                    pixel = coverage + pixel * (255 - coverage) / 255;
                }
            pen += glyph.advance;
        }
        return expected;
    }

    // The pixels whose red is more than 2 levels off the reference's.
    static int wrongPixels(const std::vector<Color>& picture, const std::vector<int>& expected, int width, int height)
    {
        int wrong = 0;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
            {
                // Rows come from the bottom up.
                const Color& pixel = picture[size_t(height - 1 - y) * size_t(width) + size_t(x)];
                wrong += std::abs(int(pixel.r) - expected[size_t(y) * size_t(width) + size_t(x)]) > 2 ? 1 : 0;
            }
        return wrong;
    }
};

} // namespace

TEST_F(TextDrawingTest, ALineShowsItsGlyphsUprightFromTheWholePixelOfItsPosition)
{
    // The glyphs' coverage, as FreeType renders it, becomes the red channel
    // over black, from the position cut to (10, 20).
    const std::u16string line = u"Lg";
    const std::vector<Color> picture = pictureOf(
        [&] {
            EXPECT_EQ(text.render(line, {10.7f, 20.9f}, {0.0f, 0.0f}, 5, drawnTextWhite, 0), 15);
        });

    EXPECT_EQ(wrongPixels(picture, referenceLine(line, drawnTextSize, 10, 20, 128, 128), 128, 128), 0);
    EXPECT_GT(litTextPixels(picture), 20u);
    EXPECT_EQ(RenderingTestAccess::getBlendMode(*rendering), Rendering::BlendMode::Alpha);
}

TEST_F(TextDrawingTest, LinesArePlacedInTheBoxByTheFlags)
{
    const float ab = widthOf(u"Ab");
    const float cd = widthOf(u"cd");
    const float a = widthOf(u"A");
    const float abcd = widthOf(u"Abcd");
    const glm::vec2 origin(0.0f);
    const glm::vec2 box(120.0f, 100.0f);
    struct Case
    {
        const char* name;
        std::u16string text;
        glm::vec2 lower;
        glm::vec2 upper;
        int flags;
        std::vector<PlacedTextLine> lines;
        int height;
    };
    const Case cases[] = {
        {"top left at a point",
         u"Ab\ncd\nef",
         {10.0f, 20.0f},
         origin,
         5,
         {{u"Ab", {10.0f, 20.0f}}, {u"cd", {10.0f, 35.0f}}, {u"ef", {10.0f, 50.0f}}},
         45},
        {"bottom left", u"Ab\ncd", origin, box, 6, {{u"Ab", {0.0f, 70.0f}}, {u"cd", {0.0f, 85.0f}}}, 30},
        {"bottom decides before top", u"Ab", origin, box, 7, {{u"Ab", {0.0f, 85.0f}}}, 15},
        {"top right, each line on its own",
         u"A\nAbcd",
         {4.0f, 0.0f},
         box,
         9,
         {{u"A", {120.0f - a, 0.0f}}, {u"Abcd", {120.0f - abcd, 15.0f}}},
         30},
        {"top centred",
         u"A\nAbcd",
         {4.0f, 0.0f},
         box,
         17,
         {{u"A", {4.0f + (116.0f - a) / 2.0f, 0.0f}}, {u"Abcd", {4.0f + (116.0f - abcd) / 2.0f, 15.0f}}},
         30},
        {"word wrap centred", u"Ab", origin, box, 48, {{u"Ab", {(120.0f - ab) / 2.0f, 42.5f}}}, 15},
        {"right, centred vertically", u"Ab", origin, box, 24, {{u"Ab", {120.0f - ab, 42.5f}}}, 15},
        // Several lines centred as a block.
        {"left, centred vertically", u"Ab\ncd", origin, box, 20, {{u"Ab", {0.0f, 35.0f}}, {u"cd", {0.0f, 50.0f}}}, 30},
        {"centred alone",
         u"Ab\ncd",
         origin,
         box,
         16,
         {{u"Ab", {(120.0f - ab) / 2.0f, 35.0f}}, {u"cd", {(120.0f - cd) / 2.0f, 50.0f}}},
         30},
        // Several lines stacked from the box's top.
        {"no vertical flag", u"Ab\ncd", {0.0f, 10.0f}, box, 4, {{u"Ab", {0.0f, 10.0f}}, {u"cd", {0.0f, 25.0f}}}, 30},
        {"word wrap at the box's width",
         u"Ab cd",
         origin,
         {widthOf(u"Ab c") - 1.0f, 100.0f},
         37,
         {{u"Ab ", {0.0f, 0.0f}}, {u"cd", {0.0f, 15.0f}}},
         30},
        {"empty text", u"", origin, box, 5, {}, 15},
        {"trailing line feed", u"Ab\n", origin, box, 5, {{u"Ab", {0.0f, 0.0f}}}, 30},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        int height = 0;
        const std::vector<Color> drawn =
            pictureOf([&] { height = text.render(c.text, c.lower, c.upper, c.flags, drawnTextWhite, 0); });
        const std::vector<Color> expected = pictureOf([&] { drawLines(c.lines); });

        EXPECT_EQ(height, c.height);
        EXPECT_EQ(differingTextPixels(drawn, expected), 0u);
        EXPECT_EQ(litTextPixels(drawn) > 0, !c.lines.empty());
    }
}

TEST_F(TextDrawingTest, EveryFormDrawsTheTextAsTheCoreDoes)
{
    const std::u16string wide = u"\u00c4 b\nc";
    const std::string narrow = "\xc3\x84 b\nc";
    const Color amber(255, 200, 0);
    const std::vector<Color> white = pictureOf(
        [&] {
            text.render(wide, {10.0f, 20.0f}, {0.0f, 0.0f}, 5, drawnTextWhite, 0);
        });
    const std::vector<Color> coloured = pictureOf(
        [&] {
            text.render(wide, {10.0f, 20.0f}, {0.0f, 0.0f}, 5, amber, 0);
        });
    ASSERT_GT(differingTextPixels(white, coloured), 0u);
    struct Case
    {
        const char* name;
        std::function<int()> draw;
        const std::vector<Color>& expected;
    };
    const Case cases[] = {
        {"UTF-8 in a box",
         [&] {
             return text.render(narrow, {10.0f, 20.0f}, {0.0f, 0.0f}, 5, amber, 0);
         },
         coloured},
        {"UTF-16 at a point", [&] { return text.renderText(wide, 10, 20, 0); }, white},
        {"UTF-8 at a point", [&] { return text.renderText(narrow, 10, 20, 0); }, white},
        {"UTF-8 at a point in colour", [&] { return text.renderText(narrow, 10, 20, amber, 0); }, coloured},
        {"UTF-16 at a point in colour", [&] { return text.renderText(wide, 10, 20, amber, 0); }, coloured},
        {"positioned lines",
         [&]
         {
             Shader shader("text", "text");
             return text.renderAt(wide, {10.9f, 20.5f}, {0.0f, 0.0f}, amber, shader, 0);
         },
         coloured},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        int height = 0;
        EXPECT_EQ(differingTextPixels(pictureOf([&] { height = c.draw(); }), c.expected), 0u);
        EXPECT_EQ(height, 30);
    }
}

TEST_F(TextDrawingTest, OutlinesAndShadowsAreBlackCopiesUnderTheText)
{
    // On white the black copies show around the text.
    const Color amber(255, 200, 0);
    const std::vector<glm::vec2> outline = {{1.0f, 1.0f},  {1.0f, 0.0f},   {1.0f, -1.0f}, {-1.0f, 1.0f},
                                            {-1.0f, 0.0f}, {-1.0f, -1.0f}, {0.0f, 1.0f},  {0.0f, -1.0f}};
    const std::vector<glm::vec2> shadow = {{-1.0f, 1.0f}};
    const auto copies = [&](const std::vector<glm::vec2>& offsets, const glm::vec2& at)
    {
        std::vector<PlacedTextLine> black;
        for (const glm::vec2& offset : offsets)
            black.push_back({u"Ab", at + offset});
        drawLines(black, Color(0, 0, 0));
        drawLines({{u"Ab", at}}, amber);
    };
    struct Case
    {
        const char* name;
        std::function<int()> draw;
        const std::vector<glm::vec2>& offsets;
        glm::vec2 at;
        int draws;
    };
    const Case cases[] = {
        {"outlined in a box",
         [&] {
             return text.renderOutlined(u"Ab", {0.0f, 0.0f}, {100.0f, 40.0f}, 6, amber, 0);
         },
         outline,
         {0.0f, 25.0f},
         9},
        {"outlined at a point",
         [&] { return text.renderOutlined("Ab", 10, 20, amber, 0); },
         outline,
         {10.0f, 20.0f},
         9},
        {"shadowed in a box",
         [&] {
             return text.renderShadowed("Ab", {0.0f, 0.0f}, {100.0f, 40.0f}, 6, amber, 0);
         },
         shadow,
         {0.0f, 25.0f},
         2},
        {"shadowed at a point",
         [&] { return text.renderShadowed(u"Ab", 10, 20, amber, 0); },
         shadow,
         {10.0f, 20.0f},
         2},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        TextRenderer::clearMeshCache();
        font = FontCache::getFont("Xolonium", drawnTextSize, false);
        const auto onWhite = [&](const std::function<void()>& draw)
        {
            return pictureOf(
                [&]
                {
                    rendering->clear(drawnTextWhite);
                    draw();
                });
        };
        std::vector<std::string> calls;
        int height = 0;
        const std::vector<Color> drawn = onWhite(
            [&]
            {
                GLCallRecorder recorder;
                height = c.draw();
                calls = recorder.getCalls();
            });

        EXPECT_EQ(differingTextPixels(drawn, onWhite([&] { copies(c.offsets, c.at); })), 0u);
        EXPECT_EQ(height, 15);
        EXPECT_EQ(std::count_if(calls.begin(), calls.end(),
                                [](const std::string& call) { return call.rfind("glDrawElements", 0) == 0; }),
                  c.draws);
        // The black copies share one mesh.
        EXPECT_EQ(TextMeshCache::size(), 2u);
    }
}

TEST_F(TextDrawingTest, ACachedLineReadsBackAsBeforeOnceTheAtlasGrew)
{
    // The grown atlas's texture storage is made anew, or is the spare of its
    // edge that a font of 40 pixels (whose printable ASCII needs 512) left
    // with its own glyphs in it.
    struct Case
    {
        const char* name;
        bool spareLeft;
    };
    const Case cases[] = {{"storage made anew", false}, {"the storage of a spare", true}};
    const std::u16string line = u"Hello";
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        TextRenderer::clearMeshCache();
        font = FontCache::getFont("Xolonium", drawnTextSize, false);
        GLuint spareStorage = 0;
        if (c.spareLeft)
            spareStorage = Font(fontTestFile, 40, false).getTexture()->getName();
        const std::vector<Color> before = pictureOf([&] { text.renderText(line, 10, 20, 0); });
        // Glyphs beyond ASCII until the atlas grows, then the line's own again.
        const uint32_t generation = font->getGeneration();
        for (int character = 0x100; font->getGeneration() == generation && character < 0x3000; ++character)
            font->getGlyph(character);
        ASSERT_EQ(font->getAtlas().width, 512);
        for (const char16_t character : line)
            font->getGlyph(int(character));

        const std::vector<Color> after = pictureOf([&] { text.renderText(line, 10, 20, 0); });

        if (c.spareLeft)
        {
            EXPECT_EQ(font->getTexture()->getName(), spareStorage);
        }
        EXPECT_GT(litTextPixels(before), 20u);
        EXPECT_EQ(differingTextPixels(after, before), 0u);
        // Upright, with FreeType's glyphs and nothing of the other font's.
        EXPECT_EQ(wrongPixels(after, referenceLine(line, drawnTextSize, 10, 20, 128, 128), 128, 128), 0);
    }
}

TEST_F(TextDrawingTest, ACharacterNewToTheAtlasShowsInItsFirstFrame)
{
    // Building the line loads the glyph after the atlas was bound for it.
    const std::u16string line = u"\u0416x";
    ASSERT_EQ(font->getGlyphs().count(0x416), 0u);
    const std::vector<Color> first = pictureOf([&] { text.renderText(line, 10, 20, 0); });
    const std::vector<Color> second = pictureOf([&] { text.renderText(line, 10, 20, 0); });

    EXPECT_GT(litTextPixels(second), litTextPixels(pictureOf([&] { text.renderText(u"x", 10, 20, 0); })));
    EXPECT_EQ(differingTextPixels(first, second), 0u);
}

TEST_F(TextDrawingTest, TheQueueFlowsIntoColumnsThatFitTheTargetsHeight)
{
    // At size 13 a column holds lines while 5 + lines x 15.6 stays within
    // 600: 38 of them.
    std::u16string firstColumn;
    std::u16string secondColumn;
    for (int entry = 1; entry <= 40; ++entry)
    {
        const std::string number = std::to_string(entry);
        const std::u16string line(number.begin(), number.end());
        text.queueText(line, 0, 0);
        (entry <= 38 ? firstColumn : secondColumn) += line + u"\n";
        if (entry == 20)
            text.queueText(u"own place", 300, 100);
    }
    const auto picture = [&](const std::function<void()>& draw) { return pictureOf(draw, 640, 600); };

    const std::vector<Color> drawn = picture([&] { text.renderQueue(5, 5, 0); });
    const std::vector<Color> expected = picture(
        [&]
        {
            text.renderText(firstColumn, 5, 5, 0);
            text.renderText(secondColumn, 505, 5, 0);
            text.renderText(u"own place", 300, 100, 0);
        });

    EXPECT_EQ(differingTextPixels(drawn, expected), 0u);
    EXPECT_EQ(text.getQueue().size(), 41u);
    text.clearQueue();
    EXPECT_TRUE(text.getQueue().empty());
}

TEST_F(TextDrawingTest, TheBoxFormOfTheQueueJoinsTheFlowingEntries)
{
    const Color amber(255, 200, 0);
    text.queueText(u"ab", 0, 0);
    text.queueText(u"cd", 10, 50);
    text.queueText(u"ef", 0, 0);

    const std::vector<Color> drawn = pictureOf([&] { text.renderQueue({0.0f, 0.0f}, {120.0f, 40.0f}, 9, amber, 0); });
    const std::vector<Color> expected = pictureOf(
        [&]
        {
            text.render(u"cd", {10.0f, 50.0f}, {1010.0f, 1050.0f}, 9, amber, 0);
            text.render(u"ab\nef", {0.0f, 0.0f}, {120.0f, 40.0f}, 9, amber, 0);
        });

    EXPECT_EQ(differingTextPixels(drawn, expected), 0u);
}

TEST_F(TextDrawingTest, MeasuringLaysTheTextOutAtTheWidth)
{
    EXPECT_EQ(text.getTextWidth(u"Ab c"), int(widthOf(u"Ab c")));
    EXPECT_EQ(text.getTextWidth("\xc3\x84"), int(widthOf(u"\u00c4")));
    const float maxWidth = widthOf(u"Abc de") - 1.0f;
    const glm::vec2 size(std::max(widthOf(u"Abc "), widthOf(u"de")), 30.0f);
    EXPECT_EQ(text.measureText(u"Abc de", maxWidth), size);
    EXPECT_EQ(text.measureText("Abc de", maxWidth), size);

    // No file: nothing measures, lines still count.
    const TextRenderer missing("NoSuchFont", drawnTextSize, false, false);
    EXPECT_EQ(missing.getTextWidth(u"Ab"), 0);
    EXPECT_EQ(missing.measureText(u"Ab\ncd", 100.0f), glm::vec2(0.0f, 30.0f));
    EXPECT_EQ(pictureOf([&] { EXPECT_EQ(missing.renderText(u"Ab\ncd", 10, 20, 0), 30); }), pictureOf([] {}));
}

TEST_F(TextDrawingTest, ALongLineIsBuiltOnlyAsFarAsItCanShow)
{
    // A megabyte of varied characters; each form shows exactly what a short
    // piece of it shows where that piece's pen lies.
    std::u16string line;
    while (line.size() < 1000000)
        line += u"Hello, World! Quick brown fox. ";
    // The piece begins five units before the first one at x = 3: those
    // reach into the target from the left.
    const size_t skipped = 5000;
    const float skippedWidth = widthOf(line.substr(0, skipped));
    const float leadWidth = widthOf(line.substr(skipped - 5, 5));
    const std::u16string tail = line.substr(line.size() - 40);
    const Color amber(255, 191, 0);
    struct Case
    {
        const char* name;
        std::function<void()> whole;
        std::function<void()> piece;
    };
    const Case cases[] = {
        {"from its start", [&] { text.renderText(line, 10, 20, amber, 0); },
         [&] { text.renderText(line.substr(0, 40), 10, 20, amber, 0); }},
        {"its start far left", [&] { text.renderOutlined(line, int(3.0f - skippedWidth), 20, amber, 0); },
         [&] { text.renderOutlined(line.substr(skipped - 5, 45), int(3.0f - leadWidth), 20, amber, 0); }},
        {"right-aligned",
         [&] {
             text.render(line, {0.0f, 0.0f}, {120.0f, 40.0f}, 9, amber, 0);
         },
         [&] {
             text.render(tail, {0.0f, 0.0f}, {120.0f, 40.0f}, 9, amber, 0);
         }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const std::vector<Color> piece = pictureOf(c.piece);
        TextRenderer::clearMeshCache();
        font = FontCache::getFont("Xolonium", drawnTextSize, false);
        EXPECT_EQ(differingTextPixels(pictureOf(c.whole), piece), 0u);
        EXPECT_GT(litTextPixels(piece), 100u);
    }

    // Wholly below or above the target: no mesh is made.
    TextRenderer::clearMeshCache();
    const std::vector<Color> nothing = pictureOf(
        [&]
        {
            EXPECT_EQ(text.renderText(line, 10, 1000, amber, 0), 15);
            EXPECT_EQ(text.renderText(line, 10, -1000, amber, 0), 15);
            text.renderText(line, 2147483647, -2147483647 - 1, amber, 0);
        });
    EXPECT_EQ(litTextPixels(nothing), 0u);
    EXPECT_EQ(TextMeshCache::size(), 0u);
}

TEST_F(TextDrawingTest, TextAtManySizesKeepsTheAtlasesUnderTheCapAndTheInterfacesFontCached)
{
    // Frames of large text, as a script may draw it, each beside the
    // interface's own text in the fixture's font.
    const int sizes[] = {200, 210, 220, 230, 240, 250, 256};
    for (size_t round = 0; round < std::size(sizes); ++round)
    {
        SCOPED_TRACE(sizes[round]);
        pictureOf(
            [&]
            {
                TextRenderer("Xolonium", sizes[round], false, false).renderText(u"Size", 0, 0, 0);
                text.renderText(u"Interface", 0, 0, 0);
            });

        // The count is the sum of the atlases cached, looked up in the order
        // of their use so that the looking keeps it.
        size_t cached = 0;
        for (size_t earlier = 0; earlier <= round; ++earlier)
            if (const Font* large = FontCache::findFont("Xolonium", sizes[earlier], false))
                cached += large->getAtlas().pixels.size();
        const Font* interface = FontCache::findFont("Xolonium", drawnTextSize, false);
        ASSERT_EQ(interface, font) << "the interface's font was dropped";
        cached += interface->getAtlas().pixels.size();
        EXPECT_EQ(FontCache::getAtlasBytes(), cached);
        EXPECT_LE(FontCache::getAtlasBytes(), FontCache::maximumAtlasBytes);
        // As Rendering::present ends it.
        TextRenderer::ageMeshCache();
    }
    // The least recently used sizes went, the last one stays.
    EXPECT_EQ(FontCache::findFont("Xolonium", 200, false), nullptr);
    EXPECT_NE(FontCache::findFont("Xolonium", 256, false), nullptr);
}

TEST_F(TextDrawingTest, AFontTheCacheDroppedIsMadeAgainAndItsLinesAreBuiltAnew)
{
    // "é" lands after the printable characters preloaded.
    const std::u16string line = u"Lg\u00e9";
    const std::vector<int> expected = referenceLine(line, drawnTextSize, 10, 20, 128, 128);
    EXPECT_EQ(wrongPixels(pictureOf([&] { text.renderText(line, 10, 20, 0); }), expected, 128, 128), 0);
    FontCache::endFrame();

    // Fonts of large text in a later frame, whose atlases take more than the
    // cap together with the one at 13, which the least recently used goes
    // first.
    for (const int size : {200, 210, 220, 230, 240})
        FontCache::getFont("Xolonium", size, false);
    ASSERT_EQ(FontCache::findFont("Xolonium", drawnTextSize, false), nullptr);
    font = nullptr;

    // Made again, the font places another glyph where "é" was; the line's
    // cached mesh must not pass for one of the new atlas.
    getTextWidth("Xolonium", u"\u00df", drawnTextSize, false);
    const std::vector<Color> again = pictureOf([&] { text.renderText(line, 10, 20, 0); });
    EXPECT_EQ(wrongPixels(again, expected, 128, 128), 0);
    EXPECT_GT(litTextPixels(again), 20u);
}

TEST_F(TextDrawingTest, ATooltipWhoseFontsPassTheCapMakesThemOnceAndDrawsTheSameLinesInTheNextFrame)
{
    // Eight lines at the largest sizes, measured and drawn in each frame as a
    // tooltip lays out and draws its lines: their atlases (16 MiB each) take
    // more than the cap together.
    const int sizes[] = {249, 250, 251, 252, 253, 254, 255, 256};
    const std::u16string line = u"Hull";
    const auto frame = [&]
    {
        const std::vector<Color> picture = pictureOf(
            [&]
            {
                for (const int size : sizes)
                    getTextWidth("Xolonium", line, size, false);
                for (size_t i = 0; i < std::size(sizes); ++i)
                    TextRenderer("Xolonium", sizes[i], false, false).renderText(line, 0, int(i) * 4, 0);
            },
            400, 400);
        TextRenderer::ageMeshCache();
        return picture;
    };
    const std::vector<Color> first = frame();
    std::vector<std::pair<const Font*, uint32_t>> made;
    for (const int size : sizes)
    {
        const Font* large = FontCache::findFont("Xolonium", size, false);
        ASSERT_NE(large, nullptr) << size;
        made.emplace_back(large, large->getGeneration());
    }
    ASSERT_GT(FontCache::getAtlasBytes(), FontCache::maximumAtlasBytes);

    const std::vector<Color> second = frame();

    // Neither made again nor emptied: the same atlases of the same generation.
    for (size_t i = 0; i < std::size(sizes); ++i)
    {
        SCOPED_TRACE(sizes[i]);
        const Font* large = FontCache::findFont("Xolonium", sizes[i], false);
        EXPECT_EQ(large, made[i].first);
        EXPECT_EQ(large != nullptr ? large->getGeneration() : 0u, made[i].second);
    }
    EXPECT_EQ(second, first);
    EXPECT_GT(litTextPixels(second), 1000u);
}

TEST_F(TextDrawingTest, TheLargestSizeDrawsEveryGlyphInRunsFromAnAtlasWithinItsLimit)
{
    // More glyphs of the largest size than an atlas of the largest edge
    // holds at once, in one line on a target as wide as the line. A glyph
    // whose bitmap starts left of its pen loses those columns where it
    // starts a row of the atlas, which starts its rows at 0: the line is
    // made of the printable characters that start right of it.
    const int size = maximumFontSize;
    const ReferenceFace face;
    std::u16string line;
    for (char16_t character = 33; character < 127; ++character)
        if (face.render(int(character), size).left > 0)
            line += character;
    const TextRenderer large("Xolonium", size, false, false);
    const int width = large.getTextWidth(line) + 20;
    const int height = 360;
    ASSERT_LE(width, getInteger(GL_MAX_RENDERBUFFER_SIZE));

    const std::vector<Color> picture =
        pictureOf([&] { EXPECT_EQ(large.renderText(line, 10, 20, 0), 307); }, width, height);

    EXPECT_EQ(wrongPixels(picture, referenceLine(line, size, 10, 20, width, height), width, height), 0);
    const Font& atlasFont = *FontCache::getFont("Xolonium", size, false);
    EXPECT_LE(atlasFont.getAtlas().width, std::min(2048, getInteger(GL_MAX_TEXTURE_SIZE)));
    EXPECT_LT(atlasFont.getGlyphs().size(), line.size()) << "the line needs more than one atlas";
}

TEST(TextRendererDefaults, XoloniumAt13NeitherBoldNorItalic)
{
    const TextRenderer text;
    EXPECT_EQ(text.getFontName(), "Xolonium");
    EXPECT_EQ(text.getSize(), 13);
    EXPECT_FALSE(text.isBold());
    EXPECT_FALSE(text.isItalic());
}

// The environment's renderer, ending frames as the client's does.
class TextOverlayTest : public ShaderObjectTest
{
protected:
    Rendering& rendering = *Rendering::getInstance();

    TextOverlayTest() { TextRenderer::clearMeshCache(); }

    ~TextOverlayTest() override
    {
        TextRenderer::clearMeshCache();
        rendering.setBlendMode(Rendering::BlendMode::None);
        rendering.enableZBuffer();
        rendering.glEnable(GL_CULL_FACE);
    }

    // The meshes drawn by a frame that queued one positioned line.
    long textDrawsOfFrame(bool overlay)
    {
        rendering.renderDebugText("Sektor", 3, 4);
        GLCallRecorder recorder;
        rendering.present(overlay);
        const std::vector<std::string>& calls = recorder.getCalls();
        return std::count_if(calls.begin(), calls.end(),
                             [](const std::string& call) { return call.rfind("glDrawElements", 0) == 0; });
    }
};

TEST_F(TextOverlayTest, PresentDrawsTheQueueOnlyWithTheOverlayAndAgesTheMeshesLast)
{
    EXPECT_EQ(textDrawsOfFrame(false), 0);
    EXPECT_EQ(TextMeshCache::size(), 0u);
    // The positioned line, then the column of the two texture counts, whose
    // empty last line has a mesh that draws nothing.
    EXPECT_EQ(textDrawsOfFrame(true), 3);
    EXPECT_EQ(TextMeshCache::size(), 4u);

    // Aged once already by the frame that drew them.
    rendering.present(false);
    EXPECT_EQ(TextMeshCache::size(), 4u);
    rendering.present(false);
    EXPECT_EQ(TextMeshCache::size(), 0u);
}
