/*
 * Tests the drawing of 2D quads at three levels: the vertices that makeRect builds, the pixels
 * that a draw leaves in a texture, and the GL calls made on the way. The fixture has a renderer of
 * its own that draws into a cleared 64 x 64 texture; the pixel tests read the whole texture back
 * and compare it with a list of coloured areas. Positions count from the top left, as in the calls
 * under test, and one helper turns them into GL's bottom-up rows.
 */
#include "GLCallRecorder.h"
#include "Ildermoor/Rendering/OpenGL.h"
#include "Ildermoor/Rendering/QuadRenderer.h"
#include "Ildermoor/Rendering/Shader.h"
#include "Ildermoor/Rendering/Texture.h"
#include "ScopedRendering.h"
#include "ShaderTesting.h"
#include "TextureTesting.h"
#include "Utilities/Color.h"

#include <cstdint>
#include <glm/vec2.hpp>
#include <gtest/gtest.h>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace
{

const int quadTargetSize = 64;
const Color quadBlack(0, 0, 0);
const Color quadRed(255, 0, 0);
const Color quadGreen(0, 255, 0);
const Color quadBlue(0, 0, 255);
const Color quadWhite(255, 255, 255);

// A pixel rectangle [left, right) x [top, bottom), counted from the top-left corner.
struct PixelRect
{
    int left;
    int top;
    int right;
    int bottom;

    // Right and bottom are outside, so {0, 0, 32, 32} holds x = 31 but not 32, and a neighbour
    // that starts at 32 shares no pixel with it.
    bool contains(int x, int y) const { return x >= left && x < right && y >= top && y < bottom; }
};

// Draws into a 64 x 64 texture of a renderer of its own, cleared to black,
// with blending, depth test and culling off.
class QuadRendererTest : public ShaderObjectTest
{
protected:
    // Declared before target: members are destroyed in reverse order, so the texture goes while
    // this renderer still exists.
    ScopedRendering rendering;
    Texture target{quadTargetSize, quadTargetSize, GL_RGBA8};

    QuadRendererTest()
    {
        // Has to come before the clear at the end of the body, which would otherwise reach an
        // earlier target and not this texture.
        rendering->setRenderTarget(&target);
        rendering->setBlendMode(Rendering::BlendMode::None);
        rendering->disableZBuffer();
        rendering->glDisable(GL_CULL_FACE);
        rendering->clear(quadBlack);
    }

    // The target's pixel x, y counted from its top-left corner: GL rows run
    // from the bottom up.
    Color pixelFromTop(const std::vector<uint8_t>& texels, int x, int y) const
    {
        // Row y = 0 from the top is GL row 63, which starts at byte 63 * 64 * 4 = 16128.
        const size_t at = (size_t(quadTargetSize - 1 - y) * quadTargetSize + size_t(x)) * 4;
        // The texels were read as red, green, blue, alpha, while this Color constructor takes
        // alpha first.
        return Color(int(texels[at + 3]), int(texels[at]), int(texels[at + 1]), int(texels[at + 2]));
    }

    // Every pixel of the target is the colour of the first area that holds it, else outside.
    void expectPixels(const std::vector<std::pair<PixelRect, Color>>& areas, const Color& outside) const
    {
        const std::vector<uint8_t> texels = readTexels(target, GL_RGBA, 4);
        int wrong = 0;
        for (int y = 0; y < quadTargetSize; ++y)
            for (int x = 0; x < quadTargetSize; ++x)
            {
                Color expected = outside;
                for (const auto& [area, colour] : areas)
                    if (area.contains(x, y))
                    {
                        expected = colour;
                        break;
                    }
                const Color found = pixelFromTop(texels, x, y);
                // The increment runs only for a mismatch, so wrong counts them all while the
                // messages stop after five.
                if (found != expected && wrong++ < 5)
                    ADD_FAILURE() << "pixel " << x << ", " << y << " from the top left is " << std::hex << found.toInt()
                                  << ", not " << expected.toInt();
            }
        EXPECT_EQ(wrong, 0);
    }

    // 2 x 2 texels, first row red, green, second row blue, white; nearest
    // filtering, so that each texel fills its quadrant exactly.
    static void fillQuadrantTexture(Texture& texture)
    {
        // Loading and filtering have to leave this texture bound, because the anisotropy call
        // below acts on the bound texture.
        texture.loadFromMemory(2, 2, {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 255}, 4);
        texture.setFiltering(Texture::Filter::Nearest);
        // The filter keeps the anisotropy that loading set, and Mesa's
        // software renderer then blends texels even where it magnifies.
        glTexParameterf(GL_TEXTURE_2D, GL_TEXTURE_MAX_ANISOTROPY_EXT, 1.0f);
    }

    void expectQuadrants() const
    {
        // The lower right quadrant has no entry of its own; its pixels fall through to the white
        // given as outside.
        expectPixels({{{0, 0, 32, 32}, quadRed}, {{32, 0, 64, 32}, quadGreen}, {{0, 32, 32, 64}, quadBlue}}, quadWhite);
    }
};

} // namespace

