// One glow sprite of the GlowGroup: a world position, a size in world units
// and a colour (red, green, blue as floats 0 to 1), drawn in exactly one
// frame; drawn tells that the frame's update has written it.
//
// Plain value; any thread.
#pragma once

#include "Utilities/Color.h"

#include <glm/vec3.hpp>

struct Glow
{
    Glow() = default;
    // Not drawn yet; the colour's alpha is not kept.
    Glow(const glm::vec3& position, float size, const Color& color)
        : position(position), size(size), color(color.toVec3())
    {
    }

    glm::vec3 position{0.0f};
    bool drawn = false;
    float size = 0.0f;
    glm::vec3 color{0.0f};
};
