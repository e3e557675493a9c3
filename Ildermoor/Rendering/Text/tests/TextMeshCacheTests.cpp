/*
 * Tests the cache of text meshes through its static entry points and through the GL calls that a
 * request causes. A step runs under a call recorder, and the number of vertex arrays made tells a
 * rebuilt mesh from a reused one. The fixture gives each test its own rendering and target size
 * and empties the shared cache before and after. The tests cover the bytes of the key, ageing by
 * frame, rebuilding when the atlas or the target changes, lines whose keys collide, clearing, and
 * a request with no rendering to draw with.
 */
#include "Ildermoor/Rendering/Text/TextMeshCache.h"

#include "Ildermoor/Rendering/tests/GLCallRecorder.h"
#include "Ildermoor/Rendering/Text/Font.h"
#include "Ildermoor/Rendering/Text/FontCache.h"
#include "Ildermoor/Rendering/Geometry/Mesh.h"
#include "Ildermoor/Rendering/GL/RenderTarget.h"
#include "Ildermoor/Rendering/GL/Rendering.h"
#include "Ildermoor/Rendering/Text/TextRenderer.h"
#include "Ildermoor/Rendering/tests/RenderingTestAccess.h"
#include "Ildermoor/Rendering/tests/ScopedRendering.h"
#include "Utilities/CityHash.h"
#include "Utilities/Color.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <functional>
#include <gtest/gtest.h>
#include <stdexcept>
#include <string>
#include <vector>

namespace
{

const Color meshWhite(255, 255, 255);
const Color meshBlack(0, 0, 0);

// Appends the four bytes in the machine's memory order with nothing between values, so successive
// calls build one flat key.
void appendMeshKeyInt(std::vector<char>& bytes, int32_t value)
{
    char raw[4];
    std::memcpy(raw, &value, 4);
    bytes.insert(bytes.end(), raw, raw + 4);
}

// A renderer of the test's own whose target is 800 x 600; empty caches.
class TextMeshCacheTest : public testing::Test
{
protected:
    // As a member it exists before the constructor body sets the target and is destroyed after the
    // destructor body, so the cached meshes are dropped while it still stands.
    ScopedRendering rendering;

    TextMeshCacheTest()
    {
        setTargetSize(800, 600);
        // The cache is static: an entry left by an earlier test would turn an expected build into
        // a reuse.
        TextRenderer::clearMeshCache();
    }
    ~TextMeshCacheTest() override { TextRenderer::clearMeshCache(); }

    void setTargetSize(int width, int height)
    {
        RenderingTestAccess::setCurrentRenderTarget(*rendering, RenderTarget(0, 0, 0, width, height));
    }

    // How many meshes the step built (each upload makes a vertex array).
    static int buildsOf(const std::function<void()>& step)
    {
        GLCallRecorder recorder;
        step();
        const std::vector<std::string>& calls = recorder.getCalls();
        // The recorded text must match exactly, so a call written with another argument name would
        // not be counted.
        return int(std::count(calls.begin(), calls.end(), "glGenVertexArrays(1, &vertexArray)"));
    }

    // Fixes the font, the size and the styles, so that tests using it vary only the line, the
    // colour and the layer.
    static Mesh& meshOf(const std::u16string& line, const Color& color = meshWhite, int layer = 0)
    {
        return TextRenderer::getTextMesh(line, "Xolonium", 13, color, false, false, layer);
    }
};

} // namespace

