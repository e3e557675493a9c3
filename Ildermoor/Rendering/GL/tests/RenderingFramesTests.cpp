/*
 * Takes the environment's shared renderer through the stages of a frame: a new resolution, drawing
 * into the canvas, copying the canvas to the back buffer or the refraction texture, and
 * presenting. The RenderingFrameTest fixture works on the instance that Rendering::getInstance
 * returns and puts its state back after each test, so a test may change resolution, blending and
 * depth. Results are read from the renderer's cached state, from GL's own state and pixels, and
 * from recorded GL calls. The last test stands apart and checks the static list of display modes.
 */
#include "Ildermoor/Rendering/tests/GLCallRecorder.h"
#include "Ildermoor/Rendering/tests/GLTesting.h"
#include "Ildermoor/Rendering/Drawing/DebugBoxRenderer.h"
#include "Ildermoor/Rendering/Drawing/DebugPlaneRenderer.h"
#include "Ildermoor/Rendering/Drawing/DebugSphereRenderer.h"
#include "Ildermoor/Rendering/Drawing/LineRenderer.h"
#include "Ildermoor/Rendering/GL/OpenGL.h"
#include "Ildermoor/Rendering/Drawing/QuadRenderer.h"
#include "Ildermoor/Rendering/GL/Rendering.h"
#include "Ildermoor/Rendering/GL/ResolutionHook.h"
#include "Ildermoor/Rendering/Text/TextRenderer.h"
#include "Ildermoor/Rendering/Textures/Texture.h"
#include "Ildermoor/Settings/GraphicsTuning.h"
#include "Plans/Box.h"
#include "Plans/Sphere.h"
#include "Ildermoor/Rendering/tests/RenderingTestAccess.h"
#include "Ildermoor/Rendering/tests/ShaderTesting.h"
#include "Ildermoor/Rendering/tests/TextureTesting.h"
#include "Utilities/Color.h"
#include "Utilities/Plane.h"
#include "Utilities/Utf.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <glm/vec2.hpp>
#include <gtest/gtest.h>
#include <set>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace
{

const Color frameRed(255, 0, 0);
const Color frameBlue(0, 0, 255);
const Color frameGreen(0, 255, 0);
// The draw call as the recorder spells it, argument expressions included. Its count tells whether
// present drew the canvas, so it has to follow the wording in the drawing code.
const char* const quadDrawCall = "glDrawArrays(mode, 0, GLsizei(converted.size()))";

// Turns a std::runtime_error into its message, so that a test can compare the text and then go on
// to inspect the state the failed step left. Exceptions of other types are not caught here.
template <typename Step> std::string frameErrorOf(Step&& step)
{
    try
    {
        step();
    }
    catch (const std::runtime_error& error)
    {
        return error.what();
    }
    return "";
}

// The colours of the bound frame buffer, row by row from the lower left.
std::vector<Color> readBoundColors(int width, int height)
{
    // Without row padding GL writes exactly width * height * 4 bytes, the size allocated below.
    // With an alignment of 8, for example, a row of 3 pixels would take 16 bytes instead of 12 and
    // the read would run past the vector.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    std::vector<uint8_t> bytes(size_t(width) * size_t(height) * 4);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, bytes.data());
    std::vector<Color> colors;
    // GL delivers red, green, blue, alpha, while Color's integer constructor takes alpha first,
    // hence the byte at i + 3 in front.
    for (size_t i = 0; i < bytes.size(); i += 4)
        colors.emplace_back(int(bytes[i + 3]), int(bytes[i]), int(bytes[i + 1]), int(bytes[i + 2]));
    return colors;
}

// Every texel of the texture is the colour.
void expectTexelsOf(const Texture& texture, const Color& color)
{
    const std::vector<uint8_t> texels = readTexels(texture, GL_RGBA, 4);
    const std::array<uint8_t, 4> expected = {color.r, color.g, color.b, color.a};
    // Mismatches are counted and reported once. A check per texel could print a message for each
    // of the 1,771,450 texels of a 1775 x 998 canvas.
    size_t wrong = 0;
    for (size_t i = 0; i < texels.size(); i += 4)
        wrong += !std::equal(expected.begin(), expected.end(), texels.begin() + std::ptrdiff_t(i));
    EXPECT_EQ(wrong, 0u) << "of " << texels.size() / 4 << " texels";
}

// The text queue as it stands at the first checked GL call.
class TextQueueAtFirstGLCall final : public GLCallObserver
{
public:
    // install returns the observer it replaces, which is kept so that the destructor can put it
    // back. Such objects therefore have to end in the reverse order of their construction.
    explicit TextQueueAtFirstGLCall(const TextRenderer& text) : text(text), previous(GLCallObserver::install(this)) {}
    ~TextQueueAtFirstGLCall() { GLCallObserver::install(previous); }
    // A copy would put the previous observer back a second time, possibly while another one is
    // installed.
    TextQueueAtFirstGLCall(const TextQueueAtFirstGLCall&) = delete;
    TextQueueAtFirstGLCall& operator=(const TextQueueAtFirstGLCall&) = delete;

    void onCheckedCall(const char*) override
    {
        // Later calls must not overwrite the snapshot, because present empties the queue before it
        // returns. If no checked call happens at all, lines stays empty.
        if (!seen)
            lines = describe(text.getQueue());
        seen = true;
    }

    // "text at x, y" per queued line.
    static std::vector<std::string> describe(const std::vector<TextRenderer::QueuedText>& queue)
    {
        std::vector<std::string> lines;
        for (const TextRenderer::QueuedText& line : queue)
            lines.push_back(toUtf8(line.text) + " at " + std::to_string(line.x) + ", " + std::to_string(line.y));
        return lines;
    }

    std::vector<std::string> lines;

private:
    // Held by reference and read during the GL call, so the text renderer has to outlive this
    // object.
    const TextRenderer& text;
    GLCallObserver* previous;
    bool seen = false;
};

} // namespace

