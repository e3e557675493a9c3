/*
 * Appends a block's faces to shared vertex and index lists, then finishes them in separate steps.
 * appendFaces comes first and builds the geometry around the origin; the later steps work on what
 * was added since construction, found through firstVertex and firstIndex, so geometry already in
 * the lists stays as it was. Flat normals must be computed before face directions are marked,
 * because the directions are read from the normals.
 */
#include "BlockShapeWriter.h"

#include "Plans/Block.h"
#include "Plans/Direction.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <iterator>
#include <vector>

namespace
{

// The triangles of a frame: outer corners 0 to 3, inner corners 4 to 7.
constexpr uint32_t frameTriangles[24] = {0, 4, 1, 4, 5, 1, 1, 5, 2, 5, 6, 2, 2, 6, 3, 6, 7, 3, 0, 3, 7, 0, 7, 4};

std::size_t faceIndexCount(FacePattern pattern)
{
    switch (pattern)
    {
    case FacePattern::Triangle:
        return 3;
    case FacePattern::Frame:
        // These counts must match what appendTriangles writes, since they size the index list and
        // advance through it.
        return 24;
    default:
        return 6;
    }
}

} // namespace

BlockShapeWriter::BlockShapeWriter(VertexData& data, const Block::Block& block)
    : data(data), block(block), orientation(block.getOrientation()), size(block.box.size),
      halfSize(block.box.size / 2.0f), firstVertex(data.vertices.size()), firstIndex(data.indices.size())
{
}

void BlockShapeWriter::appendFaces(std::span<const ShapeFace> faces)
{
    // Counting first lets both lists grow once, so the writes below go to settled storage.
    std::size_t vertexCount = 0;
    std::size_t indices = 0;
    for (const ShapeFace& face : faces)
    {
        vertexCount += std::size_t(cornerCount(face.pattern));
        indices += faceIndexCount(face.pattern);
    }
    std::size_t vertex = data.vertices.size();
    std::size_t index = data.indices.size();
    // Every new vertex starts as the default record: zero, opaque white.
    data.vertices.resize(vertex + vertexCount);
    data.indices.resize(index + indices);

    for (const ShapeFace& face : faces)
    {
        const glm::vec3 normal = orientation.transformNormal(face.normal);
        // Indices count from the start of the whole list: a Quad after 10 vertices gets 10, 12, 11
        // and 10, 13, 12.
        appendTriangles(face.pattern, uint32_t(vertex), data.indices.data() + index);
        index += faceIndexCount(face.pattern);
        for (int k = 0; k < cornerCount(face.pattern); ++k, ++vertex)
        {
            const ShapeCorner& corner = face.corners[std::size_t(k)];
            FullVertex& out = data.vertices[vertex];
            // Turned first and scaled after, so halfSize applies along the box's axes: with size
            // (2, 4, 2) a turned corner (1, 1, 1) lands on (1, 2, 1).
            out.position = orientation.transformCoord(corner.position) * halfSize;
            out.normal = normal;
            // Coordinates grow with the block: a factor of 0.5 on a size of 4 gives 2.
            out.texcoord = glm::vec2(corner.textureFactors.x * size[corner.textureU],
                                     corner.textureFactors.y * size[corner.textureV]);
        }
    }
}

void BlockShapeWriter::appendTriangles(FacePattern pattern, uint32_t first, uint32_t* out) const
{
    switch (pattern)
    {
    case FacePattern::Triangle:
        out[0] = first;
        out[1] = first + 2;
        out[2] = first + 1;
        break;
    case FacePattern::Quad:
        out[0] = first;
        out[1] = first + 2;
        out[2] = first + 1;
        out[3] = first;
        out[4] = first + 3;
        out[5] = first + 2;
        break;
    // The same two halves as Quad, wound the other way round, which turns the visible side.
    case FacePattern::ReversedQuad:
        out[0] = first;
        out[1] = first + 1;
        out[2] = first + 2;
        out[3] = first;
        out[4] = first + 2;
        out[5] = first + 3;
        break;
    case FacePattern::Frame:
        for (std::size_t k = 0; k < std::size(frameTriangles); ++k)
            out[k] = first + frameTriangles[k];
        break;
    }
}

void BlockShapeWriter::computeFlatNormals()
{
    std::vector<FullVertex>& vertices = data.vertices;
    const std::vector<uint32_t>& indices = data.indices;
    // Where triangles share a vertex, the last one sets its normal.
    for (std::size_t k = firstIndex; k + 2 < indices.size(); k += 3)
    {
        FullVertex& a = vertices[indices[k]];
        FullVertex& b = vertices[indices[k + 1]];
        FullVertex& c = vertices[indices[k + 2]];
        const glm::vec3 cross = glm::cross(b.position - a.position, c.position - a.position);
        const float lengthSquared = glm::dot(cross, cross);
        // A triangle without area gets a zero normal, as dividing by its zero length would give
        // NaN.
        const glm::vec3 normal = lengthSquared == 0.0f ? glm::vec3(0.0f) : cross / std::sqrt(lengthSquared);
        a.normal = normal;
        b.normal = normal;
        c.normal = normal;
    }
}

Color BlockShapeWriter::mixedBlockColor(const Block::Block& block)
{
    const glm::vec3 b = block.color.toVec3();
    const glm::vec3 m = block.material.getBlockColor().toVec3();
    const float a = std::clamp(float(block.color.a) / 255.0f, 0.0f, 1.0f);
    // Alpha 0 gives the product of both colours, alpha 1 the block's own: with b 0.5, m 0.4 and a
    // 0.5 the result is 0.2 + 0.3 * 0.5 = 0.35.
    return Color(b * m + (b - b * m) * a);
}

void BlockShapeWriter::applyBlockColor(std::size_t uncoloured)
{
    const Color color = mixedBlockColor(block);
    // The first uncoloured new vertices keep their colour; the limit keeps subspan in range when
    // the count exceeds the vertices there are.
    for (FullVertex& vertex : newVertices().subspan(std::min(uncoloured, newVertices().size())))
        vertex.color = color;
}

void BlockShapeWriter::markFaceDirections()
{
    // The vertices of a face share their normal: look each one up once.
    glm::vec3 lastNormal(0.0f);
    // Looked up before the loop because a leading zero normal equals lastNormal and would skip the
    // lookup.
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

// Each call adds the centre again, so it belongs once, after the last appendFaces.
void BlockShapeWriter::moveToCentre()
{
    const glm::vec3 centre = block.box.position;
    for (FullVertex& vertex : newVertices())
        vertex.position += centre;
}

std::span<FullVertex> BlockShapeWriter::newVertices()
{
    // Reaches to the end of the list and points into its storage, so take a fresh span after any
    // append.
    return std::span<FullVertex>(data.vertices).subspan(firstVertex);
}
