/*
 * Checks the effect behind createVariant, which blurs a texture's shape in x and y and puts the
 * texture back over a halo in the given colour. The fixture gives each test a renderer and a small
 * screen target, so that state changed by the effect can be seen. Some tests count GL calls to
 * show what is made once and reused, some check the state left behind, and others read back the
 * finished texels.
 */
#include "Ildermoor/Rendering/tests/GLCallRecorder.h"
#include "Ildermoor/Rendering/tests/GLTesting.h"
#include "Ildermoor/Rendering/GL/OpenGL.h"
#include "Ildermoor/Rendering/GL/Rendering.h"
#include "Ildermoor/Rendering/Shaders/Shader.h"
#include "Ildermoor/Rendering/Textures/Texture.h"
#include "Ildermoor/Rendering/tests/ScopedRendering.h"
#include "Ildermoor/Rendering/tests/ShaderTesting.h"
#include "Ildermoor/Rendering/tests/TestFrameBuffer.h"
#include "Ildermoor/Rendering/tests/TextureTesting.h"
#include "Utilities/Color.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace
{

// The square has no green and the halo no red, so the channels show which of the two a texel came
// from.
const Color glowSquareRed(255, 0, 0);
const Color glowHaloGreen(0, 200, 0);

// Each test has shader caches and a renderer of its own, drawing into a
// frame buffer of its own with the z buffer on.
class TextureGlowTest : public ShaderObjectTest
{
protected:
    // Declared before the screen, so the renderer is built first and outlives it.
    ScopedRendering rendering;
    TestFrameBuffer screen{8, 8};

    TextureGlowTest()
    {
        rendering->setRenderTarget(screen.getTarget());
        // Turned on so that a test can tell whether the effect puts the z buffer back.
        rendering->enableZBuffer();
        rendering->glDisable(GL_CULL_FACE);
        rendering->glDisable(GL_BLEND);
    }

    // Runs before the members are destroyed, so the screen's frame buffer is no longer the target
    // when it goes.
    ~TextureGlowTest() override { rendering->setRenderTarget(RenderTarget()); }

    // Compares the complete call text, arguments included as written in the calling code.
    static size_t callCount(const GLCallRecorder& recorder, const std::string& call)
    {
        return size_t(std::count(recorder.getCalls().begin(), recorder.getCalls().end(), call));
    }
};

// A transparent texture with an opaque red square in its first 16 rows and
// columns.
void fillGlowSquare(Texture& texture)
{
    // All bytes start at 0, which is transparent black; only red and alpha need setting for the
    // square.
    std::vector<uint8_t> texels(size_t(texture.getWidth()) * size_t(texture.getHeight()) * 4, 0);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
        {
            uint8_t* texel = &texels[(size_t(y) * size_t(texture.getWidth()) + size_t(x)) * 4];
            texel[0] = glowSquareRed.r;
            texel[3] = 255;
        }
    // The upload below has no bind of its own and relies on this call leaving the texture bound.
    sampleWithoutAnisotropy(texture);
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, texture.getWidth(), texture.getHeight(), GL_RGBA, GL_UNSIGNED_BYTE,
                    texels.data());
}

// The channels are ints so that failure messages print them as numbers; a uint8_t would be printed
// as a character.
struct GlowTexel
{
    int r;
    int g;
    int b;
    int a;
};

// The width must be that of the image the texels were read from, as it sets the length of a row.
GlowTexel glowTexelAt(const std::vector<uint8_t>& texels, int width, int x, int y)
{
    const uint8_t* texel = &texels[(size_t(y) * size_t(width) + size_t(x)) * 4];
    return GlowTexel{texel[0], texel[1], texel[2], texel[3]};
}

} // namespace

