/*
 * Checks line drawing by what GL holds and shows instead of by the renderer's own word. An
 * observer copies the bound vertex buffer at each draw, because the buffer no longer exists when
 * the test gets control back. Other tests record the GL calls, look into the queue or read pixels
 * from the target. The queued path keeps its lines until they are cleared, while the static path
 * draws a line at once.
 */
#include "Ildermoor/Rendering/tests/BufferTesting.h"
#include "DebugDrawTesting.h"
#include "Ildermoor/Rendering/tests/GLCallRecorder.h"
#include "Ildermoor/Rendering/tests/GeometryTesting.h"
#include "Ildermoor/Rendering/Geometry/ColorVertex.h"
#include "Ildermoor/Rendering/GL/GLCallObserver.h"
#include "Ildermoor/Rendering/Drawing/LineRenderer.h"
#include "Ildermoor/Rendering/tests/RenderingTestAccess.h"
#include "Utilities/Matrix.h"
#include "Utilities/Transforms.h"

#include <algorithm>
#include <glm/vec3.hpp>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace
{

// At every draw: its call text, the buffer bound to GL_ARRAY_BUFFER and the
// vertices in it.
class LineDrawSpy final : public GLCallObserver
{
public:
    struct Draw
    {
        std::string call;
        GLuint buffer = 0;
        GLint bytes = 0;
        std::vector<ColorVertex> vertices;
    };

    // The observer in place before is kept and put back by the destructor, so nested observers
    // must end in the reverse order of their creation, as scopes ensure.
    LineDrawSpy() : previous(GLCallObserver::install(this)) {}
    ~LineDrawSpy() { GLCallObserver::install(previous); }
    // A copy would run the destructor's restore a second time, so copying is ruled out.
    LineDrawSpy(const LineDrawSpy&) = delete;
    LineDrawSpy& operator=(const LineDrawSpy&) = delete;

    void onCheckedCall(const char* callText) override
    {
        const std::string call = callText;
        // Searching backwards from position 0 can match only at the very start, so this is a
        // prefix test: "glDrawArrays(GL_LINES, 0, 2)" passes and "glDisable" does not.
        if (call.rfind("glDraw", 0) != 0)
            return;
        const GLuint buffer = GLuint(getInteger(GL_ARRAY_BUFFER_BINDING));
        draws.push_back(Draw{call, buffer, bufferStoreBytes(buffer), readBufferRecords<ColorVertex>(buffer)});
    }

    std::vector<Draw> draws;

private:
    GLCallObserver* previous;
};

} // namespace

class LineRendererTest : public DebugDrawTest
{
protected:
    LineRenderer lines;

    LineRendererTest() { look({0, 0, 10}, {0, 0, 0}, {0, 1, 0}); }
};

TEST_F(LineRendererTest, AnEmptyQueueMakesNoGLCall)
{
    GLCallRecorder recorder;

    lines.renderAll();

    EXPECT_TRUE(recorder.getCalls().empty());
}

TEST_F(LineRendererTest, DrawsTheQueueInOrderEachLineFromABufferOfItsOwnUntilCleared)
{
    // Directions and colours all differ, so a swapped order or a reused vertex shows. With four
    // arguments Color takes alpha first: the second line is green at alpha 128.
    const LineRenderer::Line queued[] = {
        {{-1, 0, 0}, {1, 0, 0}, Color(255, 0, 0)},
        {{0, -1, 0}, {0, 1, 0}, Color(128, 0, 255, 0)},
        {{0, 0, -1}, {0, 0, 1}, Color(0, 0, 255)},
    };
    for (const LineRenderer::Line& line : queued)
        lines.queueLine(line.from, line.to, line.color);
    LineDrawSpy spy;

    lines.renderAll();
    lines.renderAll();

    ASSERT_EQ(spy.draws.size(), 6u);
    for (size_t at = 0; at < spy.draws.size(); ++at)
    {
        SCOPED_TRACE(at);
        const LineDrawSpy::Draw& draw = spy.draws[at];
        const LineRenderer::Line& line = queued[at % 3];
        EXPECT_EQ(draw.call, "glDrawArrays(GL_LINES, 0, 2)");
        // Two vertices of 28 bytes: the buffer holds this one line and nothing of its neighbours.
        EXPECT_EQ(draw.bytes, 56);
        ASSERT_EQ(draw.vertices.size(), 2u);
        expectNear(draw.vertices[0].position, line.from, 0.0f);
        expectNear(draw.vertices[1].position, line.to, 0.0f);
        EXPECT_EQ(Color(draw.vertices[0].color), line.color);
        EXPECT_EQ(Color(draw.vertices[1].color), line.color);
        EXPECT_FALSE(::glIsBuffer(draw.buffer)) << "deleted after the draw";
    }
    EXPECT_EQ(lines.size(), 3u);

    lines.clear();
    GLCallRecorder recorder;
    lines.renderAll();
    EXPECT_EQ(lines.size(), 0u);
    EXPECT_TRUE(recorder.getCalls().empty());
}

