#include "Ildermoor/Rendering/Geometry/VertexData.h"

#include "Ildermoor/Rendering/tests/FontTesting.h"
#include "Ildermoor/Rendering/Text/Font.h"
#include "Ildermoor/Rendering/Text/Glyph.h"
#include "Ildermoor/Rendering/GL/RenderTarget.h"
#include "Ildermoor/Rendering/tests/RenderingTestAccess.h"
#include "Ildermoor/Rendering/tests/ScopedRendering.h"

#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <stdexcept>
#include <string>
#include <vector>

namespace
{

const int textSize = 20;

// Pixels of a target, y down from its top-left corner, to its device
// coordinates: the line raised by a sixth of the size, corners cut toward
// zero.
glm::vec2 textDeviceOf(const glm::vec2& pixel, const glm::vec2& target, int size)
{
    const float raise = float(-size) * 0.16666667f;
    return {(std::trunc(pixel.x) * (1.0f / target.x) - 0.5f) * 2.0f,
            ((1.0f - std::trunc(pixel.y + raise) * (1.0f / target.y)) - 0.5f) * 2.0f};
}

// The pixel corners of a glyph's quad at the pen: top-left, top-right,
// bottom-left, bottom-right.
std::array<glm::vec2, 4> textPixelCorners(const Glyph& glyph, float pen, int lineHeight, bool italic)
{
    const float left = pen + glyph.offsetX;
    const float right = left + glyph.width;
    const float top = float(lineHeight) + glyph.offsetY;
    const float bottom = top + glyph.height;
    const float shear = italic ? 0.2f * glyph.height : 0.0f;
    return {{{left + shear, top}, {right + shear, top}, {left, bottom}, {right, bottom}}};
}

// Twice the signed area of the triangle: positive when counter-clockwise.
float textTurn(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c)
{
    return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
}

// A renderer of the test's own whose current target has the given size; no
// GL call is needed for the text.
class TextBuilder : public testing::Test
{
protected:
    ScopedRendering rendering;
    Font font{fontTestFile, textSize, false};

    TextBuilder() { setTargetSize(800, 600); }

    void setTargetSize(int width, int height)
    {
        RenderingTestAccess::setCurrentRenderTarget(*rendering, RenderTarget(0, 0, 0, width, height));
    }
};

} // namespace

TEST_F(TextBuilder, QuadsFollowThePenWithTheGlyphsOfTheFont)
{
    const glm::vec2 target(800, 600);
    const std::u16string text = u"Wa\nb\rj";
    const std::u16string shown = u"Wabj";
    for (const bool italic : {false, true})
    {
        SCOPED_TRACE(italic ? "italic" : "upright");
        VertexData line;
        line.createText(text, font, textSize, italic);

        ASSERT_EQ(line.vertices.size(), 16u);
        ASSERT_EQ(line.indices.size(), 24u);
        float pen = 0.0f;
        for (size_t i = 0; i < shown.size(); ++i)
        {
            SCOPED_TRACE(i);
            const Glyph glyph = font.getGlyph(int(shown[i]));
            const std::array<glm::vec2, 4> pixels = textPixelCorners(glyph, pen, font.getLineHeight(), italic);
            const std::array<glm::vec2, 4> texcoords = {
                {{glyph.texLeft, glyph.texTop},
                 {glyph.texLeft + glyph.texWidth, glyph.texTop},
                 {glyph.texLeft, glyph.texTop + glyph.texHeight},
                 {glyph.texLeft + glyph.texWidth, glyph.texTop + glyph.texHeight}}};
            for (size_t k = 0; k < 4; ++k)
            {
                const FullVertex& corner = line.vertices[4 * i + k];
                const glm::vec2 expected = textDeviceOf(pixels[k], target, textSize);
                EXPECT_FLOAT_EQ(corner.position.x, expected.x) << k;
                EXPECT_FLOAT_EQ(corner.position.y, expected.y) << k;
                EXPECT_EQ(corner.position.z, 0.0f);
                EXPECT_EQ(corner.texcoord, texcoords[k]) << k;
                EXPECT_EQ(corner.color, Color(1.0f, 1.0f, 1.0f));
            }
            const uint32_t b = uint32_t(4 * i);
            const std::vector<uint32_t> quad(line.indices.begin() + 6 * i, line.indices.begin() + 6 * i + 6);
            EXPECT_EQ(quad, (std::vector<uint32_t>{b, b + 2, b + 1, b + 1, b + 2, b + 3}));
            // Both triangles face the viewer now that y points up.
            for (size_t t = 0; t < 6; t += 3)
                EXPECT_GT(textTurn(line.vertices[quad[t]].position, line.vertices[quad[t + 1]].position,
                                   line.vertices[quad[t + 2]].position),
                          0.0f);
            pen += glyph.advance;
        }
    }
}

