// The vertex of a normal-mapped mesh with a number of its own; no buffer of
// the system is built from it yet.
//
// The layout is that of one vertex in a GPU vertex buffer: 76 bytes, the fields
// in the order below without padding, so the size is the buffer's stride. A
// colour is four floats. A vertex made without values is
// 0 except its colour, opaque white, as in NormalMappedVertex.
//
// Threads: the attribute operations make GL calls, so the thread of the GL
// context only; the structure itself is a plain value.
#pragma once

#include <cstdint>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

struct NormalMappedIndexedVertex
{
    glm::vec3 position = glm::vec3(0.0f);  // LOCATION_POSITION
    glm::vec3 normal = glm::vec3(0.0f);    // LOCATION_NORMAL
    glm::vec3 tangent = glm::vec3(0.0f);   // LOCATION_TANGENT
    glm::vec3 bitangent = glm::vec3(0.0f); // LOCATION_BITANGENT
    glm::vec2 texcoord = glm::vec2(0.0f);  // LOCATION_TEXCOORD
    glm::vec4 color = glm::vec4(1.0f);     // LOCATION_COLOR: red, green, blue, alpha
    uint32_t index = 0;                    // LOCATION_INDEX: an integer attribute

    // Enables the attribute arrays of the fields' locations in field order, then
    // describes each field with stride 76 against the bound GL_ARRAY_BUFFER.
    // Binds nothing itself.
    static void setVertexAttributes();
    // Disables the same attribute arrays; the descriptions stay.
    static void unsetVertexAttributes();
};
