/*
 * Checks a depth-only texture: its format and comparison state, the frame buffer it makes for
 * itself, and a clear that leaves colour alone. State is read back from GL through small helpers,
 * and recorded calls show which GL functions ran and in what order. The tests that bind a frame
 * buffer or set a render target first do so to see it restored afterwards.
 */
#include "Ildermoor/Rendering/tests/GLCallRecorder.h"
#include "Ildermoor/Rendering/tests/GLTesting.h"
#include "Ildermoor/Rendering/Textures/DepthTexture.h"
#include "Ildermoor/Rendering/GL/OpenGL.h"
#include "Ildermoor/Rendering/GL/Rendering.h"
#include "Ildermoor/Rendering/tests/ScopedRendering.h"
#include "Ildermoor/Rendering/tests/ShaderTesting.h"
#include "Ildermoor/Rendering/tests/TestFrameBuffer.h"
#include "Ildermoor/Rendering/tests/TextureTesting.h"
#include "Utilities/Color.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <stdexcept>
#include <string>
#include <vector>

namespace
{

// Returns width * height floats, sized by the texture object's own record, so that record must
// match the storage GL holds. Four-byte texels leave no padding between rows at GL's default pack
// alignment of 4. The texture stays bound.
std::vector<float> readDepthTexels(const DepthTexture& texture)
{
    texture.bind();
    std::vector<float> depths(size_t(texture.getWidth()) * size_t(texture.getHeight()));
    glGetTexImage(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT, GL_FLOAT, depths.data());
    return depths;
}

// Ends by binding frame buffer 0, not the one bound before, so a test must check any restored
// binding before it calls this.
GLint getDepthAttachmentParameter(GLuint frameBuffer, GLenum attachment, GLenum name)
{
    ::glBindFramebuffer(GL_FRAMEBUFFER, frameBuffer);
    GLint value = 0;
    ::glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, attachment, name, &value);
    ::glBindFramebuffer(GL_FRAMEBUFFER, 0);
    return value;
}

} // namespace

TEST(DepthTexture, HoldsThirtyTwoBitDepthComparedLessOrEqualLinearAndRepeating)
{
    TextureTraceLog trace;
    const DepthTexture texture(1024, 1024);

    // 1024 * 1024 texels of 4 bytes are 4194304 bytes, reported once.
    EXPECT_EQ(countOf(trace.text(), "Allocating texture video memory: 4194304 bytes\n"), 1u) << trace.text();
    EXPECT_EQ(getTextureLevelParameter(texture, GL_TEXTURE_WIDTH), 1024);
    EXPECT_EQ(getTextureLevelParameter(texture, GL_TEXTURE_INTERNAL_FORMAT), GL_DEPTH_COMPONENT32);
    EXPECT_EQ(getTextureParameter(texture, GL_TEXTURE_COMPARE_MODE), GL_COMPARE_R_TO_TEXTURE);
    EXPECT_EQ(getTextureParameter(texture, GL_TEXTURE_COMPARE_FUNC), GL_LEQUAL);
    EXPECT_EQ(getTextureParameter(texture, GL_TEXTURE_MIN_FILTER), GL_LINEAR);
    EXPECT_EQ(getTextureParameter(texture, GL_TEXTURE_MAG_FILTER), GL_LINEAR);
    // The filter comes after the clamping and sets repeat again.
    EXPECT_EQ(getTextureParameter(texture, GL_TEXTURE_WRAP_S), GL_REPEAT);
    EXPECT_EQ(getTextureParameter(texture, GL_TEXTURE_WRAP_T), GL_REPEAT);
    // The cast is needed because the texture is const here and create() isn't. The call is
    // expected to throw.
    EXPECT_THAT([&] { const_cast<DepthTexture&>(texture).create(); },
                testing::ThrowsMessage<std::runtime_error>(testing::StrEq("Texture::create() not implemented")));
}

