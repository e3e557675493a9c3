/*
 * Stores pixels row by row in one vector and does the arithmetic of drawing on them. Every pixel
 * access goes through at, which wraps the coordinates, so blend also works across the edges.
 */
#include "Image.h"

#include "Wrap.h"

#include <glm/vec3.hpp>

#include <stdexcept>

Image::Image(int width, int height, const glm::vec4& fill)
    : columns(width), rows(height), pixels(size_t(width) * size_t(height), fill)
{
    if (width <= 0 || height <= 0)
        throw std::invalid_argument("an image needs a positive size");
}

glm::vec4& Image::at(int x, int y)
{
    return pixels[size_t(wrapIndex(y, rows)) * size_t(columns) + size_t(wrapIndex(x, columns))];
}

const glm::vec4& Image::at(int x, int y) const
{
    return pixels[size_t(wrapIndex(y, rows)) * size_t(columns) + size_t(wrapIndex(x, columns))];
}

void Image::blend(int x, int y, const glm::vec4& colour, float coverage)
{
    glm::vec4& pixel = at(x, y);
    const float alpha = colour.a * coverage;
    // Half-covering opaque paint over a pixel of alpha 0.5 gives 0.5 + 0.5 * 0.5 = 0.75. Colours
    // are stored without their alpha multiplied in, hence the division by this sum below.
    const float outAlpha = alpha + pixel.a * (1.0f - alpha);
    // Nothing visible on either side: leaving here avoids dividing by zero.
    if (outAlpha <= 0.0f)
        return;
    const glm::vec3 rgb = (glm::vec3(colour) * alpha + glm::vec3(pixel) * pixel.a * (1.0f - alpha)) / outAlpha;
    pixel = glm::vec4(rgb, outAlpha);
}

Image Image::reduced(int width, int height) const
{
    if (width <= 0 || height <= 0 || columns % width != 0 || rows % height != 0)
        throw std::invalid_argument("a reduced image must divide the original size");
    // Going from 1024 to 256 columns gives a step of 4.
    const int stepX = columns / width;
    const int stepY = rows / height;
    Image smaller(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
        {
            glm::vec4 sum(0.0f);
            for (int v = 0; v < stepY; ++v)
                for (int u = 0; u < stepX; ++u)
                    sum += at(x * stepX + u, y * stepY + v);
            smaller.at(x, y) = sum / float(stepX * stepY);
        }
    return smaller;
}
