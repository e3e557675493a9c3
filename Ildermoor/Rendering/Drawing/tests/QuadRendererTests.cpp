/*
 * Checks 2D drawing at three levels: the vertex lists that the builders return, the GL calls that
 * a draw makes, and the pixels it leaves. Positions are given in pixels from the top-left corner,
 * and a conversion step snaps them down and turns them into device coordinates. The pixel tests
 * draw into a small texture, read it back once per comparison and flip its rows to the same
 * top-left counting. Loops over several drawing cases clear the target first, since what an
 * earlier case left would count as wrong pixels. The call tests create shaders and textures before
 * they start recording, so that only the draw itself is counted.
 */
#include "Ildermoor/Rendering/tests/GLCallRecorder.h"
#include "Ildermoor/Rendering/GL/OpenGL.h"
#include "Ildermoor/Rendering/Drawing/QuadRenderer.h"
#include "Ildermoor/Rendering/Shaders/Shader.h"
#include "Ildermoor/Rendering/Textures/Texture.h"
#include "Ildermoor/Rendering/tests/RenderingTestAccess.h"
#include "Ildermoor/Rendering/tests/ScopedRendering.h"
#include "Ildermoor/Rendering/tests/ShaderTesting.h"
#include "Ildermoor/Rendering/tests/TestFrameBuffer.h"
#include "Ildermoor/Rendering/tests/TextureTesting.h"
#include "Utilities/Color.h"
#include "Utilities/tests/TemporaryFolder.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace
{

// The tests also write this size out as 64, and its half as 32, in their coordinates and quadrant
// checks, so those must change with it.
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

    // Right and bottom are excluded, so adjoining rectangles share no pixel: {0, 0, 32, 64} holds
    // x = 31 but not x = 32.
    bool contains(int x, int y) const { return x >= left && x < right && y >= top && y < bottom; }
};

// Draws into a 64 x 64 texture of a renderer of its own, cleared to black,
// with blending, depth test and culling off.
class QuadRendererTest : public ShaderObjectTest
{
protected:
    ScopedRendering rendering;
    // Declared after the renderer, so it is created while that renderer exists and destroyed
    // before it.
    Texture target{quadTargetSize, quadTargetSize, GL_RGBA8};

    QuadRendererTest()
    {
        // The target comes first, because the clear below acts on whichever target is set.
        rendering->setRenderTarget(&target);
        rendering->setBlendMode(Rendering::BlendMode::None);
        rendering->disableZBuffer();
        // With culling off a rectangle shows whichever way its corners wind.
        rendering->glDisable(GL_CULL_FACE);
        rendering->clear(quadBlack);
    }

    // The target's pixel x, y counted from its top-left corner: GL rows run
    // from the bottom up.
    Color pixelFromTop(const std::vector<uint8_t>& texels, int x, int y) const
    {
        // The top-left pixel (0, 0) lies in the last row read: (63 * 64 + 0) * 4 = byte 16128.
        const size_t at = (size_t(quadTargetSize - 1 - y) * quadTargetSize + size_t(x)) * 4;
        // Texels store alpha last, while Color's four-argument form takes it first.
        return Color(int(texels[at + 3]), int(texels[at]), int(texels[at + 1]), int(texels[at + 2]));
    }

    // Every pixel of the target, x and y counted from the top left, is the
    // expected colour within the tolerance on each channel.
    void expectEachPixel(const std::function<Color(int x, int y)>& expectedAt, int tolerance = 0) const
    {
        const std::vector<uint8_t> texels = readTexels(target, GL_RGBA, 4);
        int wrong = 0;
        for (int y = 0; y < quadTargetSize; ++y)
            for (int x = 0; x < quadTargetSize; ++x)
            {
                const Color expected = expectedAt(x, y);
                const Color found = pixelFromTop(texels, x, y);
                // The counter moves only on a mismatch, as the conditions are tested from left to
                // right. The first five wrong pixels are described, and the check after the loops
                // gives the full number.
                if (!coloursClose(found, expected, tolerance) && wrong++ < 5)
                    ADD_FAILURE() << "pixel " << x << ", " << y << " from the top left is " << std::hex << found.toInt()
                                  << ", not " << expected.toInt();
            }
        EXPECT_EQ(wrong, 0);
    }

