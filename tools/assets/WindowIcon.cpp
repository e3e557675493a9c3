/*
 * Draws an icon by supersampling two shapes and encodes an image as an ICO file. Drawing measures
 * how much of each pixel the badge and the ship cover and blends them in that order. Encoding is
 * separate and takes an image of up to 256 x 256: it computes the sizes first, since the directory
 * entry states them ahead of the pixels, then appends header, colours and mask to one string and
 * writes it.
 */
#include "WindowIcon.h"

#include "Image.h"
#include "ImageFormat.h"
#include "LittleEndian.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <stdexcept>
#include <string>

namespace
{

// Clamps first, so out-of-range colours saturate rather than wrap; 0.5 becomes 127.5 and rounds to
// 128.
uint8_t iconChannelByte(float value)
{
    return uint8_t(std::lround(std::clamp(value, 0.0f, 1.0f) * 255.0f));
}

// Inside the arrow-shaped hull pointing up, in -1 to 1 coordinates.
bool insideShip(float u, float v)
{
    // The width grows from 0 at the tip, v = -0.7, to 0.5625 at the tail, v = 0.55. Image rows run
    // downwards, so the small v is the top. The notch is cut from the tail's middle.
    const float halfWidth = (v + 0.7f) * 0.45f;
    const bool body = v > -0.7f && v < 0.55f && std::fabs(u) < halfWidth;
    const bool notch = v > 0.3f && std::fabs(u) < 0.12f;
    return body && !notch;
}

} // namespace

Image WindowIcon::draw(const ImageFormat& format)
{
    Image image(format.width, format.height);
    const int samples = 4; // per axis, for smooth edges
    for (int y = 0; y < format.height; ++y)
        for (int x = 0; x < format.width; ++x)
        {
            float badge = 0.0f;
            float ship = 0.0f;
            for (int sy = 0; sy < samples; ++sy)
                for (int sx = 0; sx < samples; ++sx)
                {
                    // Samples sit at the centres of a 4 x 4 grid inside the pixel: offsets 0.125,
                    // 0.375, 0.625 and 0.875.
                    const float u = ((float(x) + (float(sx) + 0.5f) / samples) / float(format.width)) * 2.0f - 1.0f;
                    const float v = ((float(y) + (float(sy) + 0.5f) / samples) / float(format.height)) * 2.0f - 1.0f;
                    badge += std::hypot(u, v) < 0.95f ? 1.0f : 0.0f;
                    ship += insideShip(u, v) ? 1.0f : 0.0f;
                }
            badge /= float(samples * samples);
            ship /= float(samples * samples);
            image.blend(x, y, {0.10f, 0.22f, 0.45f, 1.0f}, badge);
            // Blended after the badge so that the ship lies on top of it.
            image.blend(x, y, {0.95f, 0.85f, 0.40f, 1.0f}, ship);
        }
    return image;
}

void WindowIcon::writeIco(const Image& image, const std::filesystem::path& file)
{
    const uint32_t width = uint32_t(image.width());
    const uint32_t height = uint32_t(image.height());
    if (width > 256 || height > 256)
        throw std::runtime_error("An icon file holds at most 256 x 256 pixels");
    // Mask rows round up to whole 32-bit words: 48 pixels need 6 bytes and take (79 / 32) * 4 = 8.
    const uint32_t maskRowBytes = ((width + 31) / 32) * 4;
    const uint32_t imageBytes = 40 + width * height * 4 + maskRowBytes * height;

    std::string bytes;
    put16(bytes, 0);
    put16(bytes, 1); // an icon, not a cursor
    put16(bytes, 1);
    bytes += char(width & 0xFF); // 0 stands for 256
    bytes += char(height & 0xFF);
    bytes += char(0); // no palette
    bytes += char(0);
    put16(bytes, 1);
    put16(bytes, 32);
    put32(bytes, imageBytes);
    put32(bytes, 22);

    put32(bytes, 40);
    put32(bytes, width);
    put32(bytes, height * 2); // colour rows and mask rows
    put16(bytes, 1);
    put16(bytes, 32);
    for (int field = 0; field < 6; ++field) // no compression, sizes and colour counts left to readers
        put32(bytes, 0);

    for (int y = int(height) - 1; y >= 0; --y)
        for (int x = 0; x < int(width); ++x)
        {
            const glm::vec4& pixel = image.at(x, y);
            bytes += char(iconChannelByte(pixel.b));
            bytes += char(iconChannelByte(pixel.g));
            bytes += char(iconChannelByte(pixel.r));
            bytes += char(iconChannelByte(pixel.a));
        }
    for (int y = int(height) - 1; y >= 0; --y)
    {
        std::string row(maskRowBytes, '\0');
        // The leftmost pixel is the highest bit: pixel 10 sets 0x20 in byte 1. Only pixels whose
        // alpha byte is 0 are masked out, so soft edges keep their alpha.
        for (int x = 0; x < int(width); ++x)
            if (iconChannelByte(image.at(x, y).a) == 0)
                row[size_t(x / 8)] = char(row[size_t(x / 8)] | (0x80 >> (x % 8)));
        bytes += row;
    }

    std::ofstream stream(file, std::ios::binary);
    stream.write(bytes.data(), std::streamsize(bytes.size()));
    if (!stream)
        throw std::runtime_error("Cannot write " + file.string());
}
