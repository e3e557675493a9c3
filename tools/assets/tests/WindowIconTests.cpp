#include "WindowIcon.h"

#include "Image.h"
#include "ImageFormat.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <unistd.h>

namespace
{

std::string bytesOf(const std::filesystem::path& file)
{
    std::ifstream stream(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(stream), {}};
}

} // namespace

TEST(WindowIcon, WritesOne32BitImageWithItsMask)
{
    Image image(32, 32);                       // transparent everywhere...
    image.at(0, 0) = {1.0f, 0.5f, 0.0f, 1.0f}; // ...but the top left pixel, opaque orange
    const std::filesystem::path file =
        std::filesystem::temp_directory_path() / ("vantrel-icon-" + std::to_string(getpid()) + ".ico");
    WindowIcon::writeIco(image, file);
    const std::string bytes = bytesOf(file);
    std::filesystem::remove(file);

    ASSERT_EQ(bytes.size(), 6u + 16u + 40u + 32u * 32u * 4u + 32u * 4u);
    const std::string header("\0\0\1\0\1\0"           // reserved, icon, one image
                             "\x20\x20\0\0\1\0\x20\0" // 32 x 32, no palette, 1 plane, 32 bits
                             "\xA8\x10\0\0\x16\0\0\0" // 4264 bytes at offset 22
                             "\x28\0\0\0\x20\0\0\0\x40\0\0\0\1\0\x20\0",
                             38);
    EXPECT_EQ(bytes.substr(0, 38), header);
    // Rows run bottom first: the top row is the last of the colour rows, BGRA.
    const size_t topRow = 62 + 31 * 32 * 4;
    EXPECT_EQ(bytes.substr(topRow, 4), std::string("\x00\x80\xFF\xFF", 4));
    // The mask sets a bit for each transparent pixel, the first pixel in the high bit.
    const size_t maskTopRow = 62 + 32 * 32 * 4 + 31 * 4;
    EXPECT_EQ(bytes.substr(maskTopRow, 4), std::string("\x7F\xFF\xFF\xFF", 4));
    EXPECT_EQ(bytes.substr(62 + 32 * 32 * 4, 4), std::string("\xFF\xFF\xFF\xFF", 4));
}

TEST(WindowIcon, DrawsAnOpaqueBadgeWithTransparentCorners)
{
    const Image icon = WindowIcon::draw(ImageFormat::parse("32x32-rgba"));
    EXPECT_EQ(icon.at(0, 0).a, 0.0f);
    EXPECT_EQ(icon.at(31, 31).a, 0.0f);
    EXPECT_FLOAT_EQ(icon.at(16, 16).a, 1.0f);
}
