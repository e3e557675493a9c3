/*
 * Edits indexed geometry in memory. The vertex-wise operations rewrite fields in place, while
 * flipTriangles and append also deal with the indices. calculateTangents sums texture directions
 * over the triangles, then builds each vertex's frame from its sums and normal. It reads the cube
 * face from the vertex index and not the stored texcoord, so positions, normals and indices have
 * to be set before it runs.
 */
#include "VertexData.h"

#include "Plans/Box.h"

#include <cmath>
#include <cstddef>
#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <glm/vec2.hpp>
#include <utility>

namespace
{

// The texture direction coordinates (s, t) of a vertex, projected from its
// position across the axis of the cube face in its index.
glm::vec2 planarTextureCoordinate(const FullVertex& vertex)
{
    // Faces 0 and 1 drop x, 2 and 3 drop y, 4 and 5 drop z: position (1, 5, 3) with index 2 gives
    // (1, 3).
    switch (vertex.index)
    {
    case 0:
    case 1:
        return {vertex.position.z, vertex.position.y};
    case 2:
    case 3:
        return {vertex.position.x, vertex.position.z};
    case 4:
    case 5:
        return {vertex.position.x, vertex.position.y};
    default:
        return {0.0f, 0.0f};
    }
}

// The s and t directions of one triangle. A triangle without texture extent
// divides by zero and yields infinite or not-a-number directions, which the
// final pass turns into zero tangents.
std::pair<glm::vec3, glm::vec3> triangleTextureDirections(const FullVertex& v1, const FullVertex& v2,
                                                          const FullVertex& v3)
{
    const glm::vec3 e1 = v2.position - v1.position;
    const glm::vec3 e2 = v3.position - v1.position;
    const glm::vec2 st1 = planarTextureCoordinate(v1);
    const glm::vec2 d1 = planarTextureCoordinate(v2) - st1;
    const glm::vec2 d2 = planarTextureCoordinate(v3) - st1;
    // Inverts the 2x2 matrix of texture differences. With edges (1, 0, 0) and (0, 1, 0) on face 4,
    // d1 is (1, 0), d2 is (0, 1) and r is 1, so s is (1, 0, 0) and t is (0, 1, 0).
    const float r = 1.0f / (d1.x * d2.y - d2.x * d1.y);
    return {(e1 * d2.y - e2 * d1.y) * r, (e2 * d1.x - e1 * d2.x) * r};
}

void setTangentFrame(FullVertex& vertex, const glm::vec3& sSum, const glm::vec3& tSum)
{
    const glm::vec3& n = vertex.normal;
    // Removes the part of the sum along the normal, which takes a normal of unit length.
    const glm::vec3 u = sSum - n * glm::dot(n, sSum);
    const float lengthSquared = glm::dot(u, u);
    vertex.tangent =
        lengthSquared == 0.0f || std::isnan(lengthSquared) ? glm::vec3(0.0f) : u / std::sqrt(lengthSquared);
    // The sign turns the bitangent against the summed t direction: normal (0, 0, 1), s (1, 0, 0)
    // and t (0, 1, 0) give -1 and the bitangent (0, -1, 0). A zero tangent gives a zero bitangent.
    const float handedness = glm::dot(glm::cross(n, sSum), tSum) < 0.0f ? 1.0f : -1.0f;
    vertex.bitangent = glm::cross(n, vertex.tangent) * handedness;
}

} // namespace

bool VertexData::isEmpty() const
{
    return indices.empty() && vertices.empty();
}

void VertexData::clear()
{
    vertices.clear();
    indices.clear();
}

void VertexData::transform(const Matrix& m)
{
    for (FullVertex& vertex : vertices)
    {
        vertex.position = m.transformCoord(vertex.position);
        vertex.normal = m.transformNormal(vertex.normal);
        vertex.tangent = m.transformNormal(vertex.tangent);
        vertex.bitangent = m.transformNormal(vertex.bitangent);
    }
}

void VertexData::translate(const glm::vec3& offset)
{
    for (FullVertex& vertex : vertices)
        vertex.position += offset;
}