    // Every pixel of the target is the colour of the first area that holds it, else outside.
    void expectPixels(const std::vector<std::pair<PixelRect, Color>>& areas, const Color& outside) const
    {
        expectEachPixel(
            [&](int x, int y)
            {
                // Order matters where areas overlap: the earlier one in the list wins.
                for (const auto& [area, colour] : areas)
                    if (area.contains(x, y))
                        return colour;
                return outside;
            });
    }

    static bool coloursClose(const Color& found, const Color& expected, int tolerance)
    {
        // The tolerance is inclusive and holds for each channel by itself, so 0 demands equal
        // colours, alpha included.
        return std::abs(found.a - expected.a) <= tolerance && std::abs(found.r - expected.r) <= tolerance &&
               std::abs(found.g - expected.g) <= tolerance && std::abs(found.b - expected.b) <= tolerance;
    }

    // 2 x 2 texels, first row red, green, second row blue, white; nearest
    // filtering, so that each texel fills its quadrant exactly.
    static void fillQuadrantTexture(Texture& texture)
    {
        texture.loadFromMemory(2, 2, {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 255}, 4);
        texture.setFiltering(Texture::Filter::Nearest);
    }

    // The quadrants top-left, top-right, bottom-left, bottom-right of the target.
    void expectQuadrants(const Color& topLeft, const Color& topRight, const Color& bottomLeft, const Color& bottomRight,
                         int tolerance = 0) const
    {
        expectEachPixel([&](int x, int y)
                        { return y < 32 ? (x < 32 ? topLeft : topRight) : (x < 32 ? bottomLeft : bottomRight); },
                        tolerance);
    }

    // The colours of the quadrant image when it is drawn upright, untinted and over the whole
    // target.
    void expectQuadrants() const { expectQuadrants(quadRed, quadGreen, quadBlue, quadWhite); }
};

} // namespace

TEST(QuadRendererBuilders, MakeRectOrdersTheCornersWithTheirColoursAndTextureCoordinates)
{
    // No two channels among the four colours are equal, so a mixed-up corner or channel cannot
    // pass unnoticed.
    const Color a(1, 2, 3, 4);
    const Color b(5, 6, 7, 8);
    const Color c(9, 10, 11, 12);
    const Color d(13, 14, 15, 16);

    const std::vector<Vertex2D> coloured = QuadRenderer::makeRect({1, 2}, {3, 4}, {a, b, c, d}, 10);
    // An empty colour list is allowed and stands for white at each corner.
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
    // Two triangles, c0 c2 c1 and c1 c2 c3, which share the diagonal from the top-right to the
    // bottom-left corner. The colour list runs c0, c1, c2, c3 instead, so the builder has to
    // reorder it.
    const Corner expected[] = {c0, c2, c1, c1, c2, c3};
    for (size_t i = 0; i < 6; ++i)
    {
        SCOPED_TRACE(i);
        // Layer 10 gives the depth -0.1, and the position's x and y stay in pixels, as the
        // builders do not convert them.
        EXPECT_EQ(coloured[i].position, glm::vec3(expected[i].position, -0.1f));
        EXPECT_EQ(coloured[i].color, expected[i].colour.toVec4());
        EXPECT_EQ(coloured[i].texcoord, expected[i].texcoord);
        EXPECT_EQ(white[i].color, glm::vec4(1.0f));
        EXPECT_EQ(white[i].position.z, 0.0f);
    }
    EXPECT_EQ(QuadRenderer::layerDepth(1), -0.01f);
    EXPECT_EQ(QuadRenderer::layerDepth(100), -1.0f);
}

TEST(QuadRendererBuilders, LayerDepthIsMinusAHundredthPerLayer)
{
    struct Case
    {
        int layer;
        float depth;
    };
    // Higher layers get a smaller z, and a negative layer lands on the positive side. The
    // comparison is exact, with no rounding allowance.
    const Case cases[] = {{0, 0.0f}, {1, -0.01f}, {10, -0.1f}, {100, -1.0f}, {-3, 0.03f}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.layer);
        EXPECT_EQ(QuadRenderer::layerDepth(c.layer), c.depth);
    }
}

