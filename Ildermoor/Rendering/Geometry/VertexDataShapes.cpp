// The flat quads, the rings, the sphere and the arrow head.

#include "VertexData.h"

#include "Utilities/Transforms.h"
#include "Utilities/VectorMath.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <glm/geometric.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <stdexcept>

namespace
{

// The angles as the shapes have always used them, in single precision: not
// the exact values of 2 pi, pi and pi / 2, and kept so that existing
// geometry stays where it was.
constexpr float shapeFullTurn = 6.28318f;
constexpr float shapeHalfTurn = 3.14159f;
constexpr float shapeQuarterTurn = 1.570795f;
// Turns an angle into a fraction of the turn for the ring's u.
constexpr float ringTurnsPerRadian = 0.15915507f;
// The small turn about Y whose direction gives the sphere's tangents.
constexpr float sphereTangentTurn = 0.01f;

const glm::vec3 flatQuadNormal(0.0f, 1.0f, 0.0f);

// Replaces the content by one quad of the four corners, two triangles
// 0-1-2 and 0-2-3, texture coordinates (0, 0) to (1, 1).
void fillFlatQuad(VertexData& data, const std::array<glm::vec3, 4>& corners)
{
    const std::array<glm::vec2, 4> texcoords = {{{0, 0}, {1, 0}, {1, 1}, {0, 1}}};
    data.clear();
    data.vertices.resize(4);
    for (size_t i = 0; i < 4; ++i)
    {
        data.vertices[i].position = corners[i];
        data.vertices[i].normal = flatQuadNormal;
        data.vertices[i].texcoord = texcoords[i];
    }
    data.indices = {0, 1, 2, 0, 2, 3};
}

// The unit normal of the triangle's front, or zero for a degenerate triangle
// (zero or not-a-number squared length).
glm::vec3 arrowHeadFaceNormal(const glm::vec3& p1, const glm::vec3& p2, const glm::vec3& p3)
{
    const glm::vec3 n = glm::cross(p2 - p1, p3 - p1);
    const float lengthSquared = glm::dot(n, n);
    if (!(lengthSquared > 0.0f))
        return glm::vec3(0.0f);
    return n / std::sqrt(lengthSquared);
}

} // namespace

void VertexData::createPlaneXZ(float width, float depth)
{
    const float x = width / 2;
    const float z = depth / 2;
    fillFlatQuad(*this, {{{-x, 0, -z}, {x, 0, -z}, {x, 0, z}, {-x, 0, z}}});
}

void VertexData::createQuad(float width, float height)
{
    const float x = width / 2;
    const float y = height / 2;
    fillFlatQuad(*this, {{{-x, -y, 0}, {x, -y, 0}, {x, y, 0}, {-x, y, 0}}});
}

void VertexData::createPlaneYZ(float width, float height)
{
    const float y = width / 2;
    const float z = height / 2;
    fillFlatQuad(*this, {{{0, -y, -z}, {0, -y, z}, {0, y, z}, {0, y, -z}}});
}

void VertexData::createRing(float innerRadius, float outerRadius, int numDivisions, Color innerColor, Color outerColor)
{
    if (numDivisions < 3)
        throw std::invalid_argument("numDivisions must be >= 3");
    const uint32_t divisions = uint32_t(numDivisions);
    clear();
    vertices.resize(size_t(divisions) * 2);
    indices.resize(size_t(divisions) * 6);

    const float step = shapeFullTurn / float(numDivisions);
    // Accumulated rather than recomputed per division, as the ring always was.
    float angle = 0.0f;
    for (uint32_t k = 0; k < divisions; ++k)
    {
        const float s = k == 0 ? 0.0f : std::sin(angle);
        const float c = k == 0 ? 1.0f : std::cos(angle);
        const float u = angle * ringTurnsPerRadian;

        FullVertex& inner = vertices[2 * k];
        inner.position = {innerRadius * s, 0.0f, innerRadius * c};
        inner.texcoord = {u, 0.0f};
        inner.color = innerColor;
        FullVertex& outer = vertices[2 * k + 1];
        outer.position = {outerRadius * s, 0.0f, outerRadius * c};
        outer.texcoord = {u, 1.0f};
        outer.color = outerColor;
        inner.normal = outer.normal = glm::vec3(0.0f, 1.0f, 0.0f);

        // No seam vertex: the last division closes onto the first.
        const uint32_t next = k + 1 < divisions ? 2 * (k + 1) : 0;
        const std::array<uint32_t, 6> quad = {next, 2 * k, 2 * k + 1, next, 2 * k + 1, next + 1};
        std::copy(quad.begin(), quad.end(), indices.begin() + size_t(k) * 6);

        angle += step;
    }
}

void VertexData::createDoubleSidedRing(float innerRadius, float outerRadius, int numDivisions, Color innerColor,
                                       Color outerColor)
{
    createRing(innerRadius, outerRadius, numDivisions, innerColor, outerColor);
    VertexData underside;
    underside.createRing(innerRadius, outerRadius, numDivisions, innerColor, outerColor);
    underside.transform(rotate(Matrix(), shapeHalfTurn, glm::vec3(1.0f, 0.0f, 0.0f)));
    append(underside);
}