// The environment's renderer, given back as initialize left it: a 64 x 64
// window and canvas, the canvas bound, depth and culling on, no blending.
class RenderingFrameTest : public ShaderObjectTest
{
protected:
    Rendering& rendering = *Rendering::getInstance();

    ~RenderingFrameTest() override
    {
        // Both calls print progress lines, which would otherwise clutter the output of each test.
        quietly(
            [this]
            {
                // The order matters: setResolution leaves the canvas as it is, and
                // setSuperSampling then creates one from the new resolution, 64 x 64 at a factor
                // of 1, and binds it. The other way round the canvas would keep the size of the
                // test's resolution.
                rendering.setResolution(glm::vec2(64.0f, 64.0f));
                rendering.setSuperSampling(1.0f);
            });
        // Blending, depth and culling go back through the renderer and not through raw GL calls,
        // so that its caches and GL stay in agreement for the next test.
        rendering.setBlendMode(Rendering::BlendMode::None);
        rendering.enableZBuffer();
        rendering.glEnable(GL_CULL_FACE);
    }

    // The canvas bound and drawn as a picture: its top half red, its bottom half blue.
    void drawRedOverBlue()
    {
        rendering.setRenderTarget(rendering.getCanvas());
        rendering.setBlendMode(Rendering::BlendMode::None);
        // With the depth test off, no depth value left in the canvas can reject the quads. This
        // also turns depth writes off, so a caller that cares about the flags sets them
        // afterwards.
        rendering.disableZBuffer();
        // Quad coordinates count y from the top: 0 to 32 is the upper half, 32 to 64 the lower.
        QuadRenderer::renderRect(glm::vec2(0.0f, 0.0f), glm::vec2(64.0f, 32.0f), frameRed, 0);
        QuadRenderer::renderRect(glm::vec2(0.0f, 32.0f), glm::vec2(64.0f, 64.0f), frameBlue, 0);
    }

    // The pair is (write, test), in that order.
    std::pair<bool, bool> zBufferFlags() const { return RenderingTestAccess::getZBufferFlags(rendering); }
};