void VertexData::translate(float x, float y, float z)
{
    translate(glm::vec3(x, y, z));
}

void VertexData::scale(float factor)
{
    scale(glm::vec3(factor));
}

void VertexData::scale(const glm::vec3& factors)
{
    // Normals, tangents and bitangents stay as they are, unlike in transform.
    for (FullVertex& vertex : vertices)
        vertex.position *= factors;
}

void VertexData::flipTriangles()
{
    // Swapping two corners reverses the winding: (0, 1, 2) becomes (1, 0, 2). The normals are not
    // turned.
    for (size_t k = 0; k + 1 < indices.size(); k += 3)
        std::swap(indices[k], indices[k + 1]);
}

void VertexData::setIndex(uint32_t value)
{
    for (FullVertex& vertex : vertices)
        vertex.index = value;
}

void VertexData::setSecondIndex(uint32_t value)
{
    for (FullVertex& vertex : vertices)
        vertex.secondIndex = value;
}

void VertexData::setColor(Color color)
{
    for (FullVertex& vertex : vertices)
        vertex.color = color;
}

void VertexData::setMatrix(const Matrix& m)
{
    for (FullVertex& vertex : vertices)
        vertex.matrix = m;
}

void VertexData::setAlpha(float alpha)
{
    for (FullVertex& vertex : vertices)
        vertex.color.setAlpha(alpha);
}

void VertexData::multiplyAlpha(float factor)
{
    // The stored alpha runs from 0 to 255 and setAlpha is given a fraction: 128 with factor 0.5
    // passes about 0.25.
    for (FullVertex& vertex : vertices)
        vertex.color.setAlpha(float(vertex.color.a) / 255.0f * factor);
}

void VertexData::calculateTangents()
{
    // A vertex that no triangle uses keeps zero sums and so gets a zero tangent and bitangent.
    std::vector<glm::vec3> sSums(vertices.size(), glm::vec3(0.0f));
    std::vector<glm::vec3> tSums(vertices.size(), glm::vec3(0.0f));
    // Leftover indices that make no full triangle are ignored. Each index must be below the vertex
    // count, as the accesses are unchecked.
    for (size_t k = 0; k + 2 < indices.size(); k += 3)
    {
        const uint32_t i1 = indices[k];
        const uint32_t i2 = indices[k + 1];
        const uint32_t i3 = indices[k + 2];
        const auto [sDirection, tDirection] = triangleTextureDirections(vertices[i1], vertices[i2], vertices[i3]);
        for (const uint32_t i : {i1, i2, i3})
        {
            sSums[i] += sDirection;
            tSums[i] += tDirection;
        }
    }
    for (size_t i = 0; i < vertices.size(); ++i)
        setTangentFrame(vertices[i], sSums[i], tSums[i]);
}

Box VertexData::getBoundingBox() const
{
    if (vertices.empty())
        return Box();
    // Starts from a real vertex, since starting from zero would draw the origin into the box.
    glm::vec3 lower = vertices.front().position;
    glm::vec3 upper = lower;
    for (const FullVertex& vertex : vertices)
    {
        lower = glm::min(lower, vertex.position);
        upper = glm::max(upper, vertex.position);
    }
    // Passes midpoint and extent: x from 2 to 6 gives 4 and 4.
    return Box((lower + upper) * 0.5f, upper - lower);
}

void VertexData::append(const VertexData& other)
{
    if (&other == this)
    {
        // Reading arrays while they grow would read freed storage.
        const VertexData copy(other);
        append(copy);
        return;
    }
    // Taken before the vertices grow: appended to 4 vertices, the other's index 2 becomes 6.
    const uint32_t offset = uint32_t(vertices.size());
    vertices.insert(vertices.end(), other.vertices.begin(), other.vertices.end());
    const size_t firstNew = indices.size();
    indices.insert(indices.end(), other.indices.begin(), other.indices.end());
    for (size_t i = firstNew; i < indices.size(); ++i)
        indices[i] += offset;
}
