// The vertex of the structural-integrity effect's animated meshes: a position
// and a texture coordinate projected from it onto the plane across the
// vertex's face direction.
//
// The layout is that of one vertex in a GPU vertex buffer: 20 bytes, the fields
// in the order below without padding, so the size is the buffer's stride. A
// vertex made without values is 0 throughout. Unlike the other formats it has
// no attribute set-up of its own: IndexedSubSet<EffectVertex> describes it to
// the vertex array when it uploads.
//
// Threads: a plain value; any thread.
#pragma once

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

struct EffectVertex
{
    glm::vec3 position = glm::vec3(0.0f); // LOCATION_POSITION
    glm::vec2 texcoord = glm::vec2(0.0f); // LOCATION_TEXCOORD
};
