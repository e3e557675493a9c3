// The vertex of a mesh in main memory: every attribute that any GPU vertex
// format needs, so that one VertexData serves all formats and each upload
// picks the fields of its own format.
//
// 176 bytes, the fields in the order below without padding. A vertex made
// without values is zero in every float and integer, with an opaque white
// colour; its matrix is sixteen zeros, not the identity. Positions are model
// space; normals are whatever the geometry wrote (nothing renormalises them).
//
// Threads: a plain value; any thread.
#pragma once

#include "Utilities/Color.h"
#include "Utilities/Matrix.h"

#include <cstdint>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

struct FullVertex
{
    glm::vec3 position = glm::vec3(0.0f);
    glm::vec3 normal = glm::vec3(0.0f);
    glm::vec3 tangent = glm::vec3(0.0f);
    glm::vec3 bitangent = glm::vec3(0.0f);
    glm::vec2 texcoord = glm::vec2(0.0f);
    // Filled by the ambient-occlusion pass of the block meshes.
    glm::vec3 light = glm::vec3(0.0f);
    Color color = Color(255, 255, 255, 255);
    // A free number per vertex. Cube-based geometry stores its face number
    // here, which the tangents and the block formats read as such. The two
    // makers count faces apart: the cube layout of VertexData counts
    // +X, -X, +Y, -Y, +Z, -Z (0 to 5), the block meshes count in the order of
    // the plan's directions, -X, +X, -Y, +Y, -Z, +Z.
    uint32_t index = 0;
    // A second free number; carried along, read by no GPU format.
    uint32_t secondIndex = 0;
    // Per-vertex matrix, written by VertexData::setMatrix; read by no GPU format.
    Matrix matrix = Matrix(glm::mat4(0.0f));
    glm::vec4 util0 = glm::vec4(0.0f);
    glm::vec4 util1 = glm::vec4(0.0f);
};

// The vertex between a (t = 0) and b (t = 1); t is not limited to 0..1. Every
// float is a + (b - a) * t on its own, nothing renormalised; the colour is
// interpolated as floats of 0..1 and turned back into bytes; index and
// secondIndex are a's.
FullVertex lerp(const FullVertex& a, const FullVertex& b, float t);