TEST(QuadRendererBuilders, OneColourFormsTextureRectanglesFramesAndLines)
{
    const Color colour(200, 10, 20, 30);
    const glm::vec4 rgba = colour.toVec4();
    // Layer 2 is used throughout, so each vertex below is expected at z = -0.02.
    const float depth = QuadRenderer::layerDepth(2);
    struct Corner
    {
        glm::vec2 position;
        glm::vec2 texcoord;
    };
    struct Case
    {
        const char* name;
        std::vector<Vertex2D> vertices;
        // Only positions and texture coordinates are listed, because depth and colour are the same
        // for each vertex of all the cases.
        std::vector<Corner> expected;
    };
    // Corners of the rectangle (1, 2)..(3, 4) with the whole texture.
    const Corner c0{{1, 2}, {0, 0}};
    const Corner c1{{3, 2}, {1, 0}};
    const Corner c2{{1, 4}, {0, 1}};
    const Corner c3{{3, 4}, {1, 1}};
    // The rectangles are triangle lists of six vertices, while the frame and the line are line
    // lists. A frame therefore repeats each corner, once as the end of one side and once as the
    // start of the next: four sides, eight vertices.
    const Case cases[] = {
        {"texture rectangle",
         QuadRenderer::makeRect({1, 2}, {3, 4}, {0.25f, 0.5f}, {0.75f, 1.0f}, colour, 2),
         {{{1, 2}, {0.25f, 0.5f}},
          {{1, 4}, {0.25f, 1.0f}},
          {{3, 2}, {0.75f, 0.5f}},
          {{3, 2}, {0.75f, 0.5f}},
          {{1, 4}, {0.25f, 1.0f}},
          {{3, 4}, {0.75f, 1.0f}}}},
        {"solid rectangle", QuadRenderer::makeSolidRect({1, 2}, {3, 4}, colour, 2), {c0, c2, c1, c1, c2, c3}},
        // Top, right, bottom, left.
        {"frame", QuadRenderer::makeFrame({1, 2}, {3, 4}, colour, 2), {c0, c1, c1, c3, c3, c2, c2, c0}},
        {"line", QuadRenderer::makeLine({5, 6}, {-7, 8.5f}, colour, 2), {{{5, 6}, {0, 0}}, {{-7, 8.5f}, {1, 0}}}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // A fatal check, because the loop below indexes the expected list by the length of the
        // built one.
        ASSERT_EQ(c.vertices.size(), c.expected.size());
        for (size_t i = 0; i < c.vertices.size(); ++i)
        {
            SCOPED_TRACE(i);
            EXPECT_EQ(c.vertices[i].position, glm::vec3(c.expected[i].position, depth));
            EXPECT_EQ(c.vertices[i].texcoord, c.expected[i].texcoord);
            EXPECT_EQ(c.vertices[i].color, rgba);
        }
    }
}

TEST(QuadRendererBuilders, AColourListOfOneToThreeIsRefusedAndOfFiveReadsTheFirstFour)
{
    const Color a(1, 2, 3);
    const Color b(4, 5, 6);
    const Color c(7, 8, 9);
    const Color d(10, 11, 12);
    const std::vector<std::vector<Color>> tooShort = {{a}, {a, b}, {a, b, c}};
    for (const std::vector<Color>& colours : tooShort)
    {
        SCOPED_TRACE(colours.size());
        // Caught by hand in order to compare the message as well as the type; the failure line is
        // reached only when nothing was thrown.
        try
        {
            QuadRenderer::makeRect({0, 0}, {8, 8}, colours, 0);
            ADD_FAILURE() << "no exception";
        }
        catch (const std::invalid_argument& error)
        {
            EXPECT_STREQ(error.what(), "a rectangle needs four corner colours or none");
        }
    }

    // The fifth colour is white, unlike the other four, so using it for any corner would break the
    // comparison with the four-colour result.
    const std::vector<Vertex2D> five = QuadRenderer::makeRect({0, 0}, {8, 8}, {a, b, c, d, Color(255, 255, 255)}, 0);
    const std::vector<Vertex2D> four = QuadRenderer::makeRect({0, 0}, {8, 8}, {a, b, c, d}, 0);
    ASSERT_EQ(five.size(), 6u);
    for (size_t i = 0; i < five.size(); ++i)
        EXPECT_EQ(five[i].color, four[i].color) << i;
}

TEST(QuadRendererBuilders, ToNormalizedCoordinatesSnapsDownAndTakesTheTargetForAZeroSize)
{
    ScopedRendering rendering;
    // Only the size of the current target is needed here, since nothing is drawn.
    RenderingTestAccess::setCurrentRenderTarget(*rendering, RenderTarget(0, 0, 0, 1920, 1080));
    struct Case
    {
        glm::vec2 screenSize;
        glm::vec2 pixel;
        glm::vec2 device;
    };
    // The results follow x = 2 * floor(px) / width - 1 and y = 1 - 2 * floor(py) / height. So 10.7
    // counts as 10, and -0.5 goes down to -1 instead of being cut to 0, which puts it just left of
    // the target. A size of zero is replaced for each axis separately.
    const Case cases[] = {
        {{1920, 1080}, {0, 0}, {-1, 1}},       // the top-left corner
        {{1920, 1080}, {1920, 1080}, {1, -1}}, // the bottom-right corner
        {{1920, 1080}, {10.7f, 0}, {2.0f * 10 / 1920 - 1, 1}},
        {{1920, 1080}, {-0.5f, 540.9f}, {2.0f * -1 / 1920 - 1, 0}},
        {{0, 600}, {960, 300}, {0, 0}},     // the target's width, then 600
        {{800, 0}, {400, 540}, {0, 0}},     // 800, then the target's height
        {{0, 0}, {480, 270}, {-0.5f, 0.5f}} // the target's size
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.screenSize.x << " x " << c.screenSize.y << " at " << c.pixel.x << ", "
                                        << c.pixel.y);
        // Depth, colour and texture coordinates get values of their own to show that the
        // conversion in place touches only x and y.
        std::vector<Vertex2D> vertices = {Vertex2D{glm::vec3(c.pixel, -0.5f), glm::vec4(0.25f), glm::vec2(3, 4)}};

        QuadRenderer::toNormalizedCoordinates(vertices, c.screenSize);

        EXPECT_FLOAT_EQ(vertices[0].position.x, c.device.x);
        EXPECT_FLOAT_EQ(vertices[0].position.y, c.device.y);
        EXPECT_EQ(vertices[0].position.z, -0.5f);
        EXPECT_EQ(vertices[0].color, glm::vec4(0.25f));
        EXPECT_EQ(vertices[0].texcoord, glm::vec2(3, 4));
    }
}