TEST(QuadRendererBuilders, MakeRectOrdersTheCornersWithTheirColoursAndTextureCoordinates)
{
    const Color a(1, 2, 3, 4);
    const Color b(5, 6, 7, 8);
    const Color c(9, 10, 11, 12);
    const Color d(13, 14, 15, 16);

    // Layer 10 must give a depth of -0.1, one hundredth per layer; the empty colour list in the
    // next call must give white corners.
    const std::vector<Vertex2D> coloured = QuadRenderer::makeRect({1, 2}, {3, 4}, {a, b, c, d}, 10);
    const std::vector<Vertex2D> white = QuadRenderer::makeRect({1, 2}, {3, 4}, {}, 0);

    ASSERT_EQ(coloured.size(), 6u);
    ASSERT_EQ(white.size(), 6u);
    struct Corner
    {
        glm::vec2 position;
        Color colour;
        glm::vec2 texcoord;
    };
    const Corner c0{{1, 2}, a, {0, 0}};
    const Corner c1{{3, 2}, b, {1, 0}};
    const Corner c2{{1, 4}, c, {0, 1}};
    const Corner c3{{3, 4}, d, {1, 1}};
    // The two triangles share the diagonal from the top right (c1) to the bottom left (c2): c0,
    // c2, c1 covers the upper left half and c1, c2, c3 the lower right, both with the same
    // winding.
    const Corner expected[] = {c0, c2, c1, c1, c2, c3};
    for (size_t i = 0; i < 6; ++i)
    {
        SCOPED_TRACE(i);
        EXPECT_EQ(coloured[i].position, glm::vec3(expected[i].position, -0.1f));
        EXPECT_EQ(coloured[i].color, expected[i].colour.toVec4());
        EXPECT_EQ(coloured[i].texcoord, expected[i].texcoord);
        EXPECT_EQ(white[i].color, glm::vec4(1.0f));
        EXPECT_EQ(white[i].position.z, 0.0f);
    }
    EXPECT_EQ(QuadRenderer::layerDepth(1), -0.01f);
    EXPECT_EQ(QuadRenderer::layerDepth(100), -1.0f);
}

TEST_F(QuadRendererTest, RectanglesCoverTheirPixelsFromTheTopLeftSnappedDown)
{
    struct Case
    {
        glm::vec2 lower;
        glm::vec2 upper;
        PixelRect red;
    };
    const Case cases[] = {
        {{0, 0}, {64, 64}, {0, 0, 64, 64}},                  // corners at (-1, 1) and (1, -1)
        {{0, 0}, {32, 16}, {0, 0, 32, 16}},                  // the top-left corner, not the lower left
        {{10.7f, 0}, {64, 64}, {10, 0, 64, 64}},             // 10.7 starts at pixel 10
        {{20.9f, 30.2f}, {40.99f, 50.5f}, {20, 30, 40, 50}}, // both corners snap down
    };
    for (const Case& rect : cases)
    {
        SCOPED_TRACE(testing::Message() << rect.lower.x << ", " << rect.lower.y);
        rendering->clear(quadBlack);

        QuadRenderer::renderRect(rect.lower, rect.upper, quadRed, 0);

        expectPixels({{rect.red, quadRed}}, quadBlack);
    }
}

TEST_F(QuadRendererTest, ATexturePutsItsFirstRowAtTheTop)
{
    Texture texture;
    fillQuadrantTexture(texture);

    // The texture's data begins with red and green, so these must appear in the upper half
    // although GL numbers its rows from the bottom.
    QuadRenderer::renderTexture({0, 0}, {64, 64}, quadWhite, &texture, 0);

    expectQuadrants();
}

