// The hull plate textures of the material tiers 0 to 6 ("plates<t>" with the
// endings "", _n, _armor, _cargo, _cargo_n, _windows, _manywindows, and the
// extras plates2_glow, plates6_glow, plates4_overlay, plates6_overlay) and the
// turret plating "plates". All textures of a tier share one panel layout, so
// windows, glow lines and normals line up with the plating; each tier has a
// layout, a tint and details of its own, seeded by its name.
#pragma once

#include "TextureFamily.h"

class HullPlates final : public TextureFamily
{
public:
    std::optional<Image> draw(const std::string& fileName, const ImageFormat& format) const override;
};
