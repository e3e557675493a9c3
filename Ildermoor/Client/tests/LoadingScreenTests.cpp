#include "ClientTesting.h"
#include "Ildermoor/Client/Client.h"
#include "Ildermoor/States/LoadingScreen.h"
#include "Ildermoor/Rendering/GL/OpenGL.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <vector>

namespace
{

// The back buffer's rows as GL gives them: the lowest row first, RGBA.
std::vector<uint8_t> readLoadingScreenBackBuffer(int width, int height)
{
    std::vector<uint8_t> pixels(size_t(width) * size_t(height) * 4);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    return pixels;
}

// Counts the bright pixels of the rectangle, rows counted from the top.
int brightLoadingScreenPixels(const std::vector<uint8_t>& pixels, int width, int height, int left, int top, int right,
                              int bottom)
{
    int count = 0;
    for (int row = top; row < bottom; ++row)
    {
        for (int column = left; column < right; ++column)
        {
            const uint8_t* pixel = &pixels[(size_t(height - 1 - row) * size_t(width) + size_t(column)) * 4];
            if (pixel[0] > 200 && pixel[1] > 200 && pixel[2] > 200)
                ++count;
        }
    }
    return count;
}

} // namespace

TEST(LoadingScreen, DrawsTheLoadingTextAtTheBottomLeftOnBlack)
{
    Client& client = testClient();
    client.drawLoadingText("Loading ...");
    const int width = 640;
    const int height = 480;
    const std::vector<uint8_t> pixels = readLoadingScreenBackBuffer(width, height);

    // The text's box starts 100 pixels above the bottom edge, 50 from the left.
    EXPECT_GT(brightLoadingScreenPixels(pixels, width, height, 50, height - 100, width, height - 40), 500);
    EXPECT_EQ(brightLoadingScreenPixels(pixels, width, height, 0, 0, width, height - 110), 0);
    EXPECT_EQ(brightLoadingScreenPixels(pixels, width, height, 0, 0, 45, height), 0);
    // And the rest is opaque black.
    const uint8_t* corner = &pixels[(size_t(height - 1) * size_t(width)) * 4];
    EXPECT_EQ(corner[0] + corner[1] + corner[2], 0);
}
