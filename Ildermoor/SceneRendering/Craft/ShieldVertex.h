// The vertex of a shield's hull mesh: the shield shader lays its pattern out
// by texWorld, the position projected onto the plane of its face, and lights
// it with the tangent frame.
//
// The layout is that of one vertex in a GPU vertex buffer: 56 bytes, the fields
// in the order below without padding (offsets 0, 12, 24, 32, 44), so the size
// is the buffer's stride. A vertex made without values is all zero.
//
// Filled from a full vertex by fillGpuVertex: position, normal, tangent and
// bitangent copied, texWorld the face projection of the position by the face
// number in the index field ((z, y) on x faces, (x, z) on y faces, (x, y) on
// z faces, (0, 0) for another number). IndexedSubSet<ShieldVertex> is
// instantiated with this format's unit.
//
// Threads: the attribute operations make GL calls, so the thread of the GL
// context only; the structure itself is a plain value.
#pragma once

#include "Ildermoor/Rendering/Geometry/IndexedSubSet.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

struct FullVertex;

struct ShieldVertex
{
    glm::vec3 position = glm::vec3(0.0f);  // LOCATION_POSITION
    glm::vec3 normal = glm::vec3(0.0f);    // LOCATION_NORMAL
    glm::vec2 texWorld = glm::vec2(0.0f);  // LOCATION_TEXWORLD
    glm::vec3 tangent = glm::vec3(0.0f);   // LOCATION_TANGENT
    glm::vec3 bitangent = glm::vec3(0.0f); // LOCATION_BITANGENT

    // Enables the attribute arrays of the fields' locations in field order
    // (0, 1, 13, 7, 8), then describes each field as floats, not normalised,
    // with stride 56 against the bound GL_ARRAY_BUFFER. Binds nothing itself.
    static void setVertexAttributes();
    // Disables the same attribute arrays; the descriptions stay.
    static void unsetVertexAttributes();
};

void fillGpuVertex(ShieldVertex& target, const FullVertex& source);

extern template class IndexedSubSet<ShieldVertex>;
