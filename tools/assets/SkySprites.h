// Sprites and sky textures: the soft round particle, three star billboards
// (star0 to star2), ten nebula blobs (bg0 to bg9), ten fog puffs (fog0 to
// fog9), the planets' cloud cover (clouds.jpg, tiling sideways round the
// planet), the beam strip (beam.png: bright along its middle row) and the
// loud checkerboard that stands in for a missing texture (notfound.png).
// Sprites fade to transparent black at their rims, so additive and alpha
// blending both leave no edge.
#pragma once

#include "TextureFamily.h"

class SkySprites final : public TextureFamily
{
public:
    std::optional<Image> draw(const std::string& fileName, const ImageFormat& format) const override;
};
