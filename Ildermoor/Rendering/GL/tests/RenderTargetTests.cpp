/*
 * Checks how Rendering switches render targets: which GL calls a change costs, what the cached
 * target reports and what a push and pop bring back. One test compares recorded GL calls as text,
 * while later ones ask GL itself for the bound frame buffer, the viewport or the pixels. Tests
 * that bind a TestFrameBuffer bind the default target again before they end.
 */
#include "Ildermoor/Rendering/tests/GLCallRecorder.h"
#include "Ildermoor/Rendering/tests/GLTesting.h"
#include "Ildermoor/Rendering/GL/OpenGL.h"
#include "Ildermoor/Rendering/GL/RenderTarget.h"
#include "Ildermoor/Rendering/GL/Rendering.h"
#include "Ildermoor/Rendering/tests/ScopedRendering.h"
#include "Ildermoor/Rendering/tests/TestFrameBuffer.h"
#include "Utilities/Color.h"

#include <array>
#include <functional>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <string>
#include <vector>

using Calls = std::vector<std::string>;

namespace
{

// The recorder yields a call as its source text, argument expressions included, so these strings
// follow the variable names used inside Rendering. Renaming one there means changing it here.
const char* const bindCall = "glBindFramebuffer(GL_FRAMEBUFFER, target.frameBuffer)";
// A pop binds under another variable name, so the text also shows which path bound the frame
// buffer.
const char* const bindSavedCall = "glBindFramebuffer(GL_FRAMEBUFFER, newRenderTarget.frameBuffer)";
const char* const viewportCall = "glViewport(x, y, width, height)";

std::array<GLint, 4> getViewport()
{
    std::array<GLint, 4> viewport{};
    ::glGetIntegerv(GL_VIEWPORT, viewport.data());
    return viewport;
}

} // namespace

TEST(RenderTarget, EqualsAnotherWhenAllFiveValuesAre)
{
    const RenderTarget target(3, 1, 2, 256, 128);
    EXPECT_EQ(target, RenderTarget(3, 1, 2, 256, 128));
    EXPECT_EQ(RenderTarget(), RenderTarget(0, 0, 0, 0, 0));
    // Each entry differs from target in exactly one value, so a comparison that skipped a value
    // would fail for that entry alone.
    const RenderTarget others[] = {
        {4, 1, 2, 256, 128}, {3, 0, 2, 256, 128}, {3, 1, 0, 256, 128}, {3, 1, 2, 255, 128}, {3, 1, 2, 256, 127}};
    for (const RenderTarget& other : others)
        EXPECT_NE(target, other);
}

