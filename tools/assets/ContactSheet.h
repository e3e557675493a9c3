// One image of many, for review: each picture shrunk into a 64 x 64 cell, in
// the order given, row by row, on a dark checkerboard that shows
// transparency (white icons stay visible). Throws std::runtime_error when the
// pictures do not fit the sheet's size.
#pragma once

#include <filesystem>
#include <vector>

class Image;
struct ImageFormat;

class ContactSheet
{
public:
    static Image compose(const std::vector<std::filesystem::path>& pictures, const ImageFormat& format);
};
