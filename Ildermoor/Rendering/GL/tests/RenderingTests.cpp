/*
 * Checks the state that Rendering caches against what reaches GL. A table runs one step per case
 * on a fresh Rendering and compares the exact list of checked GL calls; the tests after it read
 * the blend state, colours and depths back from GL, and cover pops with nothing pushed and the
 * camera matrices. RenderingOnFrameBuffer gives the clear tests a small target of their own. The
 * caches belong to the Rendering but the GL state to the shared context, so capabilities that a
 * test leaves on are switched off in GL at its end.
 */
#include "Ildermoor/Rendering/tests/GLCallRecorder.h"
#include "Ildermoor/Rendering/tests/GLTesting.h"
#include "Ildermoor/Rendering/GL/OpenGL.h"
#include "Ildermoor/Rendering/GL/Rendering.h"
#include "Ildermoor/Rendering/Shaders/Shader.h"
#include "Ildermoor/Rendering/tests/ScopedRendering.h"
#include "Ildermoor/Rendering/tests/TestFrameBuffer.h"
#include "Ildermoor/Rendering/tests/TestProgram.h"
#include "Utilities/Color.h"

#include <functional>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <stdexcept>
#include <string>
#include <vector>

using BlendMode = Rendering::BlendMode;
using Calls = std::vector<std::string>;

namespace
{

// The leading :: marks GL's own function, called inside the member of the same name. popGlState
// calls that member, which is recorded without the colons.
const char* const enableCall = "::glEnable(cap)";
const char* const disableCall = "::glDisable(cap)";
const char* const alphaFactors = "glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA)";
const char* const addEquation = "glBlendEquation(GL_FUNC_ADD)";
const char* const clearColorCall = "glClearColor(clearColor.r, clearColor.g, clearColor.b, clearColor.a)";

} // namespace

