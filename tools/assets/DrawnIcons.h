// Icons the collection has no match for, drawn here in its style (white on
// transparent): "select-frame", a dashed rectangle, and "linesa" to "linesd",
// the inventory's four layout buttons: a list of rows, then grids of 2 x 2,
// 3 x 3 and 4 x 4 tiles.
#pragma once

#include <optional>
#include <string>

class Image;
struct ImageFormat;

class DrawnIcons
{
public:
    // Nothing for a name this class does not draw.
    static std::optional<Image> draw(const std::string& name, const ImageFormat& format);
};
