// A corner of a 2D drawing, whose third position component is the depth of
// its drawing layer.
//
// The layout is that of one vertex in a GPU vertex buffer: 36 bytes, the fields
// in the order below without padding, so the size is the buffer's stride. A
// colour is four floats. A vertex made without values is
// 0 throughout, its colour included.
//
// Threads: the attribute operations make GL calls, so the thread of the GL
// context only; the structure itself is a plain value.
#pragma once

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

struct Vertex2D
{
    glm::vec3 position = glm::vec3(0.0f); // LOCATION_POSITION: x, y and the layer depth
    glm::vec4 color = glm::vec4(0.0f);    // LOCATION_COLOR: red, green, blue, alpha
    glm::vec2 texcoord = glm::vec2(0.0f); // LOCATION_TEXCOORD

    // Enables the attribute arrays of the fields' locations in field order, then
    // describes each field with stride 36 against the bound GL_ARRAY_BUFFER.
    // Binds nothing itself.
    static void setVertexAttributes();
    // Disables the same attribute arrays; the descriptions stay.
    static void unsetVertexAttributes();
};
