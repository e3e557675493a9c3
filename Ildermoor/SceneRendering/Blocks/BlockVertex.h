// The GPU vertex of the plan meshes of most block categories: everything the
// block shaders read of a block vertex, including the world-projected texture
// coordinate, the ambient-occlusion light and the face direction.
//
// The layout is that of one vertex in a GPU vertex buffer: 96 bytes, the
// fields in the order below without padding (offsets 0, 12, 24, 36, 48, 56,
// 64, 80, 92), so the size is the buffer's stride. A vertex made without
// values is 0 except its colour, opaque white.
//
// Threads: setVertexAttributes makes GL calls, so the thread of the GL
// context only; the structure itself and fillGpuVertex are plain values and
// functions, any thread.
#pragma once

#include <cstdint>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

struct FullVertex;

namespace cp
{

struct BlockVertex
{
    glm::vec3 position = glm::vec3(0.0f);  // LOCATION_POSITION
    glm::vec3 normal = glm::vec3(0.0f);    // LOCATION_NORMAL
    glm::vec3 tangent = glm::vec3(0.0f);   // LOCATION_TANGENT
    glm::vec3 bitangent = glm::vec3(0.0f); // LOCATION_BITANGENT
    glm::vec2 texcoord = glm::vec2(0.0f);  // LOCATION_TEXCOORD
    glm::vec2 texWorld = glm::vec2(0.0f);  // LOCATION_TEXWORLD: the position projected onto the face's plane
    glm::vec4 color = glm::vec4(1.0f);     // LOCATION_COLOR: red, green, blue, alpha
    glm::vec3 light = glm::vec3(0.0f);     // LOCATION_LIGHT: the ambient-occlusion light
    uint32_t index = 0;                    // LOCATION_INDEX: the face direction, an integer attribute

    // With the vertex array and the vertex buffer bound: enables the
    // attribute arrays of the fields' locations in field order, then
    // describes each field in the same order with stride 96 (floats as
    // GL_FLOAT, not normalised; the index as GL_UNSIGNED_INT through
    // glVertexAttribIPointer). Every call is checked.
    static void setVertexAttributes();
};

// The conversion an IndexedSubSet<BlockVertex> upload makes of every vertex:
// the plain fields copied, texWorld by faceProjection (the index field read
// as the face direction: (z, y), (x, z), (x, y), else (0, 0)), the colour as
// four floats, the index unchanged.
void fillGpuVertex(BlockVertex& target, const FullVertex& source);

} // namespace cp