TEST_F(QuadRendererTest, AShadedRectDrawsWithTheCallersShaderAndKeepsIt)
{
    Texture texture;
    fillQuadrantTexture(texture);
    Shader textured("basic2D", "texturedcolor");
    // renderShadedRect is given no texture, so the caller has to set it on the shader before the
    // draw.
    textured.setTexture("diffuseTexture", &texture);

    QuadRenderer::renderShadedRect({0, 0}, {64, 64}, textured, 0);
    expectQuadrants(); // texture coordinates 0 to 1 across, white at the corners

    Shader monocolor("basic2D", "monocolor");
    // Drawn over the quadrants without a clear: the left half turns green, while the right half
    // keeps its green quadrant above the white one.
    QuadRenderer::renderShadedRect({0, 0}, {32, 64}, monocolor, quadGreen, 0);
    expectPixels({{{0, 0, 32, 64}, quadGreen}, {{32, 0, 64, 32}, quadGreen}}, quadWhite);
}

TEST_F(QuadRendererTest, DrawsFromABufferOfItsOwnInTheFixedOrder)
{
    Shader shader("basic2D", "monocolor");
    const std::vector<Vertex2D> lines = QuadRenderer::makeRect({0, 0}, {64, 64}, {}, 0);
    // Once before, so that the recorded draw finds its program current.
    QuadRenderer::renderVertices(lines, &shader, GL_LINES);
    GLCallRecorder recorder;

    QuadRenderer::renderVertices(lines, &shader, GL_LINES);

    // The buffer lives for one draw: it is made, filled, read through three attributes (position,
    // colour and texture coordinate), unbound and deleted. Any checked call added or moved in
    // renderVertices changes this list.
    const std::vector<std::string> expected = {"glBindVertexArray",
                                               "glGenBuffers",
                                               "glBindBuffer",
                                               "glBufferData",
                                               "glBindBuffer",
                                               "glEnableVertexAttribArray",
                                               "glEnableVertexAttribArray",
                                               "glEnableVertexAttribArray",
                                               "glVertexAttribPointer",
                                               "glVertexAttribPointer",
                                               "glVertexAttribPointer",
                                               "glDrawArrays",
                                               "glDisableVertexAttribArray",
                                               "glDisableVertexAttribArray",
                                               "glDisableVertexAttribArray",
                                               "glBindBuffer",
                                               "glDeleteBuffers"};
    EXPECT_EQ(calledFunctions(recorder), expected);
    // Attribute settings are stored in the bound vertex array object, so 0 is bound first and the
    // settings of no other object are overwritten.
    EXPECT_EQ(recorder.getCalls().front(), "glBindVertexArray(0)");
    EXPECT_EQ(getInteger(GL_ARRAY_BUFFER_BINDING), 0);
}

TEST_F(QuadRendererTest, AnEmptyListMakesNoGLCall)
{
    Shader shader("basic2D", "monocolor");
    Texture texture;
    fillQuadrantTexture(texture);
    // Installed once the shader and the texture are ready, since filling the texture makes GL
    // calls of its own.
    GLCallRecorder recorder;

    QuadRenderer::renderVertices({}, &shader);
    // A null shader passes here but throws with vertices in RefusesBadInputBeforeAnyGLCall, so the
    // check for an empty list has to stay ahead of the one for the shader.
    QuadRenderer::renderVertices({}, nullptr, GL_LINES);
    QuadRenderer::renderTexture(std::vector<Vertex2D>{}, &texture);

    EXPECT_EQ(recorder.getCalls(), std::vector<std::string>{});
}

TEST_F(QuadRendererTest, RefusesBadInputBeforeAnyGLCall)
{
    const std::vector<Vertex2D> rect = QuadRenderer::makeRect({0, 0}, {8, 8}, {}, 0);
    Shader shader("basic2D", "monocolor");
    GLCallRecorder recorder;

    // Two colours fit neither form that the builder test uses, none at all or one per corner.
    EXPECT_THROW(QuadRenderer::makeRect({0, 0}, {8, 8}, {quadRed, quadRed}, 0), std::invalid_argument);
    EXPECT_THROW(QuadRenderer::renderVertices(rect, nullptr), std::invalid_argument);
    {
        // Only this block runs without a renderer; the fixture's own is back when it ends.
        const ScopedRendering none(nullptr);
        EXPECT_THROW(QuadRenderer::renderVertices(rect, &shader), std::runtime_error);
    }

    EXPECT_EQ(recorder.getCalls(), std::vector<std::string>{});
}