TEST_F(QuadRendererTest, RectanglesCoverTheirPixelsFromTheTopLeftSnappedDown)
{
    struct Case
    {
        glm::vec2 lower;
        glm::vec2 upper;
        PixelRect red;
    };
    // Snapped corners lie on pixel boundaries, so each pixel is either fully covered or left
    // alone. The last case goes from (20, 30) to (40, 50) and covers exactly 20 x 20 pixels, with
    // no partly red rim.
    const Case cases[] = {
        {{0, 0}, {64, 64}, {0, 0, 64, 64}},                  // corners at (-1, 1) and (1, -1)
        {{0, 0}, {32, 16}, {0, 0, 32, 16}},                  // the top-left corner, not the lower left
        {{10.7f, 0}, {64, 64}, {10, 0, 64, 64}},             // 10.7 starts at pixel 10
        {{20.9f, 30.2f}, {40.99f, 50.5f}, {20, 30, 40, 50}}, // both corners snap down
    };
    for (const Case& rect : cases)
    {
        SCOPED_TRACE(testing::Message() << rect.lower.x << ", " << rect.lower.y);
        // The cases cover different areas, so red left from the one before would fail the check
        // for black outside.
        rendering->clear(quadBlack);

        QuadRenderer::renderRect(rect.lower, rect.upper, quadRed, 0);

        expectPixels({{rect.red, quadRed}}, quadBlack);
    }
}

TEST_F(QuadRendererTest, ATexturePutsItsFirstRowAtTheTop)
{
    Texture texture;
    fillQuadrantTexture(texture);

    // A white tint leaves the texels' colours unchanged, so the quadrants must match exactly.
    QuadRenderer::renderTexture({0, 0}, {64, 64}, quadWhite, &texture, 0);

    expectQuadrants();
}

TEST_F(QuadRendererTest, AShadedRectDrawsWithTheCallersShaderAndKeepsIt)
{
    Texture texture;
    fillQuadrantTexture(texture);
    Shader textured("basic2D", "texturedcolor");
    textured.setTexture("diffuseTexture", &texture);

    QuadRenderer::renderShadedRect({0, 0}, {64, 64}, textured, 0);
    expectQuadrants(); // texture coordinates 0 to 1 across, white at the corners

    Shader monocolor("basic2D", "monocolor");
    // Drawn over the textured result without a clear, and only on the left half.
    QuadRenderer::renderShadedRect({0, 0}, {32, 64}, monocolor, quadGreen, 0);
    // The left half is now green. The top-right quadrant is green too, but from the texture of the
    // first draw, and the rest still shows its white texel.
    expectPixels({{{0, 0, 32, 64}, quadGreen}, {{32, 0, 64, 32}, quadGreen}}, quadWhite);
}