TEST(DepthTexture, ItsFrameBufferHasTheTextureAsDepthAndNoColour)
{
    // A binding other than 0, so that putting it back differs from merely unbinding.
    TestFrameBuffer bound(8, 8);
    ::glBindFramebuffer(GL_FRAMEBUFFER, bound.getName());
    DepthTexture texture(32, 16);
    GLuint frameBuffer = 0;
    {
        GLCallRecorder recorder;
        // An empty output means that making the frame buffer printed no message.
        EXPECT_EQ(outputOf([&] { frameBuffer = texture.getFrameBuffer(); }), "");
        EXPECT_EQ(texture.getFrameBuffer(), frameBuffer);
        // The list covers both requests, so the second one made no call. The order matters: the
        // old binding is read before the new frame buffer is bound, completeness is checked after
        // the texture is attached, and the last bind puts the old one back.
        EXPECT_EQ(
            calledFunctions(recorder),
            (std::vector<std::string>{"glGetIntegerv", "glGenFramebuffers", "glBindFramebuffer",
                                      "glFramebufferTexture2D", "glCheckFramebufferStatus", "glBindFramebuffer"}));
    }
    EXPECT_EQ(getInteger(GL_FRAMEBUFFER_BINDING), GLint(bound.getName()));
    ::glBindFramebuffer(GL_FRAMEBUFFER, 0);

    // A new size keeps the frame buffer on the same texture.
    texture.setSize(64, 64);
    EXPECT_EQ(texture.getFrameBuffer(), frameBuffer);
    EXPECT_EQ(getDepthAttachmentParameter(frameBuffer, GL_DEPTH_ATTACHMENT, GL_FRAMEBUFFER_ATTACHMENT_OBJECT_TYPE),
              GL_TEXTURE);
    EXPECT_EQ(getDepthAttachmentParameter(frameBuffer, GL_DEPTH_ATTACHMENT, GL_FRAMEBUFFER_ATTACHMENT_OBJECT_NAME),
              GLint(texture.getName()));
    // The attachment type is what tells an empty slot: GL reports GL_NONE when nothing is
    // attached.
    EXPECT_EQ(getDepthAttachmentParameter(frameBuffer, GL_COLOR_ATTACHMENT0, GL_FRAMEBUFFER_ATTACHMENT_OBJECT_TYPE),
              GL_NONE);
    EXPECT_EQ(getTextureLevelParameter(texture, GL_TEXTURE_WIDTH), 64);
}

TEST(DepthTexture, AClearTouchesDepthOnlyWhateverTheColour)
{
    TestFrameBuffer frameBuffer(8, 8);
    ScopedRendering rendering;
    rendering->setRenderTarget(frameBuffer.getTarget());
    // GL's depth mask also applies to glClear, so with depth writes off the clear would leave the
    // texels as they are.
    rendering->enableZWrite();
    DepthTexture texture(4, 2);
    // One value for each of the 4 * 2 texels, well away from the 1.0 that the clear must leave.
    const std::vector<float> quarter(8, 0.25f);
    texture.bind();
    // Fills the storage at the same size and format the texture was made with, so its recorded
    // size still fits.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT32, 4, 2, 0, GL_DEPTH_COMPONENT, GL_FLOAT, quarter.data());
    // Stops the test if the starting values didn't arrive, because the check after the clear would
    // then prove nothing.
    ASSERT_EQ(readDepthTexels(texture), quarter);

    GLCallRecorder recorder;
    texture.clear(Color(255, 0, 0));

    EXPECT_EQ(readDepthTexels(texture), std::vector<float>(8, 1.0f));
    EXPECT_THAT(recorder.getCalls(), testing::Contains("glClear(GL_DEPTH_BUFFER_BIT)"));
    // The colour passed in has no use here, so it mustn't reach GL's clear colour either.
    EXPECT_THAT(calledFunctions(recorder), testing::Not(testing::Contains("glClearColor")));
    EXPECT_EQ(rendering->getCurrentRenderTarget(), frameBuffer.getTarget());
    EXPECT_EQ(getInteger(GL_FRAMEBUFFER_BINDING), GLint(frameBuffer.getName()));
    // Drops the target while its frame buffer still exists.
    rendering->setRenderTarget(RenderTarget());
}
