/*
 * Fits many pictures onto one sheet. compose works out the grid, refuses a sheet that is too small
 * before any picture is loaded, paints the background and then has paste shrink and blend each
 * picture into its cell.
 */
#include "ContactSheet.h"

#include "Image.h"
#include "ImageFile.h"
#include "ImageFormat.h"

#include <algorithm>
#include <stdexcept>

namespace
{

constexpr int cell = 64;

void paste(Image& sheet, const Image& picture, int left, int top)
{
    // A whole-number factor for both sides keeps the proportions: 256 x 128 is divided by 4 to 64
    // x 32 and centred with 16 pixels above and below. The 1 keeps small pictures at their own
    // size.
    const int scale = std::max({1, picture.width() / cell, picture.height() / cell});
    const Image small = picture.reduced(picture.width() / scale, picture.height() / scale);
    const int offsetX = left + (cell - small.width()) / 2;
    const int offsetY = top + (cell - small.height()) / 2;
    for (int y = 0; y < small.height(); ++y)
        for (int x = 0; x < small.width(); ++x)
            sheet.blend(offsetX + x, offsetY + y, small.at(x, y));
}

} // namespace

Image ContactSheet::compose(const std::vector<std::filesystem::path>& pictures, const ImageFormat& format)
{
    const int columns = format.width / cell;
    // Rounds up, so 17 pictures in 16 columns take 2 rows.
    const int rows = (int(pictures.size()) + columns - 1) / columns;
    if (columns == 0 || rows * cell > format.height)
        throw std::runtime_error("The contact sheet of " + std::to_string(pictures.size()) + " pictures needs " +
                                 std::to_string(rows * cell) + " rows of pixels");
    Image sheet(format.width, format.height, {0.1f, 0.1f, 0.1f, 1.0f});
    for (int y = 0; y < format.height; ++y)
        for (int x = 0; x < format.width; ++x)
            if ((x / 8 + y / 8) % 2 == 0)
                sheet.at(x, y) = {0.16f, 0.16f, 0.16f, 1.0f};
    for (size_t i = 0; i < pictures.size(); ++i)
        paste(sheet, loadImage(pictures[i]), int(i) % columns * cell, int(i) / columns * cell);
    return sheet;
}
