// Texture's loads: an image file through the image loader, a pixel buffer
// from memory.

#include "Ildermoor/Rendering/GL/GLCheckedCall.h"
#include "Ildermoor/Rendering/GL/OpenGL.h"
#include "Texture.h"
#include "TextureFileRules.h"
#include "Utilities/ConsoleLog.h"
#include "Utilities/Logger.h"

#include <SDL2/SDL_image.h>
#include <boost/format.hpp>
#include <cstdint>
#include <memory>
#include <ostream>
#include <stdexcept>
#include <string>

namespace
{

// GL_RED, GL_RG, GL_RGB or GL_RGBA for 1 to 4 bytes per pixel; 0 for any other count.
GLenum textureFormatOfChannels(int channels)
{
    switch (channels)
    {
    case 1:
        return GL_RED;
    case 2:
        return GL_RG;
    case 3:
        return GL_RGB;
    case 4:
        return GL_RGBA;
    default:
        return 0;
    }
}

} // namespace

void Texture::loadFromFile()
{
    const std::string quoted = quotedPath(path);
    Logger& logger = Logger::getInstance();
    logger.getTraceStream(TraceType::IO) << "Opening file " << quoted << std::endl;
    logger.getTraceStream(TraceType::GL) << "Opening file " << quoted << std::endl;

    // Asked before anything is opened for decoding: a FIFO would block, and
    // a header's claim is what the decoder would allocate.
    const std::string refusal = textureFileRefusal(path);
    Texture::discard();
    generateAndBind();
    std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> surface(
        refusal.empty() ? IMG_Load(path.string().c_str()) : nullptr, &SDL_FreeSurface);
    if (surface)
    {
        uploadSurface(*surface);
    }
    else
    {
        if (refusal.empty())
            consoleLog << "failed to load texture from file " << path << std::endl;
        else
            consoleLog << textureRefusalLine(path.string(), refusal) << std::endl;
        allocateAfterFailedLoad();
    }
    setFiltering(Filter::Trilinear);
}

void Texture::generateAndBind()
{
    GL_CHECK(glGenTextures(1, &texture));
    GL_CHECK(glBindTexture(GL_TEXTURE_2D, texture));
}

// The surface's bytes go up as they are, without a conversion or a copy: its
// rows are padded to 4 bytes as GL's default unpack alignment expects, and
// its first row becomes the texture's first row.
void Texture::uploadSurface(const SDL_Surface& surface)
{
    width = surface.w;
    height = surface.h;
    logVideoMemory(width, height);
    const GLenum surfaceFormat = textureFormatOfChannels(surface.format->BytesPerPixel);
    if (surfaceFormat == 0)
        throw std::runtime_error(
            (boost::format("unknown pixel format in file %s: %i") % quotedPath(path) % surface.format->format).str());
    GL_CHECK(glTexImage2D(GL_TEXTURE_2D, 0, GLint(surfaceFormat), width, height, 0, surfaceFormat, GL_UNSIGNED_BYTE,
                          surface.pixels));
}

// Empty storage of the object's current size: 0 x 0 for a new object, the
// size of the last successful load for a reload.
void Texture::allocateAfterFailedLoad()
{
    GL_CHECK(glTexImage2D(GL_TEXTURE_2D, 0, GLint(format), width, height, 0, format, GL_UNSIGNED_BYTE, nullptr));
}

void Texture::loadFromMemory(unsigned int newWidth, unsigned int newHeight, const std::vector<unsigned char>& data,
                             int channels)
{
    const GLenum memoryFormat = memoryFormatOf(channels);
    checkBufferLength(newWidth, newHeight, data.size(), channels);

    Texture::discard();
    generateAndBind();
    width = int32_t(newWidth);
    height = int32_t(newHeight);
    logVideoMemory(int64_t(newWidth), int64_t(newHeight));
    GL_CHECK(glTexImage2D(GL_TEXTURE_2D, 0, GLint(memoryFormat), width, height, 0, memoryFormat, GL_UNSIGNED_BYTE,
                          data.data()));
    setFiltering(Filter::Trilinear);
}

void Texture::replacePixels(const std::vector<unsigned char>& data, int channels)
{
    const GLenum memoryFormat = memoryFormatOf(channels);
    checkBufferLength(unsigned(width), unsigned(height), data.size(), channels);
    Texture::bind();
    GL_CHECK(glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, width, height, memoryFormat, GL_UNSIGNED_BYTE, data.data()));
}

GLenum Texture::memoryFormatOf(int channels)
{
    const GLenum memoryFormat = textureFormatOfChannels(channels);
    if (memoryFormat == 0)
        throw std::runtime_error((boost::format("bad amount of channels: %i") % channels).str());
    return memoryFormat;
}

// GL reads every row but the last up to its padding to 4 bytes, and the last
// one to its end.
void Texture::checkBufferLength(unsigned int newWidth, unsigned int newHeight, size_t size, int channels)
{
    if (newWidth == 0 || newHeight == 0)
        return;
    const uint64_t row = uint64_t(newWidth) * uint64_t(channels);
    const uint64_t paddedRow = (row + 3) / 4 * 4;
    const uint64_t needed = paddedRow * (uint64_t(newHeight) - 1) + row;
    if (uint64_t(size) < needed)
        throw std::invalid_argument((boost::format("pixel buffer too short: %u x %u pixels of %i channels need %u "
                                                   "bytes, the buffer holds %u") %
                                     newWidth % newHeight % channels % needed % size)
                                        .str());
}