TEST_F(RenderingFrameTest, ANewResolutionReachesTheCanvasOnlyThroughSuperSampling)
{
    std::vector<std::pair<int, int>> notified;
    // The receiver writes into the local vector above, so the previous one has to be back before
    // this test returns.
    const ResolutionHook::Receiver previous =
        ResolutionHook::install([&](int width, int height) { notified.emplace_back(width, height); });
    Texture* oldCanvas = rendering.getCanvas();
    const RenderTarget boundBefore = rendering.getCurrentRenderTarget();
    GLCallRecorder recorder;

    const std::string resolutionOutput = outputOf([&] { rendering.setResolution(glm::vec2(1366.0f, 768.0f)); });

    EXPECT_EQ(resolutionOutput, "Set Resolution 1366 x 768... ok\n");
    EXPECT_EQ(notified, (std::vector<std::pair<int, int>>{{1366, 768}}));
    EXPECT_EQ(rendering.getResolution(), glm::vec2(1366.0f, 768.0f));
    EXPECT_EQ(rendering.getBackBuffer(), RenderTarget(0, 0, 0, 1366, 768));
    // A new resolution costs no GL call: the back buffer's rectangle changes at once, while the
    // canvas, the refraction texture and the bound target stay as they were.
    EXPECT_TRUE(recorder.getCalls().empty());
    EXPECT_EQ(rendering.getCanvas(), oldCanvas);
    EXPECT_EQ(oldCanvas->getSize(), glm::vec2(64.0f, 64.0f));
    EXPECT_EQ(rendering.getRefractionTexture()->getSize(), glm::vec2(64.0f, 64.0f));
    EXPECT_EQ(rendering.getCurrentRenderTarget(), boundBefore);

    // The canvas size is cut to whole pixels, not rounded: 1366 * 1.3 = 1775.8 gives 1775, and 768
    // * 1.3 = 998.4 gives 998.
    const std::string canvasOutput = outputOf([&] { rendering.setSuperSampling(1.3f); });
    ResolutionHook::install(previous);

    EXPECT_EQ(canvasOutput, "Create canvas of size 1775 x 998... ok\n");
    // Asked for again, because the call above created a canvas and oldCanvas must not be used any
    // more.
    Texture* canvas = rendering.getCanvas();
    EXPECT_EQ(canvas->getSize(), glm::vec2(1775.0f, 998.0f));
    EXPECT_EQ(getTextureLevelParameter(*canvas, GL_TEXTURE_INTERNAL_FORMAT), GL_RGBA32F);
    EXPECT_EQ(rendering.getCurrentRenderTarget(), RenderTarget(GLint(canvas->getFrameBuffer()), 0, 0, 1775, 998));
    EXPECT_EQ(getInteger(GL_FRAMEBUFFER_BINDING), GLint(canvas->getFrameBuffer()));
    std::array<GLint, 4> viewport{};
    glGetIntegerv(GL_VIEWPORT, viewport.data());
    EXPECT_EQ(viewport, (std::array<GLint, 4>{0, 0, 1775, 998}));
    // Alpha comes first, so this is opaque black: a new canvas is cleared before anyone draws into
    // it.
    expectTexelsOf(*canvas, Color(255, 0, 0, 0));
    // Super sampling resizes the canvas alone; the refraction texture keeps its 64 x 64.
    EXPECT_EQ(rendering.getRefractionTexture()->getSize(), glm::vec2(64.0f, 64.0f));
}

TEST_F(RenderingFrameTest, TheEndOfAFrameRefusesAPushedTargetBeforeItBindsAnything)
{
    struct Case
    {
        std::function<void(Rendering&)> operation;
        const char* message;
    };
    const Case cases[] = {
        {[](Rendering& r) { r.blitCanvasToBackbuffer(); },
         "RenderTarget securing stack must be empty before calling blitCanvasToBackbuffer()"},
        {[](Rendering& r) { r.postProcessCanvasToBackbuffer(); },
         "RenderTarget securing stack must be empty before calling postProcessCanvasToBackbuffer()"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.message);
        const RenderTarget bound = rendering.getCurrentRenderTarget();
        // One saved target is enough to make the end of the frame refuse.
        rendering.pushRenderTarget();
        GLCallRecorder recorder;
        const std::string error = frameErrorOf([&] { c.operation(rendering); });

        EXPECT_EQ(error, c.message);

        // The refusal has to come before any change: no GL call, the saved entry still on the
        // stack and the same target bound, so that the caller can pop and carry on.
        EXPECT_TRUE(recorder.getCalls().empty());
        EXPECT_EQ(RenderingTestAccess::getRenderTargetStackSize(rendering), 1u);
        EXPECT_EQ(rendering.getCurrentRenderTarget(), bound);
        // Takes the entry off again. Left there, the next case would find two on the stack instead
        // of one.
        rendering.popRenderTarget();
    }
}

