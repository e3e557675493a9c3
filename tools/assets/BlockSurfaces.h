// The textures of special blocks: stone (rock, rock_n), the framework's
// lattice (framework, alpha 1 on the struts), the dock's overlay and its
// normals (dock, dock_n), and the glowing highlight patterns of the system
// blocks (shieldgenerator, generator, battery, integritygenerator,
// computercore), white on transparent so the shader can colour them.
#pragma once

#include "TextureFamily.h"

class BlockSurfaces final : public TextureFamily
{
public:
    std::optional<Image> draw(const std::string& fileName, const ImageFormat& format) const override;
};