TEST_F(TextBuilder, CornersAreCutTowardZeroToWholePixels)
{
    // An italic glyph whose top edge leans by a fraction of .5 or more, so
    // that rounding would land a pixel further right than cutting.
    int character = 0;
    Glyph glyph;
    for (int c = 33; c < 127 && character == 0; ++c)
    {
        glyph = font.getGlyph(c);
        const float shear = 0.2f * glyph.height;
        if (shear - std::trunc(shear) >= 0.5f && font.getLineHeight() + glyph.offsetY >= 4.0f)
            character = c;
    }
    ASSERT_NE(character, 0);

    // The target is twice as wide as the top-right corner's whole pixels, and
    // twice as high as the raised top edge's: both land in the middle.
    const float topRight = glyph.offsetX + glyph.width + 0.2f * glyph.height;
    const float raisedTop = float(font.getLineHeight()) + glyph.offsetY - float(textSize) * 0.16666667f;
    ASSERT_GT(std::trunc(topRight), 0.0f);
    setTargetSize(2 * int(topRight), 2 * int(raisedTop));
    VertexData line;
    line.createText(std::u16string(1, char16_t(character)), font, textSize, true);

    EXPECT_NEAR(line.vertices[1].position.x, 0.0f, 1e-6f) << "top-right corner at pixel " << topRight;
    EXPECT_NEAR(line.vertices[0].position.y, 0.0f, 1e-6f) << "top edge at pixel " << raisedTop;
    // A glyph quad is whole pixels from the pen: the left edge of an upright
    // glyph is its offset, -1 in device coordinates for offset 0.
    EXPECT_FLOAT_EQ(line.vertices[2].position.x, (glyph.offsetX / float(2 * int(topRight)) - 0.5f) * 2.0f);
}

TEST_F(TextBuilder, TheLineIsRaisedByASixthOfTheSize)
{
    VertexData unraised;
    unraised.createText(u"Hg", font, 0, false);
    VertexData raised;
    raised.createText(u"Hg", font, 12, false);

    // 12 / 6 = 2 pixels of the 600, the whole line alike; x stays.
    ASSERT_EQ(raised.vertices.size(), unraised.vertices.size());
    for (size_t i = 0; i < raised.vertices.size(); ++i)
    {
        SCOPED_TRACE(i);
        EXPECT_EQ(raised.vertices[i].position.x, unraised.vertices[i].position.x);
        EXPECT_NEAR(raised.vertices[i].position.y - unraised.vertices[i].position.y, 2.0f * 2.0f / 600.0f, 1e-5f);
    }
}

TEST_F(TextBuilder, LineBreaksAreLeftOutOfTheCallersText)
{
    struct Case
    {
        std::u16string text;
        size_t quads;
    };
    const Case cases[] = {{u"", 0}, {u"\n", 0}, {u"\r\n\n", 0}, {u"a\nb", 2}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.text.size());
        VertexData line;
        line.createWireBox(1, 1, 1);
        std::u16string text = c.text;
        line.createText(text, font, textSize, false);

        EXPECT_EQ(line.vertices.size(), 4 * c.quads);
        EXPECT_EQ(line.indices.size(), 6 * c.quads);
        EXPECT_EQ(text, c.text);
    }
}

TEST_F(TextBuilder, WithoutTheRendererItThrowsAndChangesNothing)
{
    VertexData line;
    line.createWireBox(1, 1, 1);
    const VertexData before = line;
    ScopedRendering none(nullptr);

    EXPECT_THAT([&] { line.createText(u"abc", font, textSize, false); },
                testing::ThrowsMessage<std::runtime_error>(
                    testing::StrEq("VertexData::createText: no Rendering object to draw with")));
    EXPECT_EQ(line.indices, before.indices);
    ASSERT_EQ(line.vertices.size(), before.vertices.size());
    EXPECT_EQ(std::memcmp(line.vertices.data(), before.vertices.data(), line.vertices.size() * sizeof(FullVertex)), 0);
}

TEST_F(TextBuilder, ALineThatGrowsTheAtlasPointsIntoTheGrownAtlas)
{
    // Latin letters with accents overflow the first atlas of this size.
    std::u16string text;
    for (char16_t c = 0xc0; c < 0x250; ++c)
        text += c;
    const uint32_t generation = font.getGeneration();
    VertexData line;
    line.createText(text, font, textSize, false);
    ASSERT_NE(font.getGeneration(), generation) << "the line must grow the atlas";

    const uint32_t grown = font.getGeneration();
    for (size_t i = 0; i < text.size(); ++i)
    {
        SCOPED_TRACE(i);
        const Glyph glyph = font.getGlyph(int(text[i]));
        EXPECT_EQ(line.vertices[4 * i].texcoord, glm::vec2(glyph.texLeft, glyph.texTop));
        EXPECT_EQ(line.vertices[4 * i + 3].texcoord,
                  glm::vec2(glyph.texLeft + glyph.texWidth, glyph.texTop + glyph.texHeight));
    }
    EXPECT_EQ(font.getGeneration(), grown) << "every glyph of the line was loaded";
}