TEST_F(TextureGlowTest, MakesTwoScratchTexturesOncePerSize)
{
    // Sizes that no other test treats: the scratch textures live until exit.
    Texture square(24, 24, GL_RGBA8);
    Texture tall(24, 48, GL_RGBA8);
    const char* const genTextures = "glGenTextures(1, &texture)";
    const char* const genFrameBuffers = "glGenFramebuffers(1, &frameBuffer)";
    {
        GLCallRecorder recorder;
        square.createVariant(glowHaloGreen);
        EXPECT_EQ(callCount(recorder, genTextures), 2u);
        // Both scratch textures and the treated one become render targets.
        EXPECT_EQ(callCount(recorder, genFrameBuffers), 3u);
    }
    {
        GLCallRecorder recorder;
        // The same size a second time reuses the scratch textures and every frame buffer, so
        // nothing is generated.
        square.createVariant(glowHaloGreen);
        EXPECT_EQ(callCount(recorder, genTextures), 0u);
        EXPECT_EQ(callCount(recorder, genFrameBuffers), 0u);
    }
    GLCallRecorder recorder;
    tall.createVariant(glowHaloGreen);
    // Only the height differs from the square, so two new textures show that both dimensions count
    // in the lookup.
    EXPECT_EQ(callCount(recorder, genTextures), 2u);
}

TEST_F(TextureGlowTest, TheBlurPassesGetTheTexelSizeAndRadius)
{
    Texture texture(64, 32, GL_RGBA8);
    // Runs the effect once, so that its blur programs are built before the lookups below.
    texture.createVariant(glowHaloGreen);

    struct Case
    {
        const char* fragment;
        std::vector<std::string> defines;
    };
    // Fixed-point with six decimals, as printf's %f writes.
    const Case cases[] = {
        {"PostProcessing/blurX.frag", {"#define STEPSIZE_X 0.015625", "#define RADIUS 12"}},
        {"PostProcessing/blurY.frag", {"#define STEPSIZE_Y 0.031250", "#define RADIUS 12"}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.fragment);
        // The common lines come first and the pass's own follow. The lookup has to pass the same
        // lines as the effect did to find the built program.
        std::vector<std::string> lines = highShaderLevelLines;
        lines.insert(lines.end(), c.defines.begin(), c.defines.end());
        GLCallRecorder recorder;
        // Built by the effect, so the program cache has it.
        EXPECT_NE(Shader::getProgram(Shader::getShaderPath("basic2D.vert"), Shader::getShaderPath(c.fragment), lines),
                  0u);
        // Building a program would need GL calls, so an empty list means the cached one was
        // returned. A wrong step or radius in the expected lines would show up here.
        EXPECT_THAT(recorder.getCalls(), testing::IsEmpty());
    }
}

TEST_F(TextureGlowTest, LeavesTargetStackAndZBufferAsBeforeAndBlendsAlpha)
{
    TestFrameBuffer saved(4, 4);
    rendering->setRenderTarget(saved.getTarget());
    // Leaves one entry on the stack beneath whatever the effect pushes.
    rendering->pushRenderTarget();
    rendering->setRenderTarget(screen.getTarget());
    // Additive differs from the blend function expected afterwards, so the checks below can't pass
    // on leftover state.
    rendering->setBlendMode(Rendering::BlendMode::Additive);
    Texture texture(64, 64, GL_RGBA8);

    texture.createVariant(glowHaloGreen);

    EXPECT_EQ(rendering->getCurrentRenderTarget(), screen.getTarget());
    EXPECT_EQ(getInteger(GL_FRAMEBUFFER_BINDING), GLint(screen.getName()));
    EXPECT_TRUE(isEnabled(GL_DEPTH_TEST));
    EXPECT_EQ(getInteger(GL_DEPTH_WRITEMASK), GL_TRUE);
    EXPECT_TRUE(isEnabled(GL_BLEND));
    // Unlike the target and the z buffer, the blend mode isn't put back: the effect leaves
    // ordinary alpha blending on.
    EXPECT_EQ(getInteger(GL_BLEND_SRC_RGB), GL_SRC_ALPHA);
    EXPECT_EQ(getInteger(GL_BLEND_DST_RGB), GL_ONE_MINUS_SRC_ALPHA);
    // The first pop must return the entry pushed above and the second must find the stack empty.
    // An unbalanced push or pop inside the effect would break one of the two.
    rendering->popRenderTarget();
    EXPECT_EQ(rendering->getCurrentRenderTarget(), saved.getTarget());
    EXPECT_EQ(outputOf([&] { rendering->popRenderTarget(); }), "Can't pop the render target: nothing was pushed\n");
}

