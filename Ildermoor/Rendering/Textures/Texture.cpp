/*
 * Manages two-dimensional textures from creation or loading through filtering and rendering to
 * release and reload. A name of 0 means that an object is not held, which lets discard run
 * repeatedly and getFrameBuffer build on demand. The constructors enter the object in a shared set
 * of live textures and the destructor takes it out; reloadAll walks that set. The filter and wrap
 * operations bind the texture to the active unit and leave it bound, and their helpers setRepeat
 * and setAnisotropy depend on that binding.
 */
#include "Texture.h"

#include "Ildermoor/Rendering/GL/FrameBufferMaker.h"
#include "Ildermoor/Rendering/GL/GLCheckedCall.h"
#include "Ildermoor/Rendering/GL/OpenGL.h"
#include "Ildermoor/Rendering/GL/Rendering.h"
#include "TextureRegistry.h"

#include <algorithm>
#include <limits>
#include <stdexcept>
#include <utility>

Texture::Texture() : format(GL_RGBA)
{
    // Only the name is made here. The derived class allocates the storage, as DepthTexture does in
    // setSize and PermutationTexture in its constructor.
    GL_CHECK(glGenTextures(1, &texture));
    TextureRegistry::registerTexture(this);
    getLiveTextures().insert(this);
}

Texture::Texture(int width, int height, GLuint format) : width(width), height(height), format(format)
{
    getLiveTextures().insert(this);
    generateAndBind();
    logVideoMemory(width, height);
    // The format parameter chooses the internal format only. No data is passed, so the texels are
    // undefined until they are drawn or cleared.
    GL_CHECK(glTexImage2D(GL_TEXTURE_2D, 0, GLint(format), width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr));
    // This also replaces GL's default minifying filter, which expects mipmaps that this texture
    // does not have.
    setFiltering(Filter::Anisotropic);
}

Texture::Texture(const boost::filesystem::path& path) : path(path), format(GL_RGBA)
{
    try
    {
        loadFromFile();
    }
    catch (...)
    {
        // No destructor runs for an object whose constructor throws: the
        // name the load generated would stay behind.
        Texture::discard();
        throw;
    }
    // Entered only after a successful load: when the constructor throws, no destructor takes the
    // pointer out again, and reloadAll would follow it to a dead object.
    getLiveTextures().insert(this);
}

Texture::~Texture()
{
    Texture::discard();
    // Done even when discard returned early for want of a Rendering, so that the set keeps no
    // pointer to a destroyed texture.
    getLiveTextures().erase(this);
}

std::set<Texture*>& Texture::getLiveTextures()
{
    // Made on first use, so also before textures that live in static storage.
    static std::set<Texture*> liveTextures;
    return liveTextures;
}

void Texture::bind() const
{
    GL_CHECK(glBindTexture(GL_TEXTURE_2D, texture));
}

void Texture::create()
{
    throw std::runtime_error("Texture::create() not implemented");
}

void Texture::discard()
{
    if (Rendering::getInstance() == nullptr)
        return;
    deleteTexture();
    discardFrameBuffer();
}

void Texture::deleteTexture()
{
    if (texture == 0)
        return;
    GL_CHECK(glDeleteTextures(1, &texture));
    texture = 0;
    TextureRegistry::unregisterTexture(this);
}

void Texture::clear(const Color& color)
{
    Rendering* rendering = getRenderingToClear();
    if (rendering == nullptr)
        return;
    rendering->pushRenderTarget();
    rendering->setRenderTarget(this);
    rendering->clear(color);
    rendering->popRenderTarget();
}

void Texture::discardFrameBuffer()
{
    if (Rendering::getInstance() == nullptr)
        return;
    if (frameBuffer != 0)
    {
        TextureRegistry::unregisterFrameBuffer(this);
        GL_CHECK(glDeleteFramebuffers(1, &frameBuffer));
    }
    // Tested apart from the frame buffer, because a DepthTexture has a frame buffer but no depth
    // render buffer.
    if (depthBuffer != 0)
        GL_CHECK(glDeleteRenderbuffers(1, &depthBuffer));
    frameBuffer = 0;
    depthBuffer = 0;
}

// Frame buffer and depth buffer travel with the texture name they were built for. The path and the
// entry in the live set stay behind, so a later reload still reads each object's own file.
void Texture::exchangeStorage(Texture& other)
{
    std::swap(texture, other.texture);
    std::swap(width, other.width);
    std::swap(height, other.height);
    std::swap(format, other.format);
    std::swap(frameBuffer, other.frameBuffer);
    std::swap(depthBuffer, other.depthBuffer);
    std::swap(depthBufferFormat, other.depthBufferFormat);
}

GLuint Texture::getFrameBuffer()
{
    if (frameBuffer != 0)
        return frameBuffer;
    FrameBufferMaker maker;
    frameBuffer = maker.make(*this, "Texture: frame buffer incomplete!",
                             [this]
                             {
                                 attachDepthBuffer();
                                 GL_CHECK(glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D,
                                                                 texture, 0));
                             });
    return frameBuffer;
}