void VertexData::createSphere(float radius, int numHorizontalDivisions, int numVerticalDivisions)
{
    if (numVerticalDivisions < 2)
        throw std::invalid_argument("numVerticalDivisions must be >= 2");
    if (numHorizontalDivisions < 2)
        throw std::invalid_argument("numHorizontalDivisions must be >= 2");
    const uint32_t rings = uint32_t(numHorizontalDivisions) - 1;
    const uint32_t perRing = uint32_t(numVerticalDivisions);
    const uint32_t top = rings * perRing;
    const uint32_t bottom = top + 1;
    clear();
    vertices.resize(size_t(rings) * perRing + 2);
    indices.reserve(size_t(rings) * perRing * 6);

    // Rings from bottom to top. The longitude runs on across the rings and is
    // never reset: every ring repeats the same directions up to rounding.
    const float latitudeStep = shapeHalfTurn / float(numHorizontalDivisions);
    const float longitudeStep = shapeFullTurn / float(numVerticalDivisions);
    const float ringU = 1.0f / float(numHorizontalDivisions);
    const float vertexV = 1.0f / float(numVerticalDivisions + 2);
    float latitude = latitudeStep - shapeQuarterTurn;
    float longitude = 0.0f;
    for (uint32_t i = 0; i < rings; ++i)
    {
        for (uint32_t j = 0; j < perRing; ++j)
        {
            FullVertex& vertex = vertices[size_t(i) * perRing + j];
            vertex.position = radius * glm::vec3(std::sin(longitude) * std::cos(latitude), std::sin(latitude),
                                                 std::cos(latitude) * std::cos(longitude));
            vertex.texcoord = {float(i) * ringU, float(j + 1) * vertexV};
            longitude += longitudeStep;
        }
        latitude += latitudeStep;
    }
    vertices[top].position = {0.0f, radius, 0.0f};
    vertices[top].texcoord = {0.5f, 0.0f};
    vertices[bottom].position = {0.0f, -radius, 0.0f};
    vertices[bottom].texcoord = {0.5f, 1.0f};

    // The tangent follows the turn about Y: zero at the poles, which do not move.
    const Matrix turn = rotate(Matrix(), sphereTangentTurn, glm::vec3(0.0f, 1.0f, 0.0f));
    for (FullVertex& vertex : vertices)
    {
        vertex.normal = normalizeOrZero(vertex.position);
        vertex.tangent = normalizeOrZero(turn.transformCoord(vertex.position) - vertex.position);
        vertex.bitangent = glm::cross(vertex.normal, vertex.tangent);
    }

    const auto nextOnRing = [perRing](uint32_t k) { return k + 1 < perRing ? k + 1 : 0; };
    for (uint32_t n = 1; n < rings; ++n)
    {
        const uint32_t lower = (n - 1) * perRing;
        const uint32_t upper = n * perRing;
        for (uint32_t k = 0; k < perRing; ++k)
        {
            const uint32_t k1 = nextOnRing(k);
            indices.insert(indices.end(), {upper + k, lower + k, lower + k1, upper + k, lower + k1, upper + k1});
        }
    }
    const uint32_t lastRing = top - perRing;
    for (uint32_t k = 0; k < perRing; ++k)
        indices.insert(indices.end(), {lastRing + k, lastRing + nextOnRing(k), top});
    for (uint32_t k = 0; k < perRing; ++k)
        indices.insert(indices.end(), {k, bottom, nextOnRing(k)});
}

void VertexData::createArrowHead(const glm::vec3& size)
{
    const float x = size.x / 2;
    const float z = size.z / 2;
    const glm::vec3 apex(0.0f, size.y, 0.0f);
    clear();
    // The base (0 to 3), then the sides +X, -X, +Z, -Z, each of its own
    // three vertices so that it keeps a flat normal.
    vertices.resize(16);
    const std::array<glm::vec3, 16> positions = {{
        {x, 0, z},
        {-x, 0, z},
        {x, 0, -z},
        {-x, 0, -z},
        {x, 0, z},
        {x, 0, -z},
        apex,
        {-x, 0, z},
        {-x, 0, -z},
        apex,
        {x, 0, z},
        {-x, 0, z},
        apex,
        {x, 0, -z},
        {-x, 0, -z},
        apex,
    }};
    const std::array<glm::vec2, 4> baseTexcoords = {{{1, 1}, {0, 1}, {1, 0}, {0, 0}}};
    for (size_t i = 0; i < vertices.size(); ++i)
    {
        vertices[i].position = positions[i];
        vertices[i].texcoord = i < 4 ? baseTexcoords[i] : glm::vec2(1.0f, 1.0f);
        vertices[i].normal = glm::vec3(0.0f, -1.0f, 0.0f);
    }
    indices = {0, 1, 2, 1, 3, 2, 4, 5, 6, 7, 9, 8, 10, 12, 11, 13, 14, 15};

    // Triangle by triangle, a corner shared by two triangles keeps the later.
    for (size_t k = 0; k < indices.size(); k += 3)
    {
        const glm::vec3 normal = arrowHeadFaceNormal(vertices[indices[k]].position, vertices[indices[k + 1]].position,
                                                     vertices[indices[k + 2]].position);
        for (size_t corner = k; corner < k + 3; ++corner)
            vertices[indices[corner]].normal = normal;
    }
    calculateTangents();
}
