// The cube layout shared by the single cube and the boxes.

#include "VertexData.h"

#include "Plans/Box.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <stdexcept>
#include <vector>

namespace
{

struct CubeFace
{
    glm::vec3 normal;
    // Signs of the half extents, counter-clockwise seen from outside.
    std::array<glm::vec3, 4> corners;
};

// Faces in the order of their numbers: +X, -X, +Y, -Y, +Z, -Z.
const std::array<CubeFace, 6> cubeLayoutFaces = {{
    {{1, 0, 0}, {{{1, 1, -1}, {1, -1, -1}, {1, -1, 1}, {1, 1, 1}}}},
    {{-1, 0, 0}, {{{-1, -1, -1}, {-1, 1, -1}, {-1, 1, 1}, {-1, -1, 1}}}},
    {{0, 1, 0}, {{{-1, 1, 1}, {-1, 1, -1}, {1, 1, -1}, {1, 1, 1}}}},
    {{0, -1, 0}, {{{-1, -1, -1}, {-1, -1, 1}, {1, -1, 1}, {1, -1, -1}}}},
    {{0, 0, 1}, {{{-1, -1, 1}, {-1, 1, 1}, {1, 1, 1}, {1, -1, 1}}}},
    {{0, 0, -1}, {{{-1, 1, -1}, {-1, -1, -1}, {1, -1, -1}, {1, 1, -1}}}},
}};

constexpr uint32_t cubeLayoutVertexCount = 24;
constexpr uint32_t cubeLayoutIndexCount = 36;
// One texture repeat every 5 units of length.
constexpr float boxTextureScale = 0.2f;

// The corner's offset from the centre projected across the face's axis, as
// the tangents project positions, so that the two agree.
glm::vec2 cubeFaceTextureCoordinate(uint32_t face, const glm::vec3& offset)
{
    if (face < 2)
        return {offset.z, offset.y};
    if (face < 4)
        return {offset.x, offset.z};
    return {offset.x, offset.y};
}

// Writes position, normal, texture coordinate and face number of the 24
// vertices from firstVertex, and the 36 indices from firstIndex: two
// triangles per face, corners 0-2-1 and 0-3-2.
void writeCubeLayout(VertexData& data, uint32_t firstVertex, uint32_t firstIndex, const glm::vec3& centre,
                     const glm::vec3& half, float texScale)
{
    for (uint32_t face = 0; face < 6; ++face)
    {
        const CubeFace& layout = cubeLayoutFaces[face];
        const uint32_t b = firstVertex + face * 4;
        for (uint32_t corner = 0; corner < 4; ++corner)
        {
            FullVertex& vertex = data.vertices[b + corner];
            const glm::vec3 offset = layout.corners[corner] * half;
            vertex.position = centre + offset;
            vertex.normal = layout.normal;
            vertex.texcoord = cubeFaceTextureCoordinate(face, offset) * texScale;
            vertex.index = face;
        }
        const std::array<uint32_t, 6> faceIndices = {b, b + 2, b + 1, b, b + 3, b + 2};
        std::copy(faceIndices.begin(), faceIndices.end(), data.indices.begin() + firstIndex + face * 6);
    }
}

} // namespace

void VertexData::writeCube(uint32_t firstVertex, uint32_t firstIndex, float sizeX, float sizeY, float sizeZ,
                           float texScale)
{
    // Checked in 64 bits: an offset near the top of the range must not wrap
    // into a range that seems to fit.
    if (uint64_t(firstVertex) + cubeLayoutVertexCount > vertices.size() ||
        uint64_t(firstIndex) + cubeLayoutIndexCount > indices.size())
        throw std::out_of_range("writeCube needs 24 vertices from firstVertex and 36 indices from firstIndex");

    for (uint32_t i = firstVertex; i < firstVertex + cubeLayoutVertexCount; ++i)
        vertices[i].color = Color(1.0f, 1.0f, 1.0f);
    const glm::vec3 half = glm::vec3(sizeX, sizeY, sizeZ) * 0.5f;
    writeCubeLayout(*this, firstVertex, firstIndex, glm::vec3(0.0f), half, texScale);
}

void VertexData::createCube(float sizeX, float sizeY, float sizeZ, float texScale)
{
    clear();
    vertices.resize(cubeLayoutVertexCount);
    indices.resize(cubeLayoutIndexCount);
    writeCube(0, 0, sizeX, sizeY, sizeZ, texScale);
    calculateTangents();
}

void VertexData::createBoxes(const std::vector<Box>& boxes)
{
    vertices.resize(boxes.size() * cubeLayoutVertexCount);
    indices.resize(boxes.size() * cubeLayoutIndexCount);
    for (size_t i = 0; i < boxes.size(); ++i)
    {
        const uint32_t box = uint32_t(i);
        writeCubeLayout(*this, box * cubeLayoutVertexCount, box * cubeLayoutIndexCount, boxes[i].position,
                        boxes[i].size * 0.5f, boxTextureScale);
    }
    calculateTangents();
}