// Builds the key's bytes by hand for all four style combinations. The line's 3 units take 12
// bytes, the name's length 4, the name 8 and the five closing integers 20: 44 bytes in all.
TEST_F(TextMeshCacheTest, TheKeyHashesTheLineFontSizeColourStylesAndLayerInThatOrder)
{
    const std::u16string line = u"Hi\u00e4";
    const std::string font = "Xolonium";
    const Color color(0x80, 0xff, 0x20, 0x10);
    for (const bool bold : {false, true})
        for (const bool italic : {false, true})
        {
            SCOPED_TRACE(testing::Message() << "bold " << bold << ", italic " << italic);
            std::vector<char> bytes;
            for (const char16_t unit : line)
                appendMeshKeyInt(bytes, int32_t(unit));
            appendMeshKeyInt(bytes, int32_t(font.size()));
            bytes.insert(bytes.end(), font.begin(), font.end());
            appendMeshKeyInt(bytes, 13);
            // Four different channel values expose a swapped order: the first argument, 0x80,
            // lands in the highest byte.
            appendMeshKeyInt(bytes, int32_t(0x80ff2010u));
            // Each flag adds one of two fixed numbers, and the two flags use different pairs, so
            // bold alone and italic alone give different bytes.
            appendMeshKeyInt(bytes, bold ? -1401150 : 150213);
            appendMeshKeyInt(bytes, italic ? -150213 : 1401150);
            appendMeshKeyInt(bytes, -3);

            EXPECT_EQ(TextMeshCache::makeKey({line, font, 13, color, bold, italic, -3}),
                      city::CityHash32(bytes.data(), bytes.size()));
        }
}

TEST_F(TextMeshCacheTest, EachLineFontSizeColourStyleAndLayerHasAnEntryOfItsOwn)
{
    Mesh* first = nullptr;
    EXPECT_EQ(buildsOf([&] { first = &meshOf(u"Score"); }), 1);
    // The same address and no build: the second request is served from the entry.
    EXPECT_EQ(buildsOf([&] { EXPECT_EQ(&meshOf(u"Score"), first); }), 0);

    const std::function<void()> others[] = {
        [] { meshOf(u"Score", meshBlack); },
        [] { meshOf(u"Score", meshWhite, 1); },
        [] { meshOf(u"Scores"); },
        [] { TextRenderer::getTextMesh(u"Score", "Xolonium", 14, meshWhite, false, false, 0); },
        [] { TextRenderer::getTextMesh(u"Score", "Xolonium", 13, meshWhite, true, false, 0); },
        [] { TextRenderer::getTextMesh(u"Score", "Xolonium", 13, meshWhite, false, true, 0); },
        [] { TextRenderer::getTextMesh(u"Score", "Arial", 13, meshWhite, false, false, 0); },
        // The UTF-8 form asks for the same entry as its UTF-16 text.
        [] { TextRenderer::getTextMesh("Score", "Arial", 13, meshWhite, false, false, 0); },
    };
    for (const std::function<void()>& other : others)
        other();
    // The first "Score" and seven variants make 8; the UTF-8 request finds the Arial entry and
    // adds none.
    EXPECT_EQ(TextMeshCache::size(), 8u);
}

TEST_F(TextMeshCacheTest, AnEntryGoesWithTheThirdAgeingPassWithoutARequest)
{
    // The lines asked for in each frame; every frame ends with an ageing pass.
    const std::vector<std::vector<std::u16string>> frames = {
        {u"every frame", u"first frame", u"every other frame"},
        {u"every frame"},
        {u"every frame", u"every other frame"},
        {u"every frame"},
    };
    std::vector<size_t> entriesAfterFrame;
    const int builds = buildsOf(
        [&]
        {
            for (const std::vector<std::u16string>& frame : frames)
            {
                for (const std::u16string& line : frame)
                    meshOf(line);
                TextRenderer::ageMeshCache();
                entriesAfterFrame.push_back(TextMeshCache::size());
            }
        });

    // Each of the three lines is built once. "every other frame" is not asked for in the second
    // frame, but its request in the third comes after only two passes and finds the entry still
    // there.
    EXPECT_EQ(builds, 3);
    // "first frame" goes at the end of the third frame.
    EXPECT_EQ(entriesAfterFrame, (std::vector<size_t>{3, 3, 2, 2}));
    EXPECT_EQ(buildsOf([] { meshOf(u"every frame"); }), 0);
    EXPECT_EQ(buildsOf([] { meshOf(u"first frame"); }), 1);
}