TEST(RenderTarget, BindsAlwaysAndSetsTheViewportOnlyForAnotherRectangle)
{
    // step runs after before, and calls is the exact sequence expected from it, order included.
    struct Case
    {
        const char* name;
        std::function<void(Rendering&)> before; // not recorded
        std::function<void(Rendering&)> step;
        Calls calls;
    };
    const RenderTarget wide(0, 0, 0, 256, 128);
    const Case cases[] = {
        {"first target", nullptr, [&](Rendering& r) { r.setRenderTarget(wide); }, {bindCall, viewportCall}},
        {"equal rectangle",
         [&](Rendering& r) { r.setRenderTarget(wide); },
         [&](Rendering& r) { r.setRenderTarget(wide); },
         {bindCall}},
        {"width and height exchanged",
         [&](Rendering& r) { r.setRenderTarget(wide); },
         [&](Rendering& r) { r.setRenderTarget(RenderTarget(0, 0, 0, 128, 256)); },
         {bindCall, viewportCall}},
        // A target's own corner is not its viewport's: binding uses 0, 0.
        {"offset target after its own size",
         [&](Rendering& r) { r.setRenderTarget(wide); },
         [&](Rendering& r) { r.setRenderTarget(RenderTarget(0, 8, 8, 256, 128)); },
         {bindCall}},
        {"push then pop of the bound target",
         [&](Rendering& r) { r.setRenderTarget(wide); },
         [&](Rendering& r)
         {
             // The pop binds even though the target never changed; the viewport call is saved
             // because the rectangle is the same.
             r.pushRenderTarget();
             r.popRenderTarget();
         },
         {bindSavedCall}},
        {"pop after another target",
         [&](Rendering& r)
         {
             r.setRenderTarget(wide);
             r.pushRenderTarget();
             // 64 x 64 differs from wide, so the pop has to set the viewport again.
             r.setRenderTarget(RenderTarget(0, 0, 0, 64, 64));
         },
         [&](Rendering& r) { r.popRenderTarget(); },
         {bindSavedCall, viewportCall}},
        {"setViewPort of the current rectangle",
         [&](Rendering& r) { r.setRenderTarget(wide); },
         [&](Rendering& r) { r.setViewPort(0, 0, 256, 128); },
         {}},
        {"setViewPort of another rectangle",
         [&](Rendering& r) { r.setRenderTarget(wide); },
         [&](Rendering& r) { r.setViewPort(1, 0, 256, 128); },
         {viewportCall}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        ScopedRendering rendering;
        if (c.before)
            c.before(*rendering);
        // Constructed after before has run, which keeps the preparing calls out of the list.
        GLCallRecorder recorder;
        c.step(*rendering);
        EXPECT_EQ(recorder.getCalls(), c.calls);
    }
}

TEST(RenderTarget, SizeIsThatOfTheCurrentTarget)
{
    ScopedRendering rendering;
    EXPECT_EQ(rendering->getRenderTargetSize(), glm::vec2(0.0f, 0.0f));

    rendering->setRenderTarget(RenderTarget(0, 0, 0, 256, 128));

    EXPECT_EQ(rendering->getRenderTargetSize(), glm::vec2(256.0f, 128.0f));
    EXPECT_EQ(rendering->getCurrentRenderTarget(), RenderTarget(0, 0, 0, 256, 128));
    EXPECT_EQ(getViewport(), (std::array<GLint, 4>{0, 0, 256, 128}));
}

TEST(RenderTarget, PopBindsTheSavedFrameBufferWithItsRectangle)
{
    TestFrameBuffer frameBuffer(32, 16);
    const RenderTarget saved(GLint(frameBuffer.getName()), 2, 3, 20, 10);
    ScopedRendering rendering;
    rendering->setRenderTarget(saved);
    rendering->pushRenderTarget();
    rendering->setRenderTarget(RenderTarget(0, 0, 0, 64, 64));
    // Makes sure another frame buffer is bound, as otherwise the checks after the pop could pass
    // without the pop binding anything.
    ASSERT_EQ(getInteger(GL_FRAMEBUFFER_BINDING), 0);

    rendering->popRenderTarget();

    EXPECT_EQ(getInteger(GL_FRAMEBUFFER_BINDING), GLint(frameBuffer.getName()));
    // Unlike setRenderTarget, which places the viewport at 0, 0, the pop restores the target's own
    // corner 2, 3.
    EXPECT_EQ(getViewport(), (std::array<GLint, 4>{2, 3, 20, 10}));
    EXPECT_EQ(rendering->getCurrentRenderTarget(), saved);
    rendering->setRenderTarget(RenderTarget());
}

TEST(RenderTarget, AClearFillsEveryPixelOfTheTarget)
{
    TestFrameBuffer frameBuffer(64, 64);
    ScopedRendering rendering;
    rendering->setRenderTarget(frameBuffer.getTarget());

    rendering->clear(Color(0.4f, 0.2f, 0.0f));

    const std::vector<Color> pixels = frameBuffer.readColors();
    // Each also passes for an empty vector, so the number of pixels is checked first.
    ASSERT_EQ(pixels.size(), 64u * 64u);
    // This constructor takes alpha first: 0.4 * 255 = 102 red, 0.2 * 255 = 51 green, no blue, and
    // the alpha left out above comes to 255.
    EXPECT_THAT(pixels, testing::Each(Color(255, 102, 51, 0)));
    rendering->setRenderTarget(RenderTarget());
}
