// The window icon: a ship's silhouette on a round badge, written as an ICO
// file with one 32-bit image: the 6-byte directory header (0, type 1, count
// 1), one 16-byte entry (width, height, 0 colours, 0, 1 plane, 32 bits, byte
// count, offset 22), a 40-byte bitmap header (height doubled for the mask),
// BGRA rows bottom first, then the 1-bit transparency mask, rows padded to
// 4 bytes. Throws std::runtime_error when the file cannot be written.
#pragma once

#include <filesystem>

class Image;
struct ImageFormat;

class WindowIcon
{
public:
    static Image draw(const ImageFormat& format);
    static void writeIco(const Image& image, const std::filesystem::path& file);
};
