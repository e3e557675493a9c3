/*
 * Follows a Rendering from initialize to destruction on the test window's context: the log and GL
 * state after a first initialize, the refusal of a second, the exit when the context is too old,
 * and the cleanup. Only one renderer can be reachable through Rendering::getInstance, so
 * OwnRendering sets the environment's aside, lets the test initialize its own and brings the other
 * back at the end. The refusal test uses the environment's renderer itself and checks that it is
 * left untouched.
 */
#include "Ildermoor/Rendering/tests/GLCallRecorder.h"
#include "Ildermoor/Rendering/tests/GLTesting.h"
#include "Ildermoor/Rendering/tests/GLTraceLog.h"
#include "Ildermoor/Rendering/GL/GLCheckedCall.h"
#include "Ildermoor/Rendering/GL/OpenGL.h"
#include "Ildermoor/Rendering/GL/Rendering.h"
#include "Ildermoor/Rendering/GL/RenderingDescriptor.h"
#include "Ildermoor/Rendering/Textures/Texture.h"
#include "Ildermoor/Rendering/tests/RenderingTestAccess.h"
#include "Ildermoor/Rendering/tests/TextureTesting.h"
#include "Utilities/tests/WorkingFolder.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace
{

// What the client hands over for the test window, with the required version.
RenderingDescriptor testWindowDescriptor(const Version& requiredVersion)
{
    RenderingDescriptor descriptor;
    descriptor.resolution = glm::ivec2(64, 64);
    // The window whose context is current on this thread, so a test needs that context current
    // before it asks for a descriptor.
    descriptor.window = SDL_GL_GetCurrentWindow();
    descriptor.superSampling = 1.0f;
    descriptor.vsync = false;
    descriptor.requiredVersion = requiredVersion;
    return descriptor;
}

// A Rendering of the test's own on the test context, while the
// environment's stands aside unreachable with the window's frame buffer
// bound, as the client starts. The environment's comes back with the GL
// state its caches know: depth and culling on (as initialize sets them), its
// target bound and the image loader running.
class OwnRendering
{
public:
    OwnRendering() : environment(Rendering::getInstance())
    {
        // Switched on through the environment's renderer, so that its cache says on. The own
        // renderer's initialize leaves both on in GL too, and so the cache is right again when the
        // environment's returns.
        environment->enableZBuffer();
        environment->glEnable(GL_CULL_FACE);
        environment->setRenderTarget(environment->getBackBuffer());
        // initialize throws while another instance is reachable, so the environment's has to be
        // out of the way before a test calls it.
        RenderingTestAccess::exchangeInstance(nullptr);
    }

    ~OwnRendering()
    {
        // The own renderer has to go first, because destroying it leaves getInstance null; put
        // back earlier, the environment's would be lost again. After destroy this does nothing.
        rendering.reset();
        RenderingTestAccess::exchangeInstance(environment);
        IMG_Init(IMG_INIT_JPG | IMG_INIT_PNG);
        // The constructor left the window as the environment's cached target, and the destroyed
        // renderer leaves the window bound, so the cache matches GL when the canvas is bound here.
        environment->setRenderTarget(environment->getCanvas());
    }

    OwnRendering(const OwnRendering&) = delete;
    OwnRendering& operator=(const OwnRendering&) = delete;

    Rendering& operator*() { return *rendering; }
    Rendering* operator->() { return rendering.get(); }
    // Ends the renderer early, so that a test can look at what is left. The operators above must
    // not be used afterwards.
    void destroy() { rendering.reset(); }

private:
    // Not owned: the environment keeps its renderer alive throughout.
    Rendering* environment;
    // Built before the constructor's body runs, while the environment's is still reachable.
    // Constructing a Rendering does not make it the instance; initialize does.
    std::unique_ptr<Rendering> rendering = std::make_unique<Rendering>();
};

} // namespace

TEST(RenderingLifecycle, InitializeLogsItsStepsAndLeavesTheCanvasBoundOverTheFirstState)
{
    OwnRendering own;
    // Has to exist before initialize runs in order to catch its lines.
    const GLTraceLog log;

    const std::string output =
        outputOf([&] { EXPECT_EQ(own->initialize(testWindowDescriptor(Version(3, 0, 0, ""))), 0); });

    // Creating the canvas is a step inside the canvas step, so its message follows on the same
    // line and the outer step then names itself again before its ok.
    EXPECT_EQ(output, "Init GLEW... ok\n"
                      "Init Debug Message Callback... ok\n"
                      "Set VSync... ok\n"
                      "Secure BackBuffer... ok\n"
                      "Init Canvas...Create canvas of size 64 x 64... ok\n"
                      "Init Canvas ok\n"
                      "Init Refraction Texture... ok\n"
                      "Init Post Processing... ok\n"
                      "Init Debug Renderers... ok\n");
    // The log contains versions and extensions that depend on the driver, so only fixed pieces of
    // it are looked for.
    const std::string logText = log.text();
    for (const char* line : {"OpenGL Context Information:\n", "GLSL Version: ", "Supported extensions: \n",
                             "Initialized GLEW\n", "Rendering initialized\n"})
        EXPECT_THAT(logText, testing::HasSubstr(line));
    EXPECT_EQ(Rendering::getInstance(), &*own);
    EXPECT_TRUE(isEnabled(GL_DEPTH_TEST));
    EXPECT_EQ(getInteger(GL_DEPTH_WRITEMASK), GL_TRUE);
    EXPECT_EQ(getInteger(GL_DEPTH_FUNC), GL_LEQUAL);
    EXPECT_TRUE(isEnabled(GL_CULL_FACE));
    EXPECT_EQ(RenderingTestAccess::getBlendMode(*own), Rendering::BlendMode::None);
    EXPECT_EQ(RenderingTestAccess::getRenderTargetStackSize(*own), 0u);
    EXPECT_EQ(own->getBackBuffer(), RenderTarget(0, 0, 0, 64, 64));
    Texture* canvas = own->getCanvas();
    EXPECT_EQ(own->getCurrentRenderTarget(), RenderTarget(GLint(canvas->getFrameBuffer()), 0, 0, 64, 64));
    EXPECT_EQ(getInteger(GL_FRAMEBUFFER_BINDING), GLint(canvas->getFrameBuffer()));
    const std::vector<uint8_t> texels = readTexels(*canvas, GL_RGBA, 4);
    std::vector<uint8_t> opaqueBlack;
    // The expected bytes take their length from the texels read, so this compares the colour
    // alone; the size was checked with the render target above. GL's order puts alpha last here.
    for (size_t i = 0; i < texels.size(); i += 4)
        opaqueBlack.insert(opaqueBlack.end(), {0, 0, 0, 255});
    EXPECT_EQ(texels, opaqueBlack);
    EXPECT_EQ(own->getRefractionTexture()->getSize(), glm::vec2(64.0f, 64.0f));
    EXPECT_EQ(getTextureParameter(*own->getRefractionTexture(), GL_TEXTURE_WRAP_S), GL_CLAMP_TO_EDGE);
}

