// Where drawing goes: a frame buffer and the rectangle of it that is drawn
// into, in pixels with the origin at the lower left. Frame buffer 0 is the
// window's own. A plain value of five 32-bit integers; any thread.
#pragma once

#include <cstdint>

class CubeTexture;
class Texture;

class RenderTarget
{
public:
    int32_t frameBuffer = 0;
    int32_t x = 0;
    int32_t y = 0;
    int32_t width = 0;
    int32_t height = 0;

    RenderTarget() = default;
    RenderTarget(int32_t frameBuffer, int32_t x, int32_t y, int32_t width, int32_t height);
    // The whole texture: its frame buffer (made on first use), origin (0, 0)
    // and its size.
    explicit RenderTarget(Texture& texture);
    // One face of the cube texture: the face's frame buffer (all six made on
    // first use), origin (0, 0) and the edge length as width and height. A
    // face outside 0 to 5 throws std::out_of_range.
    RenderTarget(CubeTexture& texture, int face);

    // Equal when all five values are.
    bool operator==(const RenderTarget& other) const = default;
};
