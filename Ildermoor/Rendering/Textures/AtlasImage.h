// The glyph atlas of a Font in memory: RGBA bytes, rows of `width` pixels one
// after the other, the first row being the atlas's top row (a pixel at height
// y above the bottom edge lies in row height - y). Untouched pixels are 0; a
// pixel that a glyph's bitmap covers has R = G = B = 255 and the coverage in
// A. A plain value; any thread.
#pragma once

#include <cstddef>
#include <vector>

struct AtlasImage
{
    std::vector<unsigned char> pixels;
    int channels = 4;
    int width = 0;
    int height = 0;

    AtlasImage() = default;
    // All pixels zero.
    AtlasImage(int width, int height) : pixels(size_t(width) * size_t(height) * 4), width(width), height(height) {}

    // First byte (R) of the pixel at the column and the row counted from the top.
    size_t offsetOf(int column, int row) const
    {
        return (size_t(row) * size_t(width) + size_t(column)) * size_t(channels);
    }
};