TEST(Rendering, MakesOnlyTheGLCallsThatChangeTheCachedState)
{
    // before may be null, in which case step meets a fresh object. calls must match in number and
    // order.
    struct Case
    {
        const char* name;
        std::function<void(Rendering&)> before; // not recorded
        std::function<void(Rendering&)> step;
        Calls calls;
    };
    // For capabilities the list tells who stopped a request: the wrapped member alone means that
    // the cache already held the value, the member followed by the :: call means that GL was
    // reached, and an empty list means that nothing was even asked for.
    const Case cases[] = {
        // Capabilities: the first request reaches GL even where GL is in that state already.
        {"first glEnable",
         [](Rendering&) { ::glEnable(GL_CULL_FACE); },
         [](Rendering& r) { r.glEnable(GL_CULL_FACE); },
         {enableCall}},
        {"repeated glEnable",
         [](Rendering& r) { r.glEnable(GL_CULL_FACE); },
         [](Rendering& r) { r.glEnable(GL_CULL_FACE); },
         {}},
        {"first glDisable",
         [](Rendering&) { ::glDisable(GL_CULL_FACE); },
         [](Rendering& r) { r.glDisable(GL_CULL_FACE); },
         {disableCall}},
        {"repeated glDisable",
         [](Rendering& r) { r.glDisable(GL_CULL_FACE); },
         [](Rendering& r) { r.glDisable(GL_CULL_FACE); },
         {}},
        {"glEnable after glDisable",
         [](Rendering& r) { r.glDisable(GL_CULL_FACE); },
         [](Rendering& r) { r.glEnable(GL_CULL_FACE); },
         {enableCall}},
        // Saved capability states; the pop wraps our own glEnable and glDisable.
        {"pop of a never-set capability",
         [](Rendering& r) { r.pushGlState(GL_CULL_FACE); },
         [](Rendering& r) { r.popGlState(GL_CULL_FACE); },
         {}},
        {"pop of a never-set capability enabled since",
         [](Rendering& r)
         {
             // Nothing was cached for the capability at the push, so the pop has no known state to
             // go back to. It stays enabled, and no call is made.
             r.pushGlState(GL_CULL_FACE);
             r.glEnable(GL_CULL_FACE);
         },
         [](Rendering& r) { r.popGlState(GL_CULL_FACE); },
         {}},
        {"pop of an enabled capability disabled since",
         [](Rendering& r)
         {
             r.glEnable(GL_CULL_FACE);
             r.pushGlState(GL_CULL_FACE);
             // The cache now says disabled, so the pop goes through the member and on to GL: two
             // entries for one change.
             r.glDisable(GL_CULL_FACE);
         },
         [](Rendering& r) { r.popGlState(GL_CULL_FACE); },
         {"glEnable(cap)", enableCall}},
        {"pop of an unchanged disabled capability",
         [](Rendering& r)
         {
             r.glDisable(GL_CULL_FACE);
             // Saved and current state are both disabled. The pop still calls the member, but the
             // cache stops it before GL, so one entry remains.
             r.pushGlState(GL_CULL_FACE);
         },
         [](Rendering& r) { r.popGlState(GL_CULL_FACE); },
         {"glDisable(cap)"}},
        // Blend modes consult only the cached mode.
        {"None on a fresh object", nullptr, [](Rendering& r) { r.setBlendMode(BlendMode::None); }, {}},
        {"Alpha from None",
         nullptr,
         [](Rendering& r) { r.setBlendMode(BlendMode::Alpha); },
         {enableCall, alphaFactors, addEquation}},
        {"Alpha while Alpha after a caller's glDisable(GL_BLEND)",
         [](Rendering& r)
         {
             r.setBlendMode(BlendMode::Alpha);
             // Changes the capability's cache but not the cached mode, which stays Alpha. The same
             // mode again therefore does nothing, and blending stays off.
             r.glDisable(GL_BLEND);
         },
         [](Rendering& r) { r.setBlendMode(BlendMode::Alpha); },
         {}},
        {"None after Subtractive",
         [](Rendering& r) { r.setBlendMode(BlendMode::Subtractive); },
         [](Rendering& r) { r.setBlendMode(BlendMode::None); },
         {disableCall, alphaFactors, addEquation}},
        {"Additive after Alpha: blending is on already",
         [](Rendering& r) { r.setBlendMode(BlendMode::Alpha); },
         [](Rendering& r) { r.setBlendMode(BlendMode::Additive); },
         {"glBlendFunc(GL_ONE, GL_ONE)", addEquation}},
        {"Opaque",
         nullptr,
         [](Rendering& r) { r.setBlendMode(BlendMode::Opaque); },
         {enableCall, "glBlendFunc(GL_ONE, GL_ZERO)", addEquation}},
        {"Subtractive",
         nullptr,
         [](Rendering& r) { r.setBlendMode(BlendMode::Subtractive); },
         {enableCall, "glBlendFunc(GL_ONE, GL_ONE)", "glBlendEquation(GL_FUNC_REVERSE_SUBTRACT)"}},
        // Texture units: the initial 0 is no unit, so the first call reaches GL.
        {"first texture unit",
         nullptr,
         [](Rendering& r) { r.setActiveTexture(GL_TEXTURE0); },
         {"glActiveTexture(slot)"}},
        {"current texture unit",
         [](Rendering& r) { r.setActiveTexture(GL_TEXTURE3); },
         [](Rendering& r) { r.setActiveTexture(GL_TEXTURE3); },
         {}},
        // Depth: the mask is set on every call, the test through the capability cache.
        {"enableZBuffer",
         nullptr,
         [](Rendering& r) { r.enableZBuffer(); },
         {enableCall, "glDepthMask(GL_TRUE)", "glDepthFunc(GL_LEQUAL)"}},
        {"repeated enableZBuffer",
         [](Rendering& r) { r.enableZBuffer(); },
         [](Rendering& r) { r.enableZBuffer(); },
         {"glDepthMask(GL_TRUE)", "glDepthFunc(GL_LEQUAL)"}},
        {"disableZBuffer",
         [](Rendering& r) { r.enableZBuffer(); },
         [](Rendering& r) { r.disableZBuffer(); },
         {disableCall, "glDepthMask(GL_FALSE)"}},
        {"repeated disableZWrite",
         [](Rendering& r) { r.disableZWrite(); },
         [](Rendering& r) { r.disableZWrite(); },
         {"glDepthMask(GL_FALSE)"}},
        {"popZBufferState",
         [](Rendering& r)
         {
             r.enableZBuffer();
             r.pushZBufferState();
             // Turns off test and mask. The pop brings back both, but sets no depth function,
             // unlike enableZBuffer.
             r.disableZBuffer();
         },
         [](Rendering& r) { r.popZBufferState(); },
         {enableCall, "glDepthMask(GL_TRUE)"}},
        {"popZBufferState of the initial flags",
         [](Rendering& r) { r.pushZBufferState(); },
         [](Rendering& r) { r.popZBufferState(); },
         {disableCall, "glDepthMask(GL_FALSE)"}},
        // Clears, while no program is current. The initial flags have depth
        // writes off: a depth clear opens the mask for itself.
        {"clear",
         nullptr,
         [](Rendering& r) { r.clear(Color()); },
         {clearColorCall, "glDepthMask(GL_TRUE)", "glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT)",
          "glDepthMask(GL_FALSE)"}},
        {"clear with depth writes on",
         [](Rendering& r) { r.enableZWrite(); },
         [](Rendering& r) { r.clear(Color()); },
         {clearColorCall, "glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT)"}},
        {"clearColorBuffer",
         nullptr,
         [](Rendering& r) { r.clearColorBuffer(Color()); },
         {clearColorCall, "glClear(GL_COLOR_BUFFER_BIT)"}},
        {"clearZBuffer",
         nullptr,
         [](Rendering& r) { r.clearZBuffer(); },
         {"glDepthMask(GL_TRUE)", "glClear(GL_DEPTH_BUFFER_BIT)", "glDepthMask(GL_FALSE)"}},
        {"clearZBuffer with depth writes on",
         [](Rendering& r) { r.enableZWrite(); },
         [](Rendering& r) { r.clearZBuffer(); },
         {"glClear(GL_DEPTH_BUFFER_BIT)"}},
        // Cameras are no GL state.
        {"camera",
         nullptr,
         [](Rendering& r)
         {
             // setCamera, pushCamera and popCamera compute matrices on the CPU, so the list stays
             // empty even for all three in a row.
             r.setCamera(Camera());
             r.pushCamera();
             r.popCamera();
         },
         {}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // A new object per case, since the table depends on caches that hold nothing yet.
        ScopedRendering rendering;
        // A clear leaves no program bound. With none current beforehand, the lists hold the calls
        // of the clear alone.
        Shader::useProgram(0);
        if (c.before)
            c.before(*rendering);
        GLCallRecorder recorder;
        c.step(*rendering);
        EXPECT_EQ(recorder.getCalls(), c.calls);
    }
    ::glDisable(GL_CULL_FACE);
    ::glDisable(GL_BLEND);
    ::glDisable(GL_DEPTH_TEST);
    ::glDepthMask(GL_TRUE);
}

TEST(Rendering, SetsTheBlendStateOfEachMode)
{
    struct Case
    {
        BlendMode mode;
        bool blend;
        GLint source;
        GLint destination;
        GLint equation;
    };
    // None also has factors and an equation: it switches blending off and sets those of Alpha. A
    // caller that then enables GL_BLEND directly gets ordinary alpha blending, whatever mode came
    // before.
    const Case cases[] = {
        {BlendMode::None, false, GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_FUNC_ADD},
        {BlendMode::Additive, true, GL_ONE, GL_ONE, GL_FUNC_ADD},
        {BlendMode::Subtractive, true, GL_ONE, GL_ONE, GL_FUNC_REVERSE_SUBTRACT},
        {BlendMode::Alpha, true, GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_FUNC_ADD},
        {BlendMode::Opaque, true, GL_ONE, GL_ZERO, GL_FUNC_ADD},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(int(c.mode));
        ScopedRendering rendering;
        // Another mode first, so that the one under test is not the cached one.
        rendering->setBlendMode(c.mode == BlendMode::Opaque ? BlendMode::Additive : BlendMode::Opaque);
        // For None the mode set first is Opaque. A fresh object already counts as None, so without
        // that step the call would do nothing and the values read below would be left over from
        // the previous case.
        rendering->setBlendMode(c.mode);
        EXPECT_EQ(isEnabled(GL_BLEND), c.blend);
        // glBlendFunc and glBlendEquation set colour and alpha alike, so reading the RGB values is
        // enough.
        EXPECT_EQ(getInteger(GL_BLEND_SRC_RGB), c.source);
        EXPECT_EQ(getInteger(GL_BLEND_DST_RGB), c.destination);
        EXPECT_EQ(getInteger(GL_BLEND_EQUATION_RGB), c.equation);
    }
    ::glDisable(GL_BLEND);
}

TEST(Rendering, AlphaWhileAlphaLeavesACallersDisabledBlendingOff)
{
    ScopedRendering rendering;
    rendering->setBlendMode(BlendMode::Alpha);
    // Goes past setBlendMode, so the cached mode remains Alpha.
    rendering->glDisable(GL_BLEND);

    // Equal to the cached mode and therefore without effect. To get blending back, a caller has to
    // enable GL_BLEND or go through another mode.
    rendering->setBlendMode(BlendMode::Alpha);

    EXPECT_FALSE(isEnabled(GL_BLEND));
}

TEST(Rendering, RefusesAnUnknownBlendModeWithoutAGLCall)
{
    ScopedRendering rendering;
    // A mode other than the initial None, so that a refused call which reset the cache would be
    // noticed below.
    rendering->setBlendMode(BlendMode::Additive);
    GLCallRecorder recorder;

    try
    {
        // 5 matches none of the modes and can only come from a cast; the renderer has to throw
        // before it touches GL or its cache.
        rendering->setBlendMode(BlendMode(5));
        FAIL() << "no exception";
    }
    catch (const std::runtime_error& error)
    {
        EXPECT_STREQ(error.what(), "BlendMode unknown: 5\n");
    }
    // The cached mode is kept: setting it again makes no call.
    rendering->setBlendMode(BlendMode::Additive);
    // One recorder covers both the refused mode and the repeated one. Had the refusal changed the
    // cached mode, the second call would appear here.
    EXPECT_EQ(recorder.getCalls(), Calls{});
    ::glDisable(GL_BLEND);
}

TEST(Rendering, APushedCapabilityComesBackInGL)
{
    ScopedRendering rendering;
    rendering->glEnable(GL_CULL_FACE);
    rendering->pushGlState(GL_CULL_FACE);
    rendering->glDisable(GL_CULL_FACE);
    // Without this the last check could pass although the pop did nothing.
    ASSERT_FALSE(isEnabled(GL_CULL_FACE));

    rendering->popGlState(GL_CULL_FACE);

    EXPECT_TRUE(isEnabled(GL_CULL_FACE));
    ::glDisable(GL_CULL_FACE);
}

TEST(Rendering, APopWithNothingPushedIsLoggedAndChangesNothing)
{
    struct Case
    {
        const char* name;
        std::function<void(Rendering&)> pop;
        const char* output;
    };
    // 3042 in the expected texts is the value of GL_BLEND printed as a decimal number.
    const Case cases[] = {
        {"capability", [](Rendering& r) { r.popGlState(GL_BLEND); },
         "Can't pop the state of GL capability 3042: nothing was pushed\n"},
        {"capability pushed and popped before",
         [](Rendering& r)
         {
             r.pushGlState(GL_BLEND);
             r.popGlState(GL_BLEND);
             // One push allows one pop. The first makes no call, as the capability was never set,
             // and the second finds nothing saved and is logged.
             r.popGlState(GL_BLEND);
         },
         "Can't pop the state of GL capability 3042: nothing was pushed\n"},
        {"z buffer", [](Rendering& r) { r.popZBufferState(); }, "Can't pop the z-buffer state: nothing was pushed\n"},
        {"camera", [](Rendering& r) { r.popCamera(); }, "Can't pop the camera: nothing was pushed\n"},
        {"render target", [](Rendering& r) { r.popRenderTarget(); },
         "Can't pop the render target: nothing was pushed\n"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        ScopedRendering rendering;
        GLCallRecorder recorder;
        EXPECT_EQ(outputOf([&] { c.pop(*rendering); }), c.output);
        EXPECT_EQ(recorder.getCalls(), Calls{});
        // A pop with nothing saved must leave camera and target as a fresh object has them, so
        // both are compared with default ones.
        EXPECT_EQ(rendering->getCamera().getPosition(), Camera().getPosition());
        EXPECT_EQ(rendering->getCurrentRenderTarget(), RenderTarget());
    }
}

// A fresh Rendering that draws into a frame buffer of 8 x 8 pixels with depth
// writes on.
class RenderingOnFrameBuffer : public testing::Test
{
protected:
    // Declared before rendering and so destroyed after it; the frame buffer exists as long as the
    // renderer may have it bound.
    TestFrameBuffer frameBuffer{8, 8};
    ScopedRendering rendering;

    void SetUp() override
    {
        rendering->setRenderTarget(frameBuffer.getTarget());
        // A fresh Rendering starts with depth writes off, while these tests start from the state
        // with writes on.
        rendering->enableZWrite();
    }

    // The clear depth belongs to the context and outlives the fixture, so GL's default of 1 is set
    // again for later tests.
    void TearDown() override
    {
        ::glClearDepth(1.0);
        // Members are destroyed after TearDown, so the default target is bound while the frame
        // buffer still exists.
        rendering->setRenderTarget(RenderTarget());
    }
};

TEST_F(RenderingOnFrameBuffer, LeavesNoProgramBoundAfterAnyClear)
{
    const std::function<void(Rendering&)> clears[] = {
        [](Rendering& r) { r.clear(Color(0.5f, 0.5f, 0.5f)); },
        [](Rendering& r) { r.clearColorBuffer(Color(0.5f, 0.5f, 0.5f)); },
        [](Rendering& r) { r.clearZBuffer(); },
    };
    TestProgram program;
    for (const auto& clear : clears)
    {
        // Bound again in each round, because the clear before it left no program current.
        Shader::useProgram(program.getName());
        // If the program were not bound here, the 0 below would prove nothing.
        ASSERT_EQ(getInteger(GL_CURRENT_PROGRAM), GLint(program.getName()));

        clear(*rendering);

        EXPECT_EQ(getInteger(GL_CURRENT_PROGRAM), 0);
    }
}

TEST_F(RenderingOnFrameBuffer, ClearSetsTheColourAndTheDepthToTheClearDepth)
{
    ::glClearDepth(0.5);

    // Four different values, so that channels exchanged on the way would show.
    rendering->clear(packColor(128, 51, 102, 204));

    EXPECT_THAT(frameBuffer.readColors(), testing::Each(packColor(128, 51, 102, 204)));
    // A fixed-point depth buffer cannot hold 0.5 exactly. With 24 bits the nearest value is about
    // 3e-8 away, well inside the tolerance, while 1 is exact and is compared without one.
    EXPECT_THAT(frameBuffer.readDepths(), testing::Each(testing::FloatNear(0.5f, 1e-6f)));
}

TEST_F(RenderingOnFrameBuffer, DepthClearsWithDepthWritesOffClearTheDepthAndKeepWritesOff)
{
    // clearColorBuffer is not listed, as it leaves the depth alone.
    const std::function<void(Rendering&)> depthClears[] = {
        [](Rendering& r) { r.clear(Color()); },
        [](Rendering& r) { r.clearZBuffer(); },
    };
    for (const auto& clear : depthClears)
    {
        ::glClearDepth(0.5);
        // Fills the depth with 0.5 first. After the switch to a clear depth of 1, depths of 1 can
        // come only from the clear under test.
        rendering->clearZBuffer();
        ::glClearDepth(1.0);
        rendering->disableZWrite();

        clear(*rendering);

        EXPECT_THAT(frameBuffer.readDepths(), testing::Each(1.0f));
        // Both clears open the mask for themselves, so this checks that GL's mask is closed again
        // and agrees with the renderer's flag.
        EXPECT_EQ(getInteger(GL_DEPTH_WRITEMASK), GL_FALSE);
        // Back to the state SetUp made, for the next round.
        rendering->enableZWrite();
    }
}

TEST_F(RenderingOnFrameBuffer, ClearColorBufferLeavesTheDepthAlone)
{
    // Brings the depth to 1, the fixture's clear depth. With 0.5 set next, a colour clear that
    // touched the depth would leave 0.5 behind.
    rendering->clear(Color());

    ::glClearDepth(0.5);
    rendering->clearColorBuffer(Color(1.0f, 1.0f, 1.0f));

    EXPECT_THAT(frameBuffer.readColors(), testing::Each(Color(1.0f, 1.0f, 1.0f)));
    EXPECT_THAT(frameBuffer.readDepths(), testing::Each(1.0f));
}

TEST(Rendering, SetCameraComputesTheMatricesOnceFromItsCopy)
{
    ScopedRendering rendering;
    Camera camera;
    camera.lookAt(glm::vec3(1.0f, 2.0f, 3.0f), glm::vec3(0.0f, 0.0f, -4.0f), glm::vec3(0.0f, 1.0f, 0.0f));
    camera.setAspectRatio(2.0f);

    rendering->setCamera(camera);
    // Keeps the camera as it was handed over. The change of the field of view after it must not
    // reach the renderer, whose matrices and camera still have to match this copy.
    const Camera set = camera;
    camera.setFov(0.5f);

    EXPECT_EQ(rendering->getViewMatrix(), set.getViewMatrix());
    EXPECT_EQ(rendering->getProjectionMatrix(), set.getProjectionMatrix());
    EXPECT_EQ(rendering->getCamera().getFov(), set.getFov());
}

TEST(Rendering, PopCameraRestoresThePushedCameraAndBothMatrices)
{
    ScopedRendering rendering;
    Camera first;
    first.lookAt(glm::vec3(1.0f, 2.0f, 3.0f), glm::vec3(0.0f), glm::vec3(0.0f, 1.0f, 0.0f));
    first.setFov(0.75f);
    // Differs from first in position, direction, field of view and aspect ratio, so neither matrix
    // could pass for the other camera's after the pop.
    Camera second;
    second.lookAt(glm::vec3(-5.0f, 0.0f, 0.0f), glm::vec3(0.0f), glm::vec3(0.0f, 0.0f, 1.0f));
    second.setAspectRatio(0.5f);
    rendering->setCamera(first);

    rendering->pushCamera();
    rendering->setCamera(second);
    rendering->popCamera();

    EXPECT_EQ(rendering->getCamera().getPosition(), first.getPosition());
    EXPECT_EQ(rendering->getCamera().getFov(), 0.75f);
    // Compared exactly: the pop has to arrive at the same matrices that the camera computes
    // itself, not merely at the saved camera with the matrices of second.
    EXPECT_EQ(rendering->getViewMatrix(), first.getViewMatrix());
    EXPECT_EQ(rendering->getProjectionMatrix(), first.getProjectionMatrix());
}

TEST(Rendering, PopCameraComputesTheMatricesAlsoOfACameraNeverSet)
{
    ScopedRendering rendering;
    // A fresh renderer holds default matrices, not those of its default camera.
    ASSERT_EQ(rendering->getViewMatrix(), Matrix());

    rendering->pushCamera();
    // Pushing and popping is not without effect here: the pop computes the matrices from the
    // restored camera, so they change from Matrix() to those of a default Camera.
    rendering->popCamera();

    EXPECT_EQ(rendering->getViewMatrix(), Camera().getViewMatrix());
    EXPECT_EQ(rendering->getProjectionMatrix(), Camera().getProjectionMatrix());
}
