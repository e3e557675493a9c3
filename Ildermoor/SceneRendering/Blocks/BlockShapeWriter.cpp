#include "BlockShapeWriter.h"

#include "Plans/Block.h"
#include "Plans/Direction.h"
#include "Plans/Material.h"
#include "Utilities/Matrix.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <glm/geometric.hpp>
#include <vector>

namespace
{

// The corners of each pattern's triangles, relative to the face's first vertex.
constexpr uint32_t triangleCorners[] = {0, 2, 1};
constexpr uint32_t quadCorners[] = {0, 2, 1, 0, 3, 2};
constexpr uint32_t reversedQuadCorners[] = {0, 1, 2, 0, 2, 3};
// Outer corners 0 to 3, inner corners 4 to 7.
constexpr uint32_t frameCorners[] = {0, 4, 1, 4, 5, 1, 1, 5, 2, 5, 6, 2, 2, 6, 3, 6, 7, 3, 0, 3, 7, 0, 7, 4};

std::span<const uint32_t> faceTriangles(FacePattern pattern)
{
    switch (pattern)
    {
    case FacePattern::Triangle:
        return triangleCorners;
    case FacePattern::Quad:
        return quadCorners;
    case FacePattern::ReversedQuad:
        return reversedQuadCorners;
    case FacePattern::Frame:
        return frameCorners;
    }
    return {};
}

// Material::getBlockColor of the tier as floats, worked out once per tier: it
// goes through a conversion to HSV and back for every coloured block.
glm::vec3 materialBlockColor(const Material& material)
{
    static const std::array<glm::vec3, 7> tierColors = []
    {
        std::array<glm::vec3, 7> colors{};
        for (const Material& tier : Material::all())
            colors[std::size_t(tier.tier)] = tier.getBlockColor().toVec3();
        return colors;
    }();
    // A tier outside the table throws as Material's own lookups do.
    return material.isValid() ? tierColors[std::size_t(material.tier)] : material.getBlockColor().toVec3();
}

} // namespace

BlockShapeWriter::BlockShapeWriter(VertexData& data, const Block::Block& block)
    : data(data), block(block), size(block.box.size), halfSize(block.box.size / 2.0f),
      firstVertex(data.vertices.size()), firstIndex(data.indices.size())
{
    const Matrix orientation = block.getOrientation();
    axes = {orientation.getRight(), orientation.getUp(), orientation.getLook()};
}

void BlockShapeWriter::appendFaces(std::span<const ShapeFace> faces, Paint paint)
{
    std::size_t indexCount = 0;
    for (const ShapeFace& face : faces)
        indexCount += faceTriangles(face.pattern).size();
    // No exact reservation for the vertices: blocks added one by one would
    // then copy the whole list for every block instead of growing it by half.
    std::size_t index = data.indices.size();
    data.indices.resize(index + indexCount);

    // Every new vertex starts as the default record: zero, opaque white. A
    // copy of one made record costs far less than running the constructor
    // (whose matrix is built out of line) per vertex.
    static const FullVertex vertexTemplate;
    FullVertex vertex = vertexTemplate;
    if (paint == Paint::BlockColor)
        vertex.color = mixedBlockColor(block);
    for (const ShapeFace& face : faces)
    {
        const auto first = uint32_t(data.vertices.size());
        for (const uint32_t corner : faceTriangles(face.pattern))
            data.indices[index++] = first + corner;
        vertex.normal = turned(face.normal);
        vertex.index = uint32_t(Direction::fromVector(vertex.normal).value);
        for (int k = 0; k < cornerCount(face.pattern); ++k)
        {
            const ShapeCorner& corner = face.corners[std::size_t(k)];
            vertex.position = turned(corner.position) * halfSize;
            vertex.texcoord = glm::vec2(corner.textureFactors.x * size[corner.textureU],
                                        corner.textureFactors.y * size[corner.textureV]);
            data.vertices.push_back(vertex);
        }
    }
}

void BlockShapeWriter::computeFlatNormals()
{
    std::vector<FullVertex>& vertices = data.vertices;
    const std::vector<uint32_t>& indices = data.indices;
    for (std::size_t k = firstIndex; k + 2 < indices.size(); k += 3)
    {
        FullVertex& a = vertices[indices[k]];
        FullVertex& b = vertices[indices[k + 1]];
        FullVertex& c = vertices[indices[k + 2]];
        const glm::vec3 cross = glm::cross(b.position - a.position, c.position - a.position);
        const float lengthSquared = glm::dot(cross, cross);
        const glm::vec3 normal = lengthSquared == 0.0f ? glm::vec3(0.0f) : cross / std::sqrt(lengthSquared);
        a.normal = normal;
        b.normal = normal;
        c.normal = normal;
    }
}

Color BlockShapeWriter::mixedBlockColor(const Block::Block& block)
{
    const glm::vec3 b = block.color.toVec3();
    const glm::vec3 m = materialBlockColor(block.material);
    const float a = std::clamp(float(block.color.a) / 255.0f, 0.0f, 1.0f);
    return Color(b * m + (b - b * m) * a);
}

void BlockShapeWriter::markFaceDirections()
{
    // The vertices of a face share their normal: look each one up once.
    glm::vec3 lastNormal(0.0f);
    uint32_t lastDirection = uint32_t(Direction::fromVector(lastNormal).value);
    for (FullVertex& vertex : newVertices())
    {
        if (vertex.normal != lastNormal)
        {
            lastNormal = vertex.normal;
            lastDirection = uint32_t(Direction::fromVector(lastNormal).value);
        }
        vertex.index = lastDirection;
    }
}

void BlockShapeWriter::moveToCentre()
{
    const glm::vec3 centre = block.box.position;
    for (FullVertex& vertex : newVertices())
        vertex.position += centre;
}

std::span<FullVertex> BlockShapeWriter::newVertices()
{
    return std::span<FullVertex>(data.vertices).subspan(firstVertex);
}