TEST_F(LineRendererTest, TheTransformFormQueuesBothEndsMovedAsPoints)
{
    struct Case
    {
        const char* name;
        Matrix transform;
        LineRenderer::Line expected;
    };
    const glm::vec3 from(1, 2, 3);
    const glm::vec3 to(-4, 5, 0.5f);
    const glm::vec3 offset(10, -20, 30);
    const Color color(200, 10, 20, 30);
    // The offset must reach both ends, which it would not if they were moved as directions. In the
    // last case (1, 2, 3) turns to (-2, 1, 3) and ends at (8, -19, 33).
    const Case cases[] = {
        {"identity", Matrix(), {from, to, color}},
        {"translation", translate(Matrix(), offset), {from + offset, to + offset, color}},
        // A quarter turn about +Z takes x to y and y to -x; the position is added after.
        {"turn, then translation",
         translate(rotate(Matrix(), 1.5707964f, {0, 0, 1}), offset),
         {glm::vec3(-2, 1, 3) + offset, glm::vec3(-5, -4, 0.5f) + offset, color}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // The queue outlives each case; without this the size would grow and front() would still
        // be the first case's line.
        lines.clear();

        lines.queueLine(from, to, c.transform, color);

        ASSERT_EQ(lines.size(), 1u);
        const LineRenderer::Line& stored = lines.getLines().front();
        expectNear(stored.from, c.expected.from, 1e-5f);
        expectNear(stored.to, c.expected.to, 1e-5f);
        EXPECT_EQ(stored.color, color);
    }
}

TEST_F(LineRendererTest, ALineOfLengthZeroIsDrawnWithoutAGLError)
{
    GLCallRecorder recorder;

    // The static form needs no queue. Any text printed during the draw fails the test, and the
    // count below shows the line is not skipped either.
    const std::string console = outputOf([] { LineRenderer::renderLine({1, 1, 1}, {1, 1, 1}, Color(255, 0, 0)); });

    EXPECT_EQ(console, "");
    const std::vector<std::string>& calls = recorder.getCalls();
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "glDrawArrays(GL_LINES, 0, 2)"), 1);
}

TEST_F(LineRendererTest, LeavesBlendingAlphaAndTheDepthStateAndLineWidthAsTheCallerSetThem)
{
    struct Case
    {
        const char* name;
        bool zTest;
        bool zWrite;
    };
    const Case cases[] = {{"depth off", false, false}, {"depth test only", true, false}, {"depth on", true, true}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Starting from another mode means that the Alpha found afterwards was set by the draw
        // itself.
        rendering.setBlendMode(Rendering::BlendMode::None);
        c.zTest ? rendering.enableZTest() : rendering.disableZTest();
        c.zWrite ? rendering.enableZWrite() : rendering.disableZWrite();
        ::glLineWidth(2.0f);

        LineRenderer::renderLine({-1, 0, 0}, {1, 0, 0}, Color(255, 0, 0));

        EXPECT_EQ(RenderingTestAccess::getBlendMode(rendering), Rendering::BlendMode::Alpha);
        EXPECT_TRUE(isEnabled(GL_BLEND));
        EXPECT_EQ(getInteger(GL_BLEND_SRC_RGB), GL_SRC_ALPHA);
        EXPECT_EQ(getInteger(GL_BLEND_DST_RGB), GL_ONE_MINUS_SRC_ALPHA);
        EXPECT_EQ(isEnabled(GL_DEPTH_TEST), c.zTest);
        EXPECT_EQ(getInteger(GL_DEPTH_WRITEMASK) == GL_TRUE, c.zWrite);
        GLfloat width = 0.0f;
        ::glGetFloatv(GL_LINE_WIDTH, &width);
        EXPECT_EQ(width, 2.0f);
    }
    ::glLineWidth(1.0f);
}

TEST_F(LineRendererTest, ARedLineAcrossTheTargetReadsBackRedOnItsPixelsOnly)
{
    const Color red(255, 0, 0);
    // Across the whole view at the distance of 10 (about 5.8 either side).
    const float y = 1.5f;

    LineRenderer::renderLine({-8, y, 0}, {8, y, 0}, red);

    const std::vector<Color> pixels = screen.readColors();
    for (float x = -5.5f; x <= 5.5f; x += 0.25f)
    {
        SCOPED_TRACE(x);
        EXPECT_TRUE(showsNear(pixels, {x, y, 0}, red));
        // The samples 0.6 above and below bound the line's thickness on the screen.
        EXPECT_EQ(colorAt(pixels, {x, y + 0.6f, 0}), background);
        EXPECT_EQ(colorAt(pixels, {x, y - 0.6f, 0}), background);
    }
    // Red and background together make up all pixels, so there are no blended shades at the line's
    // edges.
    EXPECT_EQ(std::count(pixels.begin(), pixels.end(), red) + std::count(pixels.begin(), pixels.end(), background),
              long(pixels.size()));
}
