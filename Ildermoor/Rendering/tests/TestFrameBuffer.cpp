#include "TestFrameBuffer.h"

#include "Ildermoor/Rendering/GL/OpenGL.h"
#include "Ildermoor/Rendering/GL/Rendering.h"

#include <bit>
#include <cstdint>
#include <gtest/gtest.h>
#include <type_traits>

TestFrameBuffer::TestFrameBuffer(int width, int height) : width(width), height(height)
{
    GLint bound = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &bound);
    glGenRenderbuffers(1, &colorBuffer);
    glBindRenderbuffer(GL_RENDERBUFFER, colorBuffer);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
    glGenRenderbuffers(1, &depthBuffer);
    glBindRenderbuffer(GL_RENDERBUFFER, depthBuffer);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
    glGenFramebuffers(1, &frameBuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, frameBuffer);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colorBuffer);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depthBuffer);
    EXPECT_EQ(glCheckFramebufferStatus(GL_FRAMEBUFFER), GLenum(GL_FRAMEBUFFER_COMPLETE));
    glBindFramebuffer(GL_FRAMEBUFFER, GLuint(bound));
}

TestFrameBuffer::~TestFrameBuffer()
{
    glDeleteFramebuffers(1, &frameBuffer);
    glDeleteRenderbuffers(1, &depthBuffer);
    glDeleteRenderbuffers(1, &colorBuffer);
}

RenderTarget TestFrameBuffer::getTarget() const
{
    return RenderTarget(int32_t(frameBuffer), 0, 0, width, height);
}

void TestFrameBuffer::beginFlatDrawing(Rendering& rendering, const Color& background) const
{
    rendering.setRenderTarget(getTarget());
    rendering.glDisable(GL_BLEND);
    rendering.glDisable(GL_DEPTH_TEST);
    rendering.glDisable(GL_CULL_FACE);
    rendering.clear(background);
}

// A Color holds its bytes as alpha, red, green, blue: on a little-endian
// machine the packed BGRA word that GL writes for each pixel, alpha in its
// lowest byte. Read so, the pixels need no conversion one by one, which took
// a good part of the client's tests' time (test units are not optimised).
static_assert(sizeof(Color) == 4 && std::is_trivially_copyable_v<Color>);
static_assert(std::endian::native == std::endian::little);

std::vector<Color> TestFrameBuffer::readColors() const
{
    return read<Color>(GL_BGRA, GL_UNSIGNED_INT_8_8_8_8, 1);
}

std::vector<float> TestFrameBuffer::readDepths() const
{
    return read<float>(GL_DEPTH_COMPONENT, GL_FLOAT, 1);
}

template <typename Value> std::vector<Value> TestFrameBuffer::read(GLenum format, GLenum type, int valuesPerPixel) const
{
    GLint bound = 0;
    glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &bound);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, frameBuffer);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    std::vector<Value> values(size_t(width) * size_t(height) * size_t(valuesPerPixel));
    glReadPixels(0, 0, width, height, format, type, values.data());
    glBindFramebuffer(GL_READ_FRAMEBUFFER, GLuint(bound));
    return values;
}
