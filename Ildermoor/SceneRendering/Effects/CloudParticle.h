// One puff of a dust or explosion cloud: 15 floats, whose first four fields
// (position, size, colour, texture coordinate) lie as those of a
// ParticleVertex. Units: world units, seconds; colour red, green, blue,
// alpha as floats 0 to 1. The texture coordinate is zero and unused.
//
// Plain value; any thread.
#pragma once

#include "Ildermoor/Rendering/Geometry/ParticleVertex.h"

#include <cstddef>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

struct CloudParticle
{
    glm::vec3 position{0.0f};
    // The edge length of its quad.
    float size = 0.0f;
    glm::vec4 color{0.0f, 0.0f, 0.0f, 1.0f};
    glm::vec2 texcoord{0.0f};
    // World units per second.
    glm::vec3 velocity{0.0f};
    float lifetime = 0.0f;
    // Seconds since creation.
    float age = 0.0f;
};

static_assert(sizeof(CloudParticle) == 15 * sizeof(float));
static_assert(offsetof(CloudParticle, position) == offsetof(ParticleVertex, position));
static_assert(offsetof(CloudParticle, size) == offsetof(ParticleVertex, size));
static_assert(offsetof(CloudParticle, color) == offsetof(ParticleVertex, color));
static_assert(offsetof(CloudParticle, texcoord) == offsetof(ParticleVertex, texcoord));
