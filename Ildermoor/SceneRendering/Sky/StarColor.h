// The colours of the sky's stars: eleven warm to bluish whites, one of which
// each star point and the sky's light take.
//
// Threads: any; the generator is the caller's.
#pragma once

#include "Utilities/Color.h"

#include <array>
#include <glm/vec3.hpp>

class Random;

// Red, green, blue in 0..1, in the order in which pickStarColor indexes them.
inline const std::array<glm::vec3, 11> starPalette = {{
    {1.0f, 0.8f, 0.6f},
    {1.0f, 0.8f, 0.6f},
    {1.0f, 0.8f, 0.7f},
    {1.0f, 0.8f, 0.7f},
    {1.0f, 0.9f, 0.8f},
    {1.0f, 0.9f, 0.8f},
    {1.0f, 1.0f, 0.9f},
    {1.0f, 1.0f, 0.8f},
    {0.8f, 0.8f, 1.0f},
    {0.9f, 0.9f, 1.0f},
    {1.0f, 1.0f, 1.0f},
}};

// The palette entry at getInt(0, 10), opaque. 1 raw value.
Color pickStarColor(Random& random);