TEST_F(QuadRendererTest, DrawsFromABufferOfItsOwnInTheFixedOrder)
{
    Shader shader("basic2D", "monocolor");
    // These are the six vertices of a rectangle, drawn here as three separate lines; the test
    // looks at the calls and not at the picture.
    const std::vector<Vertex2D> lines = QuadRenderer::makeRect({0, 0}, {64, 64}, {}, 0);
    // Once before, so that the recorded draw finds its program current.
    QuadRenderer::renderVertices(lines, &shader, GL_LINES);
    GLCallRecorder recorder;

    QuadRenderer::renderVertices(lines, &shader, GL_LINES);

    // Names alone are compared, so this fixes the order and number of the calls. The attribute
    // calls come in threes for position, colour and texture coordinates. The pointers must be set
    // while the buffer is bound, because GL records the buffer bound at that moment for each
    // attribute.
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
    EXPECT_EQ(recorder.getCalls().front(), "glBindVertexArray(0)");
    EXPECT_EQ(getInteger(GL_ARRAY_BUFFER_BINDING), 0);
}

TEST_F(QuadRendererTest, AnEmptyListMakesNoGLCall)
{
    // Building these makes GL calls of its own, so it happens before the recorder exists.
    Shader shader("basic2D", "monocolor");
    Texture texture;
    fillQuadrantTexture(texture);
    GLCallRecorder recorder;

    QuadRenderer::renderVertices({}, &shader);
    // Emptiness is tested before the shader: a null shader is accepted here, while the same null
    // with vertices to draw is an exception.
    QuadRenderer::renderVertices({}, nullptr, GL_LINES);
    // The explicit vector type selects the overload that takes a vertex list.
    QuadRenderer::renderTexture(std::vector<Vertex2D>{}, &texture);
    // Not even the build of their program, which no draw has asked for yet.
    QuadRenderer::renderLines({});
    QuadRenderer::renderLineStrip({});

    EXPECT_EQ(recorder.getCalls(), std::vector<std::string>{});
}

TEST_F(QuadRendererTest, RefusesBadInputBeforeAnyGLCall)
{
    const std::vector<Vertex2D> rect = QuadRenderer::makeRect({0, 0}, {8, 8}, {}, 0);
    Shader shader("basic2D", "monocolor");
    GLCallRecorder recorder;

    EXPECT_THROW(QuadRenderer::renderRect({0, 0}, {8, 8}, {quadRed, quadRed, quadRed}, 0), std::invalid_argument);
    EXPECT_THROW(QuadRenderer::renderVertices(rect, nullptr), std::invalid_argument);
    {
        // Inside this block there is no current renderer, so drawing must fail with a runtime
        // error even though the vertices and the shader are valid.
        const ScopedRendering none(nullptr);
        EXPECT_THROW(QuadRenderer::renderVertices(rect, &shader), std::runtime_error);
        EXPECT_THROW(QuadRenderer::renderSymbol({0, 0}, {8, 8}, "symbol.png", quadWhite, 0.0f, false, 0),
                     std::runtime_error);
        // The conversion works in place, so it gets a copy of the constant list.
        std::vector<Vertex2D> vertices = rect;
        // A width of 0 means the current target's width, which cannot be looked up without a
        // renderer.
        EXPECT_THAT([&] { QuadRenderer::toNormalizedCoordinates(vertices, {0, 600}); },
                    testing::ThrowsMessage<std::runtime_error>(
                        testing::StrEq("QuadRenderer: no Rendering object to draw with")));
    }

    EXPECT_EQ(recorder.getCalls(), std::vector<std::string>{});
}

