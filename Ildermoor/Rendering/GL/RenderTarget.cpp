/*
 * Fills the five values from plain numbers or from a texture; the texture constructors leave x and
 * y out, so the header's defaults of 0 put the origin at the corner.
 */
#include "RenderTarget.h"

#include "Ildermoor/Rendering/Textures/CubeTexture.h"
#include "Ildermoor/Rendering/Textures/Texture.h"

RenderTarget::RenderTarget(int32_t frameBuffer, int32_t x, int32_t y, int32_t width, int32_t height)
    : frameBuffer(frameBuffer), x(x), y(y), width(width), height(height)
{
}

RenderTarget::RenderTarget(Texture& texture)
    : frameBuffer(int32_t(texture.getFrameBuffer())), width(texture.getWidth()), height(texture.getHeight())
{
}

RenderTarget::RenderTarget(CubeTexture& texture, int face)
    : frameBuffer(int32_t(texture.getFrameBuffer(face))), width(texture.getSize()), height(texture.getSize())
{
}
