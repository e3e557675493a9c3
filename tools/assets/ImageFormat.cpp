/*
 * Turns a text such as "512x256-rgba" into width 512, height 256 and 4 channels, or throws.
 */
#include "ImageFormat.h"

#include <regex>
#include <stdexcept>

ImageFormat ImageFormat::parse(const std::string& text)
{
    // At most five digits per number keep std::stoi from overflowing.
    static const std::regex pattern("([0-9]{1,5})x([0-9]{1,5})-(rgba?)");
    std::smatch match;
    if (!std::regex_match(text, match, pattern))
        throw std::invalid_argument("not an image format: " + text);
    ImageFormat format;
    format.width = std::stoi(match[1]);
    format.height = std::stoi(match[2]);
    format.channels = match[3] == "rgba" ? 4 : 3;
    // The pattern lets zeros through, so they are refused here.
    if (format.width == 0 || format.height == 0)
        throw std::invalid_argument("not an image format: " + text);
    return format;
}
