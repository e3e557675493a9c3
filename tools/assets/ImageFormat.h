// The size and channel count of an image asset, parsed from its manifest
// format "WIDTHxHEIGHT-rgb" (3 bytes per pixel) or "WIDTHxHEIGHT-rgba" (4).
// Anything else throws std::invalid_argument naming the text.
#pragma once

#include <string>

struct ImageFormat
{
    static ImageFormat parse(const std::string& text);

    int width = 0;
    int height = 0;
    int channels = 0;
};
