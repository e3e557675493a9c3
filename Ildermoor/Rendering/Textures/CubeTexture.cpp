/*
 * Owns a cube map and makes its faces usable as render targets. The constructor allocates the
 * storage; the frame buffers come later, when getFrameBuffer finds its vector empty and
 * makeFrameBuffers has attachFace run once per face. Both ways of clearing meet in clearFaces,
 * which makes each face the render target in turn. The name 0 and the empty vectors mark what is
 * not held, and discarding, moving and making anew all rely on these marks.
 */
#include "CubeTexture.h"

#include "Ildermoor/Rendering/GL/FrameBufferMaker.h"
#include "Ildermoor/Rendering/GL/GLCheckedCall.h"
#include "Ildermoor/Rendering/GL/OpenGL.h"
#include "Ildermoor/Rendering/GL/Rendering.h"
#include "TextureRegistry.h"
#include "Utilities/Color.h"

#include <stdexcept>
#include <string>
#include <utility>

CubeTexture::CubeTexture(int size, GLenum format) : size(size), format(format)
{
    GL_CHECK(glGenTextures(1, &texture));
    GL_CHECK(glBindTexture(GL_TEXTURE_CUBE_MAP, texture));
    for (int face = 0; face < faceCount; ++face)
    {
        logVideoMemory(size, size);
        // The six face targets are consecutive values, so face 3 gives positive X + 3, which is
        // negative Y. The null pointer only reserves storage: the texels are undefined until
        // something is drawn or cleared.
        GL_CHECK(glTexImage2D(GL_TEXTURE_CUBE_MAP_POSITIVE_X_EXT + GLenum(face), 0, GLint(format), size, size, 0,
                              format, GL_UNSIGNED_BYTE, nullptr));
    }
    GL_CHECK(glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_MAG_FILTER, GL_LINEAR));
    // GL's default minifying filter reads mipmaps; with level 0 alone the cube map would be
    // incomplete without this line.
    GL_CHECK(glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_MIN_FILTER, GL_LINEAR));
    GL_CHECK(glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE));
    GL_CHECK(glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE));
    GL_CHECK(glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_WRAP_R, GL_CLAMP_TO_EDGE));
}

CubeTexture::CubeTexture(CubeTexture&& other) noexcept
    : texture(std::exchange(other.texture, 0)), depthBuffers(std::move(other.depthBuffers)),
      frameBuffers(std::move(other.frameBuffers)), size(std::exchange(other.size, 0)),
      format(std::exchange(other.format, 0))
{
    // A moved vector is left valid but unspecified: make sure it is empty.
    other.depthBuffers.clear();
    other.frameBuffers.clear();
}

CubeTexture& CubeTexture::operator=(CubeTexture&& other) noexcept
{
    // Member-wise swapping needs no GL call and no check for self-assignment, since a member
    // swapped with itself keeps its value.
    std::swap(texture, other.texture);
    std::swap(depthBuffers, other.depthBuffers);
    std::swap(frameBuffers, other.frameBuffers);
    std::swap(size, other.size);
    std::swap(format, other.format);
    return *this;
}

CubeTexture::~CubeTexture()
{
    // Virtual dispatch no longer reaches a derived class from here, so an override of discard or
    // discardFrameBuffers does not run during this destruction.
    CubeTexture::discard();
}

void CubeTexture::bind() const
{
    GL_CHECK(glBindTexture(GL_TEXTURE_CUBE_MAP, texture));
}

void CubeTexture::create()
{
    throw std::runtime_error("CubeTexture::create() not implemented");
}

void CubeTexture::discard()
{
    if (Rendering::getInstance() == nullptr)
        return;
    if (texture != 0)
    {
        GL_CHECK(glDeleteTextures(1, &texture));
        // Forgotten, so that a second discard never deletes a name that GL
        // has meanwhile given to another texture.
        texture = 0;
        // Kept inside the name check, so that a repeated discard does not unregister the texture a
        // second time.
        TextureRegistry::unregisterTexture(this);
    }
    discardFrameBuffers();
}

