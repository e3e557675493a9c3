/*
 * Stores the heights row by row in one vector and wraps each coordinate on access.
 */
#include "HeightField.h"

#include "Wrap.h"

#include <stdexcept>

HeightField::HeightField(int width, int height, float fill)
    : columns(width), rows(height), heights(size_t(width) * size_t(height), fill)
{
    if (width <= 0 || height <= 0)
        throw std::invalid_argument("a height field needs a positive size");
}

float& HeightField::at(int x, int y)
{
    // In a field 64 wide, x = -1 means column 63, so callers may read or write past an edge.
    return heights[size_t(wrapIndex(y, rows)) * size_t(columns) + size_t(wrapIndex(x, columns))];
}

float HeightField::at(int x, int y) const
{
    return heights[size_t(wrapIndex(y, rows)) * size_t(columns) + size_t(wrapIndex(x, columns))];
}
