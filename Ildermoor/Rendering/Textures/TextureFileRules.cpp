/*
 * Turns a path into either an empty string, meaning the decoder may go ahead, or the reason to
 * refuse. The two path checks differ only in which file check they run first; its result then goes
 * through one shared decision, which opens the file for its header only when the check found it
 * readable.
 */
#include "TextureFileRules.h"

#include "ImageHeaderSize.h"
#include "Persistence/CheckedFile.h"

#include <fstream>
#include <optional>

namespace
{

std::string imageHeaderRefusal(const boost::filesystem::path& path)
{
    std::ifstream file(path.string(), std::ios::binary);
    if (!file)
        return "cannot be opened";
    const std::optional<ImageHeaderSize> size = readImageHeaderSize(file, path.extension().string());
    if (!size)
        return "no PNG, JPEG, BMP or TGA header";
    const std::string claim = std::to_string(size->width) + " x " + std::to_string(size->height) + " pixels";
    if (size->width > maximumTextureSide || size->height > maximumTextureSide)
        return claim + " claimed, more than " + std::to_string(maximumTextureSide) + " on a side";
    // The side test comes first, so two sides at the limit multiply to no more than 2^28. The
    // limit itself passes: 16384 x 4096 is exactly 67108864 pixels, while 16384 x 4097 is refused.
    if (size->width * size->height > maximumTexturePixels)
        return claim + " claimed, more than " + std::to_string(maximumTexturePixels >> 20) + " M pixels";
    return "";
}

std::string refusalOfChecked(const boost::filesystem::path& path, FileCheck check)
{
    if (check == FileCheck::Missing)
        return "";
    if (check != FileCheck::Readable)
        return describeFileCheck(check, anyFileSize, dataFolderName);
    return imageHeaderRefusal(path);
}

} // namespace

std::string textureFileRefusal(const boost::filesystem::path& path)
{
    return refusalOfChecked(path, checkFile(path, anyFileSize));
}

std::string scriptTextureRefusal(const std::string& path)
{
    return refusalOfChecked(path, checkDataFile(path, anyFileSize));
}

std::string textureRefusalLine(const std::string& path, const std::string& reason)
{
    return "texture '" + path + "' refused: " + reason;
}