TEST(RenderingLifecycle, ASecondInitializeThrowsAndChangesNothing)
{
    Rendering& rendering = *Rendering::getInstance();
    Texture* canvas = rendering.getCanvas();
    const RenderTarget bound = rendering.getCurrentRenderTarget();
    Rendering other;
    GLCallRecorder recorder;

    // Two ways to be second: the same object again, and a fresh object while another instance is
    // reachable. Both must give the same error.
    for (Rendering* twice : {&rendering, &other})
    {
        try
        {
            twice->initialize(testWindowDescriptor(Version(3, 0, 0, "")));
            ADD_FAILURE() << "no exception";
        }
        catch (const std::runtime_error& error)
        {
            EXPECT_STREQ(error.what(), "Rendering must not be initialized twice.");
        }
    }

    // The check comes before any GL call, so the renderer in use goes on with its canvas and
    // target unchanged.
    EXPECT_TRUE(recorder.getCalls().empty());
    EXPECT_EQ(Rendering::getInstance(), &rendering);
    EXPECT_EQ(rendering.getCanvas(), canvas);
    EXPECT_EQ(rendering.getCurrentRenderTarget(), bound);
}

TEST(RenderingLifecycleDeathTest, AContextBelowTheRequiredVersionEndsTheProcess)
{
    // In this style the test program is started again and the statement runs in that child, so the
    // environment variable and the removed instance do not reach the tests that follow.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The child has to exit with code 1 and print the message. The detected version is matched by
    // a pattern, as it depends on the driver, while the required 9.0 comes from the descriptor.
    EXPECT_EXIT(
        {
            setenv("VANTREL_NO_DIALOGS", "1", 1);
            RenderingTestAccess::exchangeInstance(nullptr);
            Rendering rendering;
            rendering.initialize(testWindowDescriptor(Version(9, 0, 0, "")));
        },
        testing::ExitedWithCode(1),
        "Error: Detected OpenGL version: [0-9]+\\.[0-9]+\nDetected OpenGL version string: \"[^\"]+\"\n"
        "Required OpenGL version: 9\\.0\nYour OpenGL version is insufficient\\.\n"
        "Please see the client log for more information\\.\n"
        "An update of your graphics drivers might help resolve this issue\\.\n");
}

TEST(RenderingLifecycle, DestructionBindsTheWindowReleasesEveryTextureAndEndsReachability)
{
    // Declared before own, so that it is destroyed after the renderer that loaded textures from
    // it.
    const WorkingFolder folder;
    writeRgbaPng(2, 2, "data/textures/b.png");
    writeRgbaPng(2, 2, "data/textures/a.png");
    OwnRendering own;
    outputOf([&] { own->initialize(testWindowDescriptor(Version(3, 0, 0, ""))); });
    // Loading puts both textures into the renderer's cache, from where the destructor has to
    // release them.
    own->getTexture("data/textures/b.png");
    own->getTexture("data/textures/a.png");
    GLCallRecorder recorder;

    own.destroy();

    const std::vector<std::string>& calls = recorder.getCalls();
    ASSERT_FALSE(calls.empty());
    // The window is bound before anything is deleted, so no texture goes while its frame buffer is
    // still the bound one.
    EXPECT_EQ(calls.front(), "glBindFramebuffer(GL_FRAMEBUFFER, target.frameBuffer)");
    EXPECT_EQ(getInteger(GL_FRAMEBUFFER_BINDING), 0);
    // The canvas, the refraction texture, the three bloom textures of the
    // post-processing and the two cached textures.
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "glDeleteTextures(1, &texture)"), 7);
    EXPECT_EQ(Rendering::getInstance(), nullptr);
    // A checked call without an instance reports the problem instead of following the null
    // pointer. The two blanks after "call" belong to the message.
    EXPECT_THAT(outputOf([] { GL_CHECK(glFlush()); }), testing::HasSubstr(": Can't call  with Rendering == nullptr\n"));
}
