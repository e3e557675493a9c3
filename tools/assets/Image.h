// An image being drawn: width x height pixels of linear RGBA floats, 0 to 1
// per channel, first row first. Coordinates outside the image wrap around, so
// that drawing near an edge continues on the other side and tiles seamlessly.
#pragma once

#include <glm/vec4.hpp>

#include <vector>

class Image
{
public:
    Image(int width, int height, const glm::vec4& fill = {0, 0, 0, 0});

    int width() const { return columns; }
    int height() const { return rows; }

    glm::vec4& at(int x, int y);
    const glm::vec4& at(int x, int y) const;

    // Paints colour over the pixel with the given coverage (0 to 1), the
    // colour's own alpha included: the usual "over" blend.
    void blend(int x, int y, const glm::vec4& colour, float coverage = 1.0f);

    // The mean of each block of pixels, for a smaller copy; the new size must
    // divide the old one.
    Image reduced(int width, int height) const;

private:
    int columns;
    int rows;
    std::vector<glm::vec4> pixels;
};