void Texture::attachDepthBuffer()
{
    // A depthBufferFormat of 0 means that no format was chosen, and plain depth is used.
    const GLenum storage = depthBufferFormat == 0 ? GLenum(GL_DEPTH_COMPONENT) : depthBufferFormat;
    // A packed format has to go to the combined attachment point, or its stencil half would not be
    // attached: GL_DEPTH24_STENCIL8 takes the combined point, GL_DEPTH_COMPONENT the depth-only
    // one.
    const bool withStencil = storage == GL_DEPTH24_STENCIL8 || storage == GL_DEPTH32F_STENCIL8;
    GL_CHECK(glGenRenderbuffers(1, &depthBuffer));
    GL_CHECK(glBindRenderbuffer(GL_RENDERBUFFER, depthBuffer));
    GL_CHECK(glRenderbufferStorage(GL_RENDERBUFFER, storage, width, height));
    GL_CHECK(glFramebufferRenderbuffer(GL_FRAMEBUFFER, withStencil ? GL_DEPTH_STENCIL_ATTACHMENT : GL_DEPTH_ATTACHMENT,
                                       GL_RENDERBUFFER, depthBuffer));
}

void Texture::setDepthBufferFormat(GLenum depthFormat)
{
    if (depthFormat == depthBufferFormat)
        return;
    // The existing frame buffer holds a render buffer of the former format; once it is dropped,
    // the next getFrameBuffer builds one with the new format.
    discardFrameBuffer();
    depthBufferFormat = depthFormat;
}

void Texture::setFiltering(Filter filter)
{
    Texture::bind();
    switch (filter)
    {
    case Filter::Nearest:
        GL_CHECK(glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST));
        GL_CHECK(glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST));
        // An anisotropy set by an earlier filter would still blend texels
        // far apart, which nearest filtering is asked for to avoid.
        GL_CHECK(glTexParameterf(GL_TEXTURE_2D, GL_TEXTURE_MAX_ANISOTROPY_EXT, 1.0f));
        break;
    case Filter::Linear:
    case Filter::Anisotropic:
    case Filter::Trilinear:
        // These three filters overwrite the wrap mode, so a caller that wants clamping calls
        // setWrapMode after setFiltering. Nearest leaves the wrap mode alone.
        setRepeat();
        GL_CHECK(glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR));
        if (filter == Filter::Trilinear)
            GL_CHECK(glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR));
        else
            GL_CHECK(glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR));
        if (filter != Filter::Linear)
            setAnisotropy();
        // Mipmaps of the content at this moment; later changes do not renew them.
        if (filter == Filter::Trilinear)
            GL_CHECK(glGenerateMipmap(GL_TEXTURE_2D));
        break;
    }
}

namespace
{

// Infinity means no limit, since the minimum in setAnisotropy then yields the driver's own
// maximum. The value is read when a filter is set, so changing it leaves textures already filtered
// as they are.
float anisotropyLimit = std::numeric_limits<float>::infinity();

} // namespace

void Texture::limitAnisotropy(float limit)
{
    // GL accepts no anisotropy below 1, and 1 switches the effect off; a limit of 0 therefore
    // becomes 1.
    anisotropyLimit = std::max(limit, 1.0f);
}

// The anisotropic-filtering extension is not checked for: on a context
// without it both calls only log their error.
void Texture::setAnisotropy()
{
    float maxAnisotropy = 0.0f;
    GL_CHECK(glGetFloatv(GL_MAX_TEXTURE_MAX_ANISOTROPY_EXT, &maxAnisotropy));
    // With a driver maximum of 16, a limit of 4 gives 4 and a limit of 32 gives 16.
    maxAnisotropy = std::min(maxAnisotropy, anisotropyLimit);
    GL_CHECK(glTexParameterf(GL_TEXTURE_2D, GL_TEXTURE_MAX_ANISOTROPY_EXT, maxAnisotropy));
}

void Texture::setRepeat()
{
    GL_CHECK(glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT));
    GL_CHECK(glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT));
}

void Texture::setWrapMode(WrapMode mode)
{
    Texture::bind();
    switch (mode)
    {
    case WrapMode::ClampToEdge:
        GL_CHECK(glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE));
        GL_CHECK(glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE));
        break;
    case WrapMode::Repeat:
        setRepeat();
        break;
    }
}

void Texture::reload()
{
    // Without a file there is nothing to restore the content from, so such a texture keeps what it
    // has.
    if (path.empty())
        return;
    // The old name goes before the load generates a new one. The frame buffer goes too, as it is
    // attached to the old name, and is made again on demand.
    discard();
    loadFromFile();
}

void Texture::reloadAll()
{
    // Nothing called from this loop may destroy the current texture: its destructor erases the set
    // entry on which the iteration stands.
    for (Texture* texture : getLiveTextures())
        texture->reload();
}
