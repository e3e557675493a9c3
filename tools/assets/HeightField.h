// A height per pixel (0 low, 1 high) that a texture's shading and its normal
// map are both made from; coordinates wrap around like those of Image.
#pragma once

#include <vector>

class HeightField
{
public:
    HeightField(int width, int height, float fill = 0.0f);

    int width() const { return columns; }
    int height() const { return rows; }

    float& at(int x, int y);
    float at(int x, int y) const;

private:
    int columns;
    int rows;
    std::vector<float> heights;
};
