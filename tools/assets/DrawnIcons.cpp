/*
 * Builds its icons from white rectangles on a transparent picture. fillRect does the drawing for
 * selectFrame, rows and tiles, which place their shapes as shares of the width, so an icon keeps
 * its proportions at any size.
 */
#include "DrawnIcons.h"

#include "Image.h"
#include "ImageFormat.h"

#include <algorithm>
#include <cmath>

namespace
{

// Edges are smoothed over one pixel: each pixel is covered by the share of
// it that lies inside the rectangle.
void fillRect(Image& image, float left, float top, float right, float bottom)
{
    for (int y = int(std::floor(top)); y < int(std::ceil(bottom)); ++y)
        for (int x = int(std::floor(left)); x < int(std::ceil(right)); ++x)
        {
            // The overlap of the pixel with the rectangle along one axis: a left edge at 2.25
            // covers pixel 2 by 0.75. Multiplied with the overlap along the other axis it gives
            // the covered area.
            const float coverX = std::clamp(std::min(float(x + 1), right) - std::max(float(x), left), 0.0f, 1.0f);
            const float coverY = std::clamp(std::min(float(y + 1), bottom) - std::max(float(y), top), 0.0f, 1.0f);
            image.blend(x, y, {1.0f, 1.0f, 1.0f, 1.0f}, coverX * coverY);
        }
}

Image selectFrame(const ImageFormat& format)
{
    Image image(format.width, format.height, {1.0f, 1.0f, 1.0f, 0.0f});
    const float size = float(format.width);
    const float margin = size * 0.12f;
    const float thickness = size * 0.06f;
    const float dash = size * 0.1f;
    // Length of a side between the margins: 76 for a width of 100.
    const float inner = size - 2.0f * margin;
    // Dashes start at each corner, so the corners always show.
    for (float along = 0.0f; along < inner; along += dash * 1.6f)
    {
        // At width 100 dashes of 10 start every 16, five to a side, the last from 64 to 74. The
        // limit keeps a dash inside the frame if the proportions are changed.
        const float end = std::min(along + dash, inner);
        fillRect(image, margin + along, margin, margin + end, margin + thickness);
        fillRect(image, margin + along, size - margin - thickness, margin + end, size - margin);
        fillRect(image, margin, margin + along, margin + thickness, margin + end);
        fillRect(image, size - margin - thickness, margin + along, size - margin, margin + end);
    }
    return image;
}

Image rows(const ImageFormat& format)
{
    Image image(format.width, format.height, {1.0f, 1.0f, 1.0f, 0.0f});
    const float size = float(format.width);
    for (int row = 0; row < 4; ++row)
    {
        // At width 100 the rows start at 16, 35, 54 and 73. The bar beside each box is 8 high
        // against the box's 12 and starts 2 lower, which centres it.
        const float top = size * (0.16f + 0.19f * float(row));
        fillRect(image, size * 0.12f, top, size * 0.24f, top + size * 0.12f);
        fillRect(image, size * 0.32f, top + size * 0.02f, size * 0.88f, top + size * 0.10f);
    }
    return image;
}

Image tiles(const ImageFormat& format, int count)
{
    Image image(format.width, format.height, {1.0f, 1.0f, 1.0f, 0.0f});
    const float size = float(format.width);
    const float area = size * 0.76f;
    const float gap = size * 0.06f;
    // What the gaps leave is shared out evenly: at width 100, 3 tiles with 2 gaps of 6 are each
    // 21.33 wide and together fill the 76 exactly.
    const float tile = (area - gap * float(count - 1)) / float(count);
    for (int row = 0; row < count; ++row)
        for (int column = 0; column < count; ++column)
        {
            const float left = size * 0.12f + float(column) * (tile + gap);
            const float top = size * 0.12f + float(row) * (tile + gap);
            fillRect(image, left, top, left + tile, top + tile);
        }
    return image;
}

} // namespace

// Names must match exactly.
std::optional<Image> DrawnIcons::draw(const std::string& name, const ImageFormat& format)
{
    if (name == "select-frame")
        return selectFrame(format);
    if (name == "linesa")
        return rows(format);
    if (name == "linesb")
        return tiles(format, 2);
    if (name == "linesc")
        return tiles(format, 3);
    if (name == "linesd")
        return tiles(format, 4);
    return std::nullopt;
}