TEST_F(QuadRendererTest, ARectangleOverAFullHdTargetCoversItFromTheTopLeft)
{
    const TestFrameBuffer screen(1920, 1080);
    // Drawing goes to this larger target from here on, in place of the fixture's texture.
    screen.beginFlatDrawing(*rendering, quadBlack);

    QuadRenderer::renderRect({0, 0}, {1920, 1080}, quadRed, 0);
    const std::vector<Color> covered = screen.readColors();
    // Painted over the red without a clear, so the remaining three quarters must stay red.
    QuadRenderer::renderRect({0, 0}, {960, 540}, quadGreen, 0);
    const std::vector<Color> quartered = screen.readColors();
    // The frame buffer is destroyed at the end of this test, so the renderer is taken off it
    // first.
    rendering->setRenderTarget(RenderTarget());

    ASSERT_EQ(covered.size(), size_t(1920 * 1080));
    EXPECT_EQ(std::count(covered.begin(), covered.end(), quadRed), 1920 * 1080);
    // Rows are read from the bottom up: the green quarter is the top-left one.
    EXPECT_EQ(std::count(quartered.begin(), quartered.end(), quadGreen), 960 * 540);
    // Index 1079 * 1920 is the start of the last row read, the top-left pixel. Column 960 of that
    // row is the first one right of the green quarter, and row 539 from the bottom is row 540 from
    // the top, the first one below it.
    EXPECT_EQ(quartered[size_t(1079 * 1920)], quadGreen);
    EXPECT_EQ(quartered[size_t(1079 * 1920 + 960)], quadRed);
    EXPECT_EQ(quartered[size_t(539 * 1920)], quadRed);
}

namespace
{

// Blends each channel linearly and rounds to the nearest integer. The factor is not limited to
// 0..1, so callers must keep it in that range.
Color mixedColour(const Color& from, const Color& to, float f)
{
    const auto channel = [f](int a, int b) { return int(std::lround(float(a) + float(b - a) * f)); };
    return Color(channel(from.r, to.r), channel(from.g, to.g), channel(from.b, to.b));
}

// What renderBorder over (8, 8)..(56, 56) with the thickness leaves on a black
// target: red, green, blue and white corners (top-left, top-right,
// bottom-left, bottom-right), strips shading between them at pixel centres.
Color borderPixel(int x, int y, int thickness)
{
    // These bounds repeat the corners passed to renderBorder in the test below and must change
    // together with them.
    const int lower = 8;
    const int upper = 56;
    const bool left = x >= lower && x < lower + thickness;
    const bool right = x >= upper - thickness && x < upper;
    const bool top = y >= lower && y < lower + thickness;
    const bool bottom = y >= upper - thickness && y < upper;
    const bool acrossX = x >= lower && x < upper;
    const bool acrossY = y >= lower && y < upper;
    // The strips run between the corner squares: 56 - 8 - 2 * 4 = 40 pixels for thickness 4. With
    // thickness 0 all four edge flags are false, so the length goes unused and the result is
    // black.
    const float stripLength = float(upper - lower - 2 * thickness);
    // Corners are decided first, because the strip formulas would give them factors outside 0..1:
    // at y = 8 with thickness 4, (8.5 - 12) / 40 is negative.
    if ((left || right) && (top || bottom))
        return top ? (left ? quadRed : quadGreen) : (left ? quadBlue : quadWhite);
    // The side strips shade from top to bottom. Just below the top-left square, at y = 12, the
    // factor is 0.5 / 40 = 0.0125, which turns red into (252, 0, 3).
    if ((left || right) && acrossY)
        return mixedColour(left ? quadRed : quadGreen, left ? quadBlue : quadWhite,
                           (float(y) + 0.5f - float(lower + thickness)) / stripLength);
    if ((top || bottom) && acrossX)
        return mixedColour(top ? quadRed : quadBlue, top ? quadGreen : quadWhite,
                           (float(x) + 0.5f - float(lower + thickness)) / stripLength);
    return quadBlack;
}

} // namespace

TEST_F(QuadRendererTest, ABorderPaintsItsCornersAndShadesItsStripsLeavingTheInside)
{
    const int thicknesses[] = {4, 1, 0}; // 0 draws nothing visible
    for (int thickness : thicknesses)
    {
        SCOPED_TRACE(thickness);
        rendering->clear(quadBlack);

        QuadRenderer::renderBorder({8, 8}, {56, 56}, thickness, quadRed, quadGreen, quadBlue, quadWhite, 0);

        // The shading is interpolated by GL, so its rounding may differ slightly from the computed
        // colour; the tolerance of 2 absorbs that.
        expectEachPixel([thickness](int x, int y) { return borderPixel(x, y, thickness); }, 2);
    }
}

namespace
{

// An axis-aligned line in pixels, from (x0, y0) to (x1, y1).
struct PixelSegment
{
    int x0;
    int y0;
    int x1;
    int y1;