// Rows of the canvas run from the picture's bottom up; the window must show
// the picture the right way up all the same.
TEST_F(RenderingFrameTest, TheCanvasReachesTheBackBufferUpright)
{
    struct Case
    {
        const char* name;
        std::function<void(Rendering&)> operation;
        std::pair<bool, bool> zBufferAfter; // (write, test)
    };
    const Case cases[] = {
        {"blit", [](Rendering& r) { r.blitCanvasToBackbuffer(); }, {false, true}}, // as before
        {"post-processing", [](Rendering& r) { r.postProcessCanvasToBackbuffer(); }, {true, true}},
    };
    // The post-processing as a plain copy: no bloom, gamma 1.
    GraphicsTuning& tuning = GraphicsTuning::instance();
    // The tuning object is shared by the whole process, so both values are kept here and written
    // back after the loop.
    const bool savedBloom = tuning.Bloom;
    const float savedGamma = tuning.Gamma;
    tuning.Bloom = false;
    tuning.Gamma = 1.0f;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Drawn anew for each case, since the operation before it left the back buffer bound and
        // not the canvas.
        drawRedOverBlue();
        // drawRedOverBlue leaves both flags off and the fixture leaves both on. Test on with write
        // off is neither, so finding it again after the blit shows that the blit restored the
        // flags, and finding both on shows that post-processing set them itself.
        rendering.enableZTest();
        rendering.disableZWrite();

        c.operation(rendering);

        EXPECT_EQ(rendering.getCurrentRenderTarget(), rendering.getBackBuffer());
        EXPECT_EQ(getInteger(GL_FRAMEBUFFER_BINDING), 0);
        // The canvas keeps the anisotropy that its sized construction set, and
        // the software rasteriser's anisotropic sampling mixes the two rows
        // next to the edge.
        const std::vector<Color> colors = readBoundColors(64, 64);
        int wrong = 0;
        // Row 0 is the lowest. Rows 0 to 30 must be blue and rows 33 to 63 red, which compares 62
        // * 64 = 3968 pixels.
        for (int y = 0; y < 64; ++y)
            for (int x = 0; x < 64; ++x)
                if (y != 31 && y != 32)
                    wrong += colors[size_t(y * 64 + x)] != (y < 32 ? frameBlue : frameRed);
        EXPECT_EQ(wrong, 0) << "bottom left " << colors.front() << ", top left " << colors[63 * 64];
        EXPECT_EQ(zBufferFlags(), c.zBufferAfter);
        // The flags above are the renderer's cache; these two lines check that GL really is in
        // that state.
        EXPECT_EQ(isEnabled(GL_DEPTH_TEST), c.zBufferAfter.second);
        EXPECT_EQ(getInteger(GL_DEPTH_WRITEMASK), c.zBufferAfter.first ? GL_TRUE : GL_FALSE);
    }
    tuning.Bloom = savedBloom;
    tuning.Gamma = savedGamma;
}

TEST_F(RenderingFrameTest, TheRefractionCopyTakesTheCanvasAndKeepsTheBoundTarget)
{
    Texture* refraction = rendering.getRefractionTexture();
    // Green occurs nowhere in the canvas, so a copy that did nothing or missed some texels would
    // show.
    refraction->clear(frameGreen);
    rendering.setRenderTarget(rendering.getCanvas());
    rendering.clear(frameRed);
    const RenderTarget bound = rendering.getCurrentRenderTarget();

    rendering.updateRefractionTexture();

    expectTexelsOf(*refraction, frameRed);
    EXPECT_EQ(rendering.getCurrentRenderTarget(), bound);
    // GL binds frame buffers for drawing and for reading separately, and GL_FRAMEBUFFER_BINDING
    // reports only the one for drawing. Both are checked, so that a read binding left behind by
    // the copy is noticed.
    EXPECT_EQ(getInteger(GL_DRAW_FRAMEBUFFER_BINDING), bound.frameBuffer);
    EXPECT_EQ(getInteger(GL_READ_FRAMEBUFFER_BINDING), bound.frameBuffer);
    // Nothing may stay on the stack, because the end of the frame refuses to run with a saved
    // target.
    EXPECT_EQ(RenderingTestAccess::getRenderTargetStackSize(rendering), 0u);
}

