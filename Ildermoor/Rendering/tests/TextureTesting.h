// Tools of the texture tests: the image loader started for a suite, small PNG
// files written by SDL_image, a texture's texels read back, and the lines a
// step writes on the io and gl trace channels.
#pragma once

#include "Ildermoor/Rendering/Textures/CubeTexture.h"
#include "Ildermoor/Rendering/GL/OpenGL.h"
#include "Ildermoor/Rendering/Textures/Texture.h"
#include "Utilities/Logger.h"
#include "Utilities/TraceType.h"
#include "Utilities/tests/TemporaryFolder.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <boost/filesystem.hpp>
#include <cstdint>
#include <gtest/gtest.h>
#include <string>
#include <vector>

// The client starts the image loader when it initialises the renderer; the
// texture suites start it themselves.
class ImageLoaderTest : public testing::Test
{
public:
    static void SetUpTestSuite() { ASSERT_NE(IMG_Init(IMG_INIT_PNG), 0) << IMG_GetError(); }
    static void TearDownTestSuite() { IMG_Quit(); }
};

// An image of the given SDL pixel format whose byte i of row y is
// y * 40 + i, so that rows and bytes can be told apart; a palette image gets
// a palette whose colours differ from every index.
inline SDL_Surface* makeCountingSurface(int width, int height, SDL_PixelFormatEnum format)
{
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 0, format);
    if (surface->format->palette != nullptr)
    {
        std::vector<SDL_Color> colors(256);
        for (size_t i = 0; i < colors.size(); ++i)
            colors[i] = SDL_Color{uint8_t(255 - i), uint8_t(i / 2), uint8_t(7), 255};
        SDL_SetPaletteColors(surface->format->palette, colors.data(), 0, int(colors.size()));
    }
    const int rowBytes = width * surface->format->BytesPerPixel;
    auto* pixels = static_cast<uint8_t*>(surface->pixels);
    for (int y = 0; y < height; ++y)
        for (int i = 0; i < rowBytes; ++i)
            pixels[y * surface->pitch + i] = uint8_t(y * 40 + i);
    return surface;
}

// The rows of makeCountingSurface without padding.
inline std::vector<uint8_t> countingBytes(int rowBytes, int height)
{
    std::vector<uint8_t> bytes;
    for (int y = 0; y < height; ++y)
        for (int i = 0; i < rowBytes; ++i)
            bytes.push_back(uint8_t(y * 40 + i));
    return bytes;
}

// Writes the image as a PNG file (folders made as needed) and frees it.
inline void writePng(SDL_Surface* surface, const boost::filesystem::path& path)
{
    boost::filesystem::create_directories(path.parent_path());
    EXPECT_EQ(IMG_SavePNG(surface, path.string().c_str()), 0) << IMG_GetError();
    SDL_FreeSurface(surface);
}

inline void writeRgbaPng(int width, int height, const boost::filesystem::path& path)
{
    writePng(makeCountingSurface(width, height, SDL_PIXELFORMAT_RGBA32), path);
}

// Binds the texture and turns its anisotropy off, so that pixels read back
// hold its texels as they are: Mesa's software renderer blends texels far
// apart under anisotropic filtering even where a texel maps to a pixel. For a
// linearly filtered texture; the filter Nearest turns it off itself.
inline void sampleWithoutAnisotropy(const Texture& texture)
{
    texture.bind();
    glTexParameterf(GL_TEXTURE_2D, GL_TEXTURE_MAX_ANISOTROPY_EXT, 1.0f);
}

// Level 0 of the texture, rows first to last without padding.
inline std::vector<uint8_t> readTexels(const Texture& texture, GLenum format, int channels)
{
    texture.bind();
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    std::vector<uint8_t> texels(size_t(texture.getWidth()) * size_t(texture.getHeight()) * size_t(channels));
    glGetTexImage(GL_TEXTURE_2D, 0, format, GL_UNSIGNED_BYTE, texels.data());
    return texels;
}

// Level 0 of an RGBA texture as bytes, rows first to last.
inline std::vector<uint8_t> texelsOf(const Texture& texture)
{
    return readTexels(texture, GL_RGBA, 4);
}

// Every texel of the cube texture's face (0 to 5), rows first, as RGBA bytes.
inline std::vector<uint8_t> readCubeFace(const CubeTexture& cube, int face)
{
    cube.bind();
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    std::vector<uint8_t> texels(size_t(cube.getSize()) * size_t(cube.getSize()) * 4);
    glGetTexImage(GL_TEXTURE_CUBE_MAP_POSITIVE_X + GLenum(face), 0, GL_RGBA, GL_UNSIGNED_BYTE, texels.data());
    return texels;
}

inline GLint getTextureLevelParameter(const Texture& texture, GLenum name)
{
    texture.bind();
    GLint value = 0;
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, name, &value);
    return value;
}

inline GLint getTextureParameter(const Texture& texture, GLenum name)
{
    texture.bind();
    GLint value = 0;
    glGetTexParameteriv(GL_TEXTURE_2D, name, &value);
    return value;
}

inline float getTextureParameterFloat(const Texture& texture, GLenum name)
{
    texture.bind();
    float value = 0.0f;
    glGetTexParameterfv(GL_TEXTURE_2D, name, &value);
    return value;
}

// While it lives the log file is one of its own with the io and gl channels
// enabled; afterwards the log is closed with every channel off.
class TextureTraceLog
{
public:
    TextureTraceLog()
    {
        Logger::getInstance().openLogFile(folder / "trace.log", {int32_t(TraceType::IO), int32_t(TraceType::GL)});
    }
    ~TextureTraceLog()
    {
        Logger& logger = Logger::getInstance();
        logger.openLogFile(folder / "quiet.log", {});
        logger.closeLogFile();
    }
    TextureTraceLog(const TextureTraceLog&) = delete;
    TextureTraceLog& operator=(const TextureTraceLog&) = delete;

    std::string text() const
    {
        Logger::getInstance().flush();
        return readWholeFile(folder / "trace.log");
    }

private:
    TemporaryFolder folder;
};

// How often the text occurs in the log.
inline size_t countOf(const std::string& log, const std::string& text)
{
    size_t count = 0;
    for (size_t at = log.find(text); at != std::string::npos; at = log.find(text, at + text.size()))
        ++count;
    return count;
}
