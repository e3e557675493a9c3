/*
 * Converts between the float pixels of Image and the byte surfaces of SDL. Saving builds a surface
 * of 3 or 4 bytes per pixel and picks the encoder by file ending; loading brings whatever was
 * decoded to RGBA bytes first. Surfaces are owned by SurfacePointer, so they are freed on the
 * throwing paths too.
 */
#include "ImageFile.h"

#include "Image.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <stdexcept>
#include <string>

namespace
{

using SurfacePointer = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

Uint8 toByte(float value)
{
    return Uint8(std::lround(std::clamp(value, 0.0f, 1.0f) * 255.0f));
}

SurfacePointer surfaceOf(const Image& image, int channels)
{
    // Both formats name the order of bytes in memory, so the channel loop below can write red,
    // green, blue and alpha in turn on either endianness.
    const Uint32 format = channels == 4 ? SDL_PIXELFORMAT_RGBA32 : SDL_PIXELFORMAT_RGB24;
    SurfacePointer surface(SDL_CreateRGBSurfaceWithFormat(0, image.width(), image.height(), channels * 8, format),
                           SDL_FreeSurface);
    if (!surface)
        throw std::runtime_error(std::string("Cannot make an image surface: ") + SDL_GetError());
    for (int y = 0; y < image.height(); ++y)
    {
        // Rows may be padded, so a row starts at a multiple of the pitch, not of width times
        // channels.
        Uint8* row = static_cast<Uint8*>(surface->pixels) + y * surface->pitch;
        for (int x = 0; x < image.width(); ++x)
        {
            const glm::vec4& pixel = image.at(x, y);
            Uint8* target = row + x * channels;
            for (int channel = 0; channel < channels; ++channel)
                target[channel] = toByte(pixel[channel]);
        }
    }
    return surface;
}

void check(bool written, const std::filesystem::path& file)
{
    if (!written)
        throw std::runtime_error("Cannot write " + file.string() + ": " + SDL_GetError());
}

} // namespace

void saveImage(const Image& image, int channels, const std::filesystem::path& file)
{
    // Must precede surfaceOf, which treats every count other than 4 as RGB.
    if (channels != 3 && channels != 4)
        throw std::runtime_error("Cannot write " + file.string() + " with " + std::to_string(channels) + " channels");
    const SurfacePointer surface = surfaceOf(image, channels);
    // The comparison is case-sensitive, and a .jpg with 4 channels falls through to the final
    // error.
    const std::string ending = file.extension().string();
    if (ending == ".bmp")
        check(SDL_SaveBMP(surface.get(), file.c_str()) == 0, file);
    else if (ending == ".png")
        check(IMG_SavePNG(surface.get(), file.c_str()) == 0, file);
    else if (ending == ".jpg" && channels == 3)
        check(IMG_SaveJPG(surface.get(), file.c_str(), 90) == 0, file);
    else
        throw std::runtime_error("Cannot write " + file.string() + ": no encoding for this ending and channels");
}

Image loadImage(const std::filesystem::path& file)
{
    SurfacePointer loaded(IMG_Load(file.c_str()), SDL_FreeSurface);
    if (!loaded)
        throw std::runtime_error("Cannot read " + file.string() + ": " + SDL_GetError());
    // After this step each pixel has exactly four bytes, whatever the file held, which the
    // indexing below relies on.
    SurfacePointer rgba(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGBA32, 0), SDL_FreeSurface);
    if (!rgba)
        throw std::runtime_error("Cannot convert " + file.string() + ": " + SDL_GetError());
    Image image(rgba->w, rgba->h);
    for (int y = 0; y < rgba->h; ++y)
    {
        const Uint8* row = static_cast<const Uint8*>(rgba->pixels) + y * rgba->pitch;
        for (int x = 0; x < rgba->w; ++x)
            image.at(x, y) = glm::vec4(row[x * 4], row[x * 4 + 1], row[x * 4 + 2], row[x * 4 + 3]) / 255.0f;
    }
    return image;
}
