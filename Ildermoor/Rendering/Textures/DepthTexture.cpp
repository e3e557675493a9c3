/*
 * Turns a Texture into a depth image that can be rendered into and sampled by comparison.
 * Construction and resizing share setSize, which replaces the storage but keeps the texture name;
 * getFrameBuffer attaches that name on first demand, and clear reaches it through the render
 * target.
 */
#include "DepthTexture.h"

#include "Ildermoor/Rendering/GL/FrameBufferMaker.h"
#include "Ildermoor/Rendering/GL/GLCheckedCall.h"
#include "Ildermoor/Rendering/GL/OpenGL.h"
#include "Ildermoor/Rendering/GL/Rendering.h"

DepthTexture::DepthTexture(int width, int height)
{
    // Dispatch inside a constructor stops at this class, so an override of setSize in a derived
    // class is not called.
    DepthTexture::setSize(width, height);
}

void DepthTexture::setSize(int newWidth, int newHeight)
{
    width = newWidth;
    height = newHeight;
    Texture::bind();
    logVideoMemory(width, height);
    GL_CHECK(
        glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT32, width, height, 0, GL_DEPTH_COMPONENT, GL_FLOAT, nullptr));
    GL_CHECK(glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE));
    GL_CHECK(glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE));
    GL_CHECK(glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL));
    // With this mode a look-up returns the comparison's outcome instead of the depth: reference
    // 0.4 against stored 0.5 passes and gives 1.
    GL_CHECK(glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_R_TO_TEXTURE));
    setFiltering(Filter::Linear);
}

GLuint DepthTexture::getFrameBuffer()
{
    if (frameBuffer != 0)
        return frameBuffer;
    FrameBufferMaker maker;
    frameBuffer = maker.make(
        *this, "Depth Texture: frame buffer incomplete!",
        [this] { GL_CHECK(glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, texture, 0)); });
    return frameBuffer;
}

void DepthTexture::clear(const Color& /*color*/)
{
    Rendering* rendering = getRenderingToClear();
    if (rendering == nullptr)
        return;
    rendering->pushRenderTarget();
    rendering->setRenderTarget(this);
    rendering->clearZBuffer();
    rendering->popRenderTarget();
}