void CubeTexture::discardFrameBuffers()
{
    if (Rendering::getInstance() == nullptr)
        return;
    for (GLuint& frameBuffer : frameBuffers)
    {
        GL_CHECK(glDeleteFramebuffers(1, &frameBuffer));
        TextureRegistry::unregisterFrameBuffer(this);
    }
    for (GLuint& depthBuffer : depthBuffers)
        GL_CHECK(glDeleteRenderbuffers(1, &depthBuffer));
    // Empty vectors turn a second call into a no-op and tell getFrameBuffer to build all six
    // again.
    frameBuffers.clear();
    depthBuffers.clear();
}

GLuint CubeTexture::getFrameBuffer(int face)
{
    if (face < 0 || face >= faceCount)
        throw std::out_of_range("Invalid cube face: " + std::to_string(face));
    if (frameBuffers.empty())
        makeFrameBuffers();
    return frameBuffers[size_t(face)];
}

void CubeTexture::makeFrameBuffers()
{
    FrameBufferMaker maker;
    bind();
    // Both vectors get their full length before the loop, because attachFace writes its render
    // buffer's name straight into depthBuffers[face].
    frameBuffers.resize(faceCount);
    depthBuffers.resize(faceCount);
    for (int face = 0; face < faceCount; ++face)
    {
        const std::string incomplete = "Cube Texture: frame buffer " + std::to_string(face) + " incomplete!";
        // attachFace works on whatever is bound to GL_FRAMEBUFFER, so it has to run as make's
        // callback and not before or after it.
        frameBuffers[size_t(face)] = maker.make(*this, incomplete.c_str(), [this, face] { attachFace(face); });
    }
}

// A depth render buffer of the face's size and the face itself, level 0, as
// the only colour attachment and draw buffer.
void CubeTexture::attachFace(int face)
{
    // A reference, so that the generated name lands in the member from which discardFrameBuffers
    // later deletes it.
    GLuint& depthBuffer = depthBuffers[size_t(face)];
    GL_CHECK(glGenRenderbuffers(1, &depthBuffer));
    GL_CHECK(glBindRenderbuffer(GL_RENDERBUFFER, depthBuffer));
    GL_CHECK(glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT, size, size));
    GL_CHECK(glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depthBuffer));
    GL_CHECK(glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_CUBE_MAP_POSITIVE_X + GLenum(face),
                                    texture, 0));
    // The draw-buffer choice is part of the bound frame buffer's own state, so setting it once
    // here is enough for later draws.
    const GLenum drawBuffer = GL_COLOR_ATTACHMENT0;
    GL_CHECK(glDrawBuffers(1, &drawBuffer));
}

void CubeTexture::clear(const Color& color)
{
    clearFaces({color, color, color, color, color, color});
}

void CubeTexture::fillDebugColors()
{
    clearFaces({
        Color(1.0f, 0.0f, 0.0f), // +X red
        Color(0.0f, 1.0f, 0.0f), // -X green
        Color(0.0f, 0.0f, 1.0f), // +Y blue
        Color(1.0f, 1.0f, 0.0f), // -Y yellow
        Color(0.0f, 1.0f, 1.0f), // +Z cyan
        Color(1.0f, 0.0f, 1.0f), // -Z magenta
    });
}

void CubeTexture::clearFaces(const std::array<Color, faceCount>& colours)
{
    Rendering* rendering = getRenderingToClear();
    if (rendering == nullptr)
        return;
    // The return for a missing renderer comes before this push, which keeps push and pop paired on
    // every normal path.
    rendering->pushRenderTarget();
    for (int face = 0; face < faceCount; ++face)
    {
        rendering->setRenderTarget(this, face);
        rendering->clear(colours[size_t(face)]);
    }
    rendering->popRenderTarget();
}
