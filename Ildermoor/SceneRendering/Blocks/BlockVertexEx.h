// The GPU vertex of the plan meshes of the block categories whose shaders
// draw extra detail (engines, thrusters, the system blocks, solar panels,
// hangars): BlockVertex with one free vector, util0, before the index.
//
// The layout is that of one vertex in a GPU vertex buffer: 112 bytes, the
// fields of BlockVertex at the same offsets up to light, then util0 at 92 and
// index at 108, without padding. A vertex made without values is 0 except its
// colour, opaque white.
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

struct BlockVertexEx
{
    glm::vec3 position = glm::vec3(0.0f);  // LOCATION_POSITION
    glm::vec3 normal = glm::vec3(0.0f);    // LOCATION_NORMAL
    glm::vec3 tangent = glm::vec3(0.0f);   // LOCATION_TANGENT
    glm::vec3 bitangent = glm::vec3(0.0f); // LOCATION_BITANGENT
    glm::vec2 texcoord = glm::vec2(0.0f);  // LOCATION_TEXCOORD
    glm::vec2 texWorld = glm::vec2(0.0f);  // LOCATION_TEXWORLD: the position projected onto the face's plane
    glm::vec4 color = glm::vec4(1.0f);     // LOCATION_COLOR: red, green, blue, alpha
    glm::vec3 light = glm::vec3(0.0f);     // LOCATION_LIGHT: the ambient-occlusion light
    glm::vec4 util0 = glm::vec4(0.0f);     // LOCATION_UTIL0: read as the block shader defines
    uint32_t index = 0;                    // LOCATION_INDEX: the face direction, an integer attribute

    // As BlockVertex::setVertexAttributes, with util0 between light and
    // index, and stride 112.
    static void setVertexAttributes();
};

// As the BlockVertex conversion, and util0 copied.
void fillGpuVertex(BlockVertexEx& target, const FullVertex& source);

} // namespace cp