TEST_F(RenderingFrameTest, PresentBlitsOnlyWhatTheFrameLeftInTheCanvasAndBindsTheCanvasAgain)
{
    struct Case
    {
        const char* name;
        std::function<void(Rendering&)> frameEnd;
        bool blits;
    };
    // Post-processing has already brought the picture to the back buffer and left that bound, so
    // present draws nothing more. With the canvas still bound the picture is only there, and
    // present has to draw it with one quad.
    const Case cases[] = {
        {"after post-processing", [](Rendering& r) { r.postProcessCanvasToBackbuffer(); }, false},
        {"with the canvas bound", [](Rendering& r) { r.setRenderTarget(r.getCanvas()); }, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        c.frameEnd(rendering);
        GLCallRecorder recorder;

        // False leaves out the overlay, which would add drawing of its own to the recorded calls.
        rendering.present(false);

        const std::vector<std::string>& calls = recorder.getCalls();
        EXPECT_EQ(std::count(calls.begin(), calls.end(), quadDrawCall), c.blits ? 1 : 0);
        Texture* canvas = rendering.getCanvas();
        // The next frame draws into the canvas again without binding it itself.
        EXPECT_EQ(rendering.getCurrentRenderTarget(), RenderTarget(GLint(canvas->getFrameBuffer()), 0, 0, 64, 64));
        EXPECT_EQ(getInteger(GL_FRAMEBUFFER_BINDING), GLint(canvas->getFrameBuffer()));
    }
}

TEST_F(RenderingFrameTest, EveryFrameQueuesTheTextureCountsAfterItsOwnTextAndEmptiesEveryQueue)
{
    struct Case
    {
        const char* name;
        std::function<void(Rendering&)> frameEnd;
        bool overlay;
    };
    const Case cases[] = {
        {"canvas left bound, no overlay", [](Rendering& r) { r.setRenderTarget(r.getCanvas()); }, false},
        {"post-processed, overlay", [](Rendering& r) { r.postProcessCanvasToBackbuffer(); }, true},
    };
    const TextRenderer& text = *RenderingTestAccess::getTextRenderer(rendering);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // The letter outside ASCII shows that the text survives the conversion into the queue and
        // back to UTF-8.
        rendering.renderDebugText("Sektor \xc3\xa4", 3, 4);
        // These four calls put something into each debug renderer, so that the sizes of 0 at the
        // end show a queue emptied and not one never filled.
        rendering.renderDebugBox(Box(glm::vec3(0.0f), glm::vec3(1.0f)), Matrix(), frameRed, true);
        rendering.renderDebugSphere(Sphere(glm::vec3(0.0f), 1.0f), frameRed);
        rendering.renderDebugPlane(Plane(glm::vec3(0.0f, 1.0f, 0.0f), glm::vec3(0.0f)), Matrix(), frameRed);
        rendering.renderDebugLine(glm::vec3(0.0f), glm::vec3(1.0f), frameRed);
        c.frameEnd(rendering);
        std::vector<std::string> queued;
        {
            // Both frames draw (the blit, the overlay) before the queues are emptied.
            TextQueueAtFirstGLCall queue(text);
            rendering.present(c.overlay);
            queued = queue.lines;
        }

        // The frame's own text comes first, then the two count lines. In "Active Textures: 0 at 0,
        // 0" the first 0 is the count, and the rest is the position that describe appends.
        EXPECT_EQ(queued, (std::vector<std::string>{"Sektor \xc3\xa4 at 3, 4", "Active FrameBuffers: 0 at 0, 0",
                                                    "Active Textures: 0 at 0, 0"}));
        EXPECT_TRUE(text.getQueue().empty());
        EXPECT_EQ(RenderingTestAccess::getDebugBoxRenderer(rendering)->size(), 0u);
        EXPECT_EQ(RenderingTestAccess::getDebugSphereRenderer(rendering)->size(), 0u);
        EXPECT_EQ(RenderingTestAccess::getDebugPlaneRenderer(rendering)->size(), 0u);
        EXPECT_EQ(RenderingTestAccess::getLineRenderer(rendering)->size(), 0u);
    }
}

TEST(RenderingDisplayModes, ListEachSizeAtLeast1024WideOnce)
{
    const std::vector<glm::ivec2> modes = Rendering::getDisplayModes();

    // The virtual display's screen.
    EXPECT_NE(std::find(modes.begin(), modes.end(), glm::ivec2(1280, 1024)), modes.end());
    // Pairs are used because glm vectors have no operator< for the set to order them by. A size
    // listed twice is kept once here, so the set would end up smaller than the list.
    std::set<std::pair<int, int>> distinct;
    for (const glm::ivec2& mode : modes)
    {
        EXPECT_GE(mode.x, 1024);
        distinct.emplace(mode.x, mode.y);
    }
    EXPECT_EQ(distinct.size(), modes.size());
}
