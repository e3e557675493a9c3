/*
 * Finds the sized format that matches the depth buffer bound for reading.
 * readFrameBufferDepthFormat queries its properties one by one, and sizedDepthFormat maps the
 * answers to one constant.
 */
#include "DepthBufferFormat.h"

#include "GLCheckedCall.h"
#include "OpenGL.h"

namespace
{

GLint readDepthAttachmentParameter(GLenum attachment, GLenum parameter)
{
    // A query that fails leaves 0, which equals GL_NONE and so reads as no attachment.
    GLint value = 0;
    GL_CHECK(glGetFramebufferAttachmentParameteriv(GL_READ_FRAMEBUFFER, attachment, parameter, &value));
    return value;
}

GLenum sizedDepthFormat(GLint depthBits, bool floating, bool withStencil)
{
    // Stencil is decided first and depthBits then plays no part: 16 bits with stencil give
    // GL_DEPTH24_STENCIL8.
    if (withStencil)
        return floating ? GL_DEPTH32F_STENCIL8 : GL_DEPTH24_STENCIL8;
    if (floating)
        return GL_DEPTH_COMPONENT32F;
    if (depthBits <= 16)
        return GL_DEPTH_COMPONENT16;
    // Sizes are rounded up: 24 gives GL_DEPTH_COMPONENT24, 32 the next.
    return depthBits <= 24 ? GL_DEPTH_COMPONENT24 : GL_DEPTH_COMPONENT32;
}

} // namespace

GLenum readFrameBufferDepthFormat()
{
    GLint bound = 0;
    GL_CHECK(glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &bound));
    // The window's frame buffer names its buffers, a frame buffer object its
    // attachment points.
    const GLenum depth = bound == 0 ? GL_DEPTH : GL_DEPTH_ATTACHMENT;
    const GLenum stencil = bound == 0 ? GL_STENCIL : GL_STENCIL_ATTACHMENT;
    // The type is asked first because OpenGL reports an error for a size query where nothing is
    // attached. The stencil test below relies on && for the same order.
    if (readDepthAttachmentParameter(depth, GL_FRAMEBUFFER_ATTACHMENT_OBJECT_TYPE) == GL_NONE)
        return 0;
    const GLint depthBits = readDepthAttachmentParameter(depth, GL_FRAMEBUFFER_ATTACHMENT_DEPTH_SIZE);
    if (depthBits == 0)
        return 0;
    const bool floating = readDepthAttachmentParameter(depth, GL_FRAMEBUFFER_ATTACHMENT_COMPONENT_TYPE) == GL_FLOAT;
    const bool withStencil = readDepthAttachmentParameter(stencil, GL_FRAMEBUFFER_ATTACHMENT_OBJECT_TYPE) != GL_NONE &&
                             readDepthAttachmentParameter(stencil, GL_FRAMEBUFFER_ATTACHMENT_STENCIL_SIZE) > 0;
    return sizedDepthFormat(depthBits, floating, withStencil);
}