TEST_F(TextMeshCacheTest, AMeshIsBuiltAgainForANewAtlasOrATargetOfAnotherSize)
{
    meshOf(u"Ready");
    Font& font = *FontCache::getFont("Xolonium", 13, false);
    // Emptying the atlas voids the texture coordinates in the mesh built above, so reusing it
    // would draw the wrong texels.
    font.clearGlyphs();
    EXPECT_EQ(buildsOf([] { meshOf(u"Ready"); }), 1);
    EXPECT_EQ(buildsOf([] { meshOf(u"Ready"); }), 0);
    setTargetSize(400, 300);
    EXPECT_EQ(buildsOf([] { meshOf(u"Ready"); }), 1);
    // Neither the atlas nor the target's size is part of the key, so a rebuild replaces the mesh
    // in its entry instead of adding another.
    EXPECT_EQ(TextMeshCache::size(), 1u);
}

TEST_F(TextMeshCacheTest, LinesOfOneKeyTakeTurnsInTheirEntry)
{
    // Two lines found to share a key: they pin the key's bytes as well.
    const std::u16string line = u"Line 30874";
    const std::u16string twin = u"Line 66664";
    const auto keyOf = [](const std::u16string& text) {
        return TextMeshCache::makeKey({text, "Xolonium", 13, meshWhite, false, false, 0});
    };
    ASSERT_EQ(keyOf(line), 0xa9af8e68u);
    ASSERT_EQ(keyOf(twin), 0xa9af8e68u);

    // A matching key alone must not count as a hit, or the twin would be drawn with the first
    // line's text. The entry holds one line at a time, so going back to the first line costs a
    // third build.
    EXPECT_EQ(buildsOf([&] { meshOf(line); }), 1);
    EXPECT_EQ(buildsOf([&] { meshOf(twin); }), 1);
    EXPECT_EQ(buildsOf([&] { meshOf(line); }), 1);
    EXPECT_EQ(TextMeshCache::size(), 1u);
}

TEST_F(TextMeshCacheTest, AnEmptyLineGetsAnEmptySubSet)
{
    EXPECT_NE(meshOf(u"").getSubSet(0), nullptr);
    EXPECT_TRUE(meshOf(u"").isEmpty(0));
    // The counterpart with text, without which an isEmpty that answers true for everything would
    // pass.
    EXPECT_FALSE(meshOf(u"abc").isEmpty(0));
}

TEST_F(TextMeshCacheTest, ClearingDropsEveryEntryAndEveryFont)
{
    meshOf(u"Ready");
    meshOf(u"Set");
    const auto texturesMadeBy = [](const std::function<void()>& step)
    {
        GLCallRecorder recorder;
        step();
        const std::vector<std::string>& calls = recorder.getCalls();
        return std::count(calls.begin(), calls.end(), "glGenTextures(1, &texture)");
    };
    // "Go" is a new line, but its font and atlas are already there from the lines above, so no
    // texture is made. The same request after the clearing does make one, which shows that the
    // font went too.
    EXPECT_EQ(texturesMadeBy([] { meshOf(u"Go"); }), 0);

    Rendering::clearTextCache();

    EXPECT_EQ(TextMeshCache::size(), 0u);
    // A new font, with its atlas texture.
    EXPECT_GT(texturesMadeBy([] { meshOf(u"Go"); }), 0);
}

TEST_F(TextMeshCacheTest, ARequestWithoutARenderingIsRefusedAndChangesNothing)
{
    meshOf(u"Ready");
    ScopedRendering none(nullptr);
    try
    {
        // This line has no entry yet, so a request that added one before failing would leave 2
        // entries instead of 1.
        meshOf(u"Set");
        // Reached only if the request returns normally, which would otherwise let the test pass
        // without checking the message.
        ADD_FAILURE() << "no exception";
    }
    catch (const std::runtime_error& error)
    {
        EXPECT_STREQ(error.what(), "TextMeshCache::getMesh: no Rendering object to draw with");
    }
    EXPECT_EQ(TextMeshCache::size(), 1u);
}