TEST_F(TextureGlowTest, RefusesWithoutStorageOrRenderingBeforeDrawing)
{
    // Made without a size, so it has no storage to treat.
    Texture empty;
    {
        GLCallRecorder recorder;
        EXPECT_THROW(empty.createVariant(glowHaloGreen), std::invalid_argument);
        EXPECT_THAT(recorder.getCalls(), testing::IsEmpty());
    }
    Texture texture(8, 8, GL_RGBA8);
    // From here to the end of the test there is no renderer. The texture is valid this time, so
    // the other exception type shows which check refused.
    ScopedRendering none(nullptr);
    GLCallRecorder recorder;
    EXPECT_THROW(texture.createVariant(glowHaloGreen), std::runtime_error);
    EXPECT_THAT(recorder.getCalls(), testing::IsEmpty());
}

TEST_F(TextureGlowTest, TheColoursAlphaChangesNothing)
{
    Texture opaque(64, 64, GL_RGBA8);
    Texture clear(64, 64, GL_RGBA8);
    fillGlowSquare(opaque);
    fillGlowSquare(clear);
    rendering->setBlendMode(Rendering::BlendMode::None);

    opaque.createVariant(Color(255, 0, 200, 0));
    rendering->setBlendMode(Rendering::BlendMode::None); // the effect left Alpha
    clear.createVariant(Color(0, 0, 200, 0));

    EXPECT_EQ(readTexels(opaque, GL_RGBA, 4), readTexels(clear, GL_RGBA, 4));
}

TEST_F(TextureGlowTest, AnOpaqueSquareStaysInItsCornerOnAHaloOfTheColour)
{
    Texture texture(64, 64, GL_RGBA8);
    fillGlowSquare(texture);
    rendering->setBlendMode(Rendering::BlendMode::None);

    texture.createVariant(glowHaloGreen);

    const std::vector<uint8_t> texels = readTexels(texture, GL_RGBA, 4);
    const auto at = [&](int x, int y) { return glowTexelAt(texels, 64, x, y); };
    int wrong = 0;
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
        {
            const GlowTexel texel = at(x, y);
            // Up to 2 steps of error are allowed in each channel, as the texels have been through
            // several draws. Only the first five failures are printed, but all are counted.
            if ((std::abs(texel.r - 255) > 2 || texel.g > 2 || texel.b > 2 || texel.a < 253) && wrong++ < 5)
                ADD_FAILURE() << "square texel " << x << ", " << y << " is " << texel.r << " " << texel.g << " "
                              << texel.b << " " << texel.a;
        }
    EXPECT_EQ(wrong, 0);

    // The halo, in the colour, fades away from the square alike in x and y.
    for (int distance = 1; distance <= 8; ++distance)
    {
        SCOPED_TRACE(distance);
        // The square ends at texel 15, so distance 1 is texel 16. Row 8 and column 8 run through
        // the middle of the square, away from its corners.
        const GlowTexel right = at(15 + distance, 8);
        const GlowTexel below = at(8, 15 + distance);
        EXPECT_GT(right.a, 0);
        EXPECT_NEAR(right.a, below.a, 2);
        // Each step outwards must be fainter than the one before; at distance 1 the comparison is
        // with the square's own edge.
        EXPECT_LT(right.a, at(14 + distance, 8).a);
        EXPECT_NEAR(right.g, glowHaloGreen.g, 2);
        EXPECT_LE(right.r + right.b, 2);
    }
    EXPECT_GT(at(20, 20).a, 0);
    // Texel 20, 20 is 5 texels off in both directions, so both blur passes weaken it; 20, 8 is off
    // in x only.
    EXPECT_LT(at(20, 20).a, at(20, 8).a);
    // Nothing wraps around to the far edges, nothing reaches the far corner.
    for (const auto& [x, y] : {std::pair{63, 8}, std::pair{8, 63}, std::pair{63, 63}, std::pair{40, 40}})
        EXPECT_EQ(at(x, y).a, 0) << x << ", " << y;
}
