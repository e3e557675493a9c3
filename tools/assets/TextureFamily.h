// A family of textures drawn by one recipe, such as the hull plates of all
// material tiers. The generator offers each texture file name of the manifest
// to every family in turn; the one that knows the name draws it.
#pragma once

#include <optional>
#include <string>

class Image;
struct ImageFormat;

class TextureFamily
{
public:
    virtual ~TextureFamily() = default;

    // The texture of that file name (as "plates0_n.bmp") in the format's
    // size, or nothing when the name is not of this family. Drawing depends
    // on nothing but the name and the format, so every run gives the same image.
    virtual std::optional<Image> draw(const std::string& fileName, const ImageFormat& format) const = 0;
};