    // The pixels that may light for it: a line on the boundary between two
    // pixel rows (or columns) lights one of them.
    bool mayLight(int x, int y) const
    {
        // The segment's bounding box, both ends included, grown by one pixel to the left and
        // upwards. A line from (8, 20) to (56, 20) may light columns 7 to 56 in rows 19 and 20.
        return x >= std::min(x0, x1) - 1 && x <= std::max(x0, x1) && y >= std::min(y0, y1) - 1 && y <= std::max(y0, y1);
    }
};

} // namespace

TEST_F(QuadRendererTest, LinesLightTheirSegmentsAndNothingElse)
{
    const auto corner = [](float x, float y) {
        return Vertex2D{glm::vec3(x, y, 0.0f), glm::vec4(1.0f), glm::vec2(0.0f)};
    };
    // Along the top, down the right side, back along the bottom.
    const std::vector<Vertex2D> path = {corner(8, 8), corner(56, 8), corner(56, 56), corner(8, 56)};
    struct Case
    {
        const char* name;
        std::function<void()> draw;
        std::vector<PixelSegment> segments;
    };
    // The same four points tell the two forms apart. As a list they pair up into the top and
    // bottom sides; as a strip each point also joins the next, which adds the right side. Neither
    // closes the path on the left, as a frame does.
    const Case cases[] = {
        {"line",
         [] {
             QuadRenderer::renderLine({8, 20}, {56, 20}, quadWhite, 0);
         },
         {{8, 20, 56, 20}}},
        {"frame",
         [] {
             QuadRenderer::renderFrame({8, 16}, {56, 40}, quadWhite, 0);
         },
         {{8, 16, 56, 16}, {56, 16, 56, 40}, {8, 40, 56, 40}, {8, 16, 8, 40}}},
        {"line list", [&] { QuadRenderer::renderLines(path); }, {{8, 8, 56, 8}, {8, 56, 56, 56}}},
        {"line strip", [&] { QuadRenderer::renderLineStrip(path); }, {{8, 8, 56, 8}, {56, 8, 56, 56}, {8, 56, 56, 56}}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        rendering->clear(quadBlack);

        c.draw();

        const std::vector<uint8_t> texels = readTexels(target, GL_RGBA, 4);
        const auto lit = [&](int x, int y) { return pixelFromTop(texels, x, y) == quadWhite; };
        for (const PixelSegment& segment : c.segments)
        {
            // Each pixel step along the segment, its two ends aside, lights
            // one of the two pixels beside the line.
            const bool horizontal = segment.y0 == segment.y1;
            // A segment may be listed in either direction, so its ends are sorted before stepping.
            const int from = horizontal ? std::min(segment.x0, segment.x1) : std::min(segment.y0, segment.y1);
            const int to = horizontal ? std::max(segment.x0, segment.x1) : std::max(segment.y0, segment.y1);
            // For a segment from 8 to 56 this checks steps 9 to 54. GL's line rules may leave out
            // a pixel at an end, so the ends are not demanded.
            for (int at = from + 1; at < to - 1; ++at)
            {
                const bool shown = horizontal ? lit(at, segment.y0 - 1) || lit(at, segment.y0)
                                              : lit(segment.x0 - 1, at) || lit(segment.x0, at);
                EXPECT_TRUE(shown) << "no pixel lit at step " << at << " of the segment from " << segment.x0 << ", "
                                   << segment.y0;
            }
        }
        int stray = 0;
        for (int y = 0; y < quadTargetSize; ++y)
            for (int x = 0; x < quadTargetSize; ++x)
            {
                // A pixel may belong to any one of the segments, as neighbouring ones meet at the
                // corners.
                const bool allowed = std::any_of(c.segments.begin(), c.segments.end(),
                                                 [&](const PixelSegment& segment) { return segment.mayLight(x, y); });
                // Anything that is not black counts as stray, faint shades included, whereas the
                // check above wants full white.
                if (pixelFromTop(texels, x, y) != quadBlack && !allowed && stray++ < 5)
                    ADD_FAILURE() << "pixel " << x << ", " << y << " lit off the lines";
            }
        EXPECT_EQ(stray, 0);
    }
}

namespace
{

// A 2 x 2 PNG image: first row red, green; second row blue, white; opaque.
void writeQuadrantPng(const boost::filesystem::path& path)
{
    // This format puts the bytes in the order red, green, blue, alpha on any machine, which
    // matches the rows below.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 2, 2, 32, SDL_PIXELFORMAT_RGBA32);
    const uint8_t rows[2][8] = {{255, 0, 0, 255, 0, 255, 0, 255}, {0, 0, 255, 255, 255, 255, 255, 255}};
    // Copied row by row, because the surface's pitch may be larger than the 8 bytes that two
    // pixels take.
    for (int y = 0; y < 2; ++y)
        std::copy(rows[y], rows[y] + 8, static_cast<uint8_t*>(surface->pixels) + y * surface->pitch);
    writePng(surface, path);
}

// Symbols come from image files through the renderer's texture cache.
class QuadSymbolTest : public QuadRendererTest
{
public:
    // Runs once before the first test of this suite; a result of 0 means that PNG support could
    // not be loaded.
    static void SetUpTestSuite() { ASSERT_NE(IMG_Init(IMG_INIT_PNG), 0) << IMG_GetError(); }
    static void TearDownTestSuite() { IMG_Quit(); }

protected:
    TemporaryFolder folder;
    // Built from the folder, so it must stay declared after it: members are initialised in the
    // order of their declaration.
    const std::string symbolPath = (folder / "symbol.png").string();

    QuadSymbolTest()
    {
        // The image has to be on disk before the renderer is asked for it. The filter is set on
        // the cached texture, so later draws by the same path find it in place; a smoothing filter
        // would blur the quadrant borders.
        writeQuadrantPng(symbolPath);
        rendering->getTexture(symbolPath)->setFiltering(Texture::Filter::Nearest);
    }
};

} // namespace

TEST_F(QuadSymbolTest, ASymbolIsInvertedTintedAndHighlightedUprightAndLeavesAlphaBlending)
{
    const Color cyan(0, 255, 255);
    const Color orange(255, 128, 0);
    struct Case
    {
        const char* name;
        // The modes set beforehand vary, so that alpha blending afterwards is shown not to depend
        // on what was there.
        Rendering::BlendMode before;
        bool invert;
        float highlight;
        Color colour;
        Color topLeft;
        Color topRight;
        Color bottomLeft;
        Color bottomRight;
    };
    // A tint multiplies the texel: orange (255, 128, 0) leaves red as it is, turns green into (0,
    // 128, 0), blue into black and white into orange. A highlight moves the colour towards white:
    // at 0.5 the red channel of cyan goes from 0 to 127.5, expected as 128.
    const Case cases[] = {
        {"plain", Rendering::BlendMode::None, false, 0.0f, quadWhite, quadRed, quadGreen, quadBlue, quadWhite},
        // Inverted, only the shape counts: a silhouette in the tint.
        {"inverted", Rendering::BlendMode::Additive, true, 0.0f, orange, orange, orange, orange, orange},
        {"highlighted", Rendering::BlendMode::Opaque, false, 1.0f, quadWhite, quadWhite, quadWhite, quadWhite,
         quadWhite},
        {"inverted, half highlighted", Rendering::BlendMode::Alpha, true, 0.5f, cyan, Color(128, 255, 255),
         Color(128, 255, 255), Color(128, 255, 255), Color(128, 255, 255)},
        {"tinted", Rendering::BlendMode::None, false, 0.0f, orange, quadRed, Color(0, 128, 0), quadBlack, orange},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        rendering->clear(quadBlack);
        rendering->setBlendMode(c.before);

        QuadRenderer::renderSymbol({0, 0}, {64, 64}, symbolPath, c.colour, c.highlight, c.invert, 0);

        // One step of tolerance allows for halves such as 127.5 being rounded either way.
        expectQuadrants(c.topLeft, c.topRight, c.bottomLeft, c.bottomRight, 1);
        // The renderer's own record and the state in GL are checked separately, because they could
        // disagree.
        EXPECT_EQ(RenderingTestAccess::getBlendMode(*rendering), Rendering::BlendMode::Alpha);
        EXPECT_TRUE(isEnabled(GL_BLEND));
        EXPECT_EQ(getInteger(GL_BLEND_SRC_RGB), GL_SRC_ALPHA);
        EXPECT_EQ(getInteger(GL_BLEND_DST_RGB), GL_ONE_MINUS_SRC_ALPHA);
    }
}

TEST_F(QuadSymbolTest, ATextureByPathIsTheCachedImageWithItsFirstRowAtTheTop)
{
    // The fixture set its filter through getTexture with this path. The exact match below relies
    // on the draw using that same cached texture.
    QuadRenderer::renderTexture({0, 0}, {64, 64}, quadWhite, symbolPath, 0);

    expectQuadrants();
}
