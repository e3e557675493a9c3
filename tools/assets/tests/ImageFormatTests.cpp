/*
 * Checks that a format text yields width, height and channel count, and that malformed texts
 * throw.
 */
#include "ImageFormat.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

TEST(ImageFormat, ParsesSizeAndChannels)
{
    const ImageFormat rgba = ImageFormat::parse("128x32-rgba");
    EXPECT_EQ(rgba.width, 128);
    EXPECT_EQ(rgba.height, 32);
    EXPECT_EQ(rgba.channels, 4);
    EXPECT_EQ(ImageFormat::parse("512x256-rgb").channels, 3);
    // Covers a missing or unknown channel part, a zero, absent or negative width, and a format
    // that is no image.
    for (const std::string bad : {"128x128", "128x128-rgbx", "0x4-rgb", "x4-rgb", "truetype", "-128x128-rgb"})
    {
        SCOPED_TRACE(bad);
        EXPECT_THROW(ImageFormat::parse(bad), std::invalid_argument);
    }
}
