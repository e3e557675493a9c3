/*
 * Checks the geometry and colours that a single block turns into. Blocks go from blockOf through
 * meshOf, and most expected values are tied to a vertex's place in the list, so they depend on the
 * order in which the generators emit faces and corners. Corners start on a cube from −1 to 1, are
 * turned by the block's orientation and then scaled by half its size along the plan axes, while
 * texture coordinates keep to the unturned block.
 */
#include "BlockMeshTesting.h"

#include "Ildermoor/SceneRendering/Blocks/GameVertexData.h"
#include "Plans/Block.h"
#include "Plans/BlockPlanItem.h"
#include "Plans/BlockTypeRegistrar.h"
#include "Plans/Direction.h"
#include "Plans/Material.h"
#include "Utilities/Color.h"
#include "Utilities/ValueText.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <gtest/gtest.h>
#include <vector>

using namespace blockMeshTesting;

namespace
{

// A block type whose shape no generator knows.
constexpr int unknownShapeType = 9701;
// Constructed during static initialisation, ahead of the test bodies.
// GameVertexDataRangesTests.cpp uses the id 9701 too, so the two have to change together.
const BlockTypeRegistrar unknownShapeRegistrar(unknownShapeType, "Unknown Shape", 7, 0, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f,
                                               1.0f, 0.0f, true, false);

// Whether the point lies in the block's solid; the hangar block's tunnel,
// half-width 0.75 along its local x, is outside.
bool insideBlockSolid(const Block::Block& block, const glm::vec3& point)
{
    // This has to settle the slanted shapes too: a point just off an edge block's slope is within
    // the outer bounds, yet must count as outside.
    if (!block.box.contains(point))
        return false;
    if (block.getType().shape != 2)
        return true;
    // The size runs along the plan axes, so the division comes before turning back to local axes.
    // In an unturned hangar of size (1, 2, 3), a point 0.9 above the centre gives y = 0.9 and lies
    // in the solid; the centre gives 0 and lies in the tunnel.
    const glm::vec3 unit =
        block.getOrientation().getInverse().transformNormal((point - block.box.position) / (block.box.size / 2.0f));
    return std::abs(unit.y) >= 0.75f || std::abs(unit.z) >= 0.75f;
}

} // namespace

// The 24 vertices are six quads of four, since a cube corner needs a different normal and
// direction on each of its three faces. So k / 4 picks the quad and k / 8 the pair of opposite
// faces.
TEST(GameVertexData, CubeCornersTexturesAndFaceDirections)
{
    struct Case
    {
        glm::vec3 size;
        // The size of the texture coordinates on the x, y and z face pairs.
        glm::vec2 textureExtents[3];
    };
    const Case cases[] = {
        {{2, 2, 2}, {{0.2f, 0.2f}, {0.2f, 0.2f}, {0.2f, 0.2f}}},
        // Texture coordinates along x (the first on the y and z faces) double.
        {{4, 2, 2}, {{0.2f, 0.2f}, {0.4f, 0.2f}, {0.4f, 0.2f}}},
    };
    // +x, −x, +y, −y, +z, −z quads.
    const uint32_t faceDirections[6] = {1, 0, 3, 2, 5, 4};
    // A quad starting at q is cut into the triangles q, q + 2, q + 1 and q, q + 3, q + 2. The last
    // quad starts at 20, so the list ends in 22.
    const uint32_t firstIndices[9] = {0, 2, 1, 0, 3, 2, 4, 6, 5};

    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.size);
        const GameVertexData data = meshOf(blockOf(hull, c.size));
        ASSERT_EQ(data.vertices.size(), 24u);
        ASSERT_EQ(data.indices.size(), 36u);
        EXPECT_EQ(std::vector<uint32_t>(data.indices.begin(), data.indices.begin() + 9),
                  std::vector<uint32_t>(std::begin(firstIndices), std::end(firstIndices)));
        EXPECT_EQ(data.indices.back(), 22u);
        for (std::size_t k = 0; k < data.vertices.size(); ++k)
        {
            SCOPED_TRACE(k);
            const FullVertex& vertex = data.vertices[k];
            EXPECT_EQ(glm::abs(vertex.position), c.size / 2.0f);
            EXPECT_EQ(glm::abs(vertex.texcoord), c.textureExtents[k / 8]);
            EXPECT_EQ(vertex.index, faceDirections[k / 4]);
            EXPECT_EQ(vertex.normal, Direction(int32_t(faceDirections[k / 4])).toVector());
            EXPECT_EQ(vertex.light, glm::vec3(0.0f));
            EXPECT_EQ(vertex.util0, glm::vec4(0.0f));
        }
        // The first corner of the +x quad, (1, 1, −1), and of the +y quad, (−1, 1, 1).
        EXPECT_EQ(data.vertices[0].position, glm::vec3(1, 1, -1) * c.size / 2.0f);
        EXPECT_EQ(data.vertices[0].texcoord, glm::vec2(-c.textureExtents[0].x, c.textureExtents[0].y));
        EXPECT_EQ(data.vertices[8].texcoord, glm::vec2(-c.textureExtents[1].x, c.textureExtents[1].y));
    }
}

// The cross product of a triangle's edges gives the side it faces; a small step that way must
// leave the solid, and one the other way must enter it. The unequal sizes catch normals taken
// before scaling: the unturned edge slope faces along (0, 3, −2), and (0, 1, −1) would reach a
// cosine of only 0.98.
TEST(GameVertexData, EveryShapeHasItsCountsAndFacesOutwards)
{
    struct Case
    {
        int typeId;
        std::size_t vertices;
        std::size_t indices;
    };
    const Case cases[] = {
        {hull, 24, 36},
        {light, 24, 36},
        {hangar, 48, 96},
        {edge, 18, 24},
        {tetrahedronCorner, 12, 12},
        {pyramidCorner, 16, 18},
        {innerCorner, 24, 30},
        {unknownShapeType, 0, 0},
    };
    const Direction orientations[][2] = {
        {DirectionType::PositiveZ, DirectionType::PositiveY},
        {DirectionType::PositiveX, DirectionType::PositiveY},
        {DirectionType::NegativeY, DirectionType::PositiveZ},
        {DirectionType::NegativeX, DirectionType::NegativeZ},
    };

    for (const Case& c : cases)
        for (const auto& orientation : orientations)
        {
            const Block::Block block = blockOf(c.typeId, {1, 2, 3}, {5, -3, 2}, orientation[0], orientation[1]);
            SCOPED_TRACE(testing::Message() << "type " << c.typeId << ", look " << orientation[0].toString() << ", up "
                                            << orientation[1].toString());
            const GameVertexData data = meshOf(block);
            ASSERT_EQ(data.vertices.size(), c.vertices);
            ASSERT_EQ(data.indices.size(), c.indices);
            for (std::size_t k = 0; k < data.indices.size(); k += 3)
            {
                SCOPED_TRACE(testing::Message() << "triangle " << k / 3);
                const FullVertex& a = data.vertices[data.indices[k]];
                const FullVertex& b = data.vertices[data.indices[k + 1]];
                const FullVertex& v = data.vertices[data.indices[k + 2]];
                const glm::vec3 outwards = glm::normalize(glm::cross(b.position - a.position, v.position - a.position));
                const glm::vec3 centroid = (a.position + b.position + v.position) / 3.0f;
                // The step stays well below the thinnest hangar wall, a quarter of the half size
                // 0.5, or 0.125, so it cannot come out on the far side.
                EXPECT_FALSE(insideBlockSolid(block, centroid + 0.01f * outwards));
                EXPECT_TRUE(insideBlockSolid(block, centroid - 0.01f * outwards));
                for (const FullVertex* corner : {&a, &b, &v})
                {
                    EXPECT_GT(glm::dot(corner->normal, outwards), 0.999f);
                    EXPECT_EQ(corner->index, uint32_t(Direction::fromVector(corner->normal).value));
                }
            }
        }
}

// Equal sides give the slants components of equal size, which brings out how ties are settled.
// Directions count −x, +x, −y, +y, −z, +z from 0, so the edge slope's 3 means that y wins over z.
TEST(GameVertexData, SlantedFacesGetTheirTriangleNormals)
{
    struct Case
    {
        int typeId;
        glm::vec3 size;
        std::size_t firstVertex;
        std::size_t vertexCount;
        glm::vec3 normal;
        uint32_t direction;
    };
    const float r2 = std::sqrt(0.5f);
    const float r3 = 1.0f / std::sqrt(3.0f);
    const Case cases[] = {
        {edge, {2, 2, 2}, 14, 4, {0, r2, -r2}, 3},               // the slope
        {tetrahedronCorner, {2, 2, 2}, 9, 3, {-r3, r3, -r3}, 1}, // three equal components give "x"
        {innerCorner, {2, 2, 2}, 21, 3, {-r3, r3, -r3}, 1},
        {pyramidCorner, {2, 2, 2}, 13, 3, {-r2, r2, 0}, 0}, // x wins the tie with y
        {edge, {0, 0, 0}, 0, 18, {0, 0, 0}, 1},             // no area: no normal, direction "x"
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "type " << c.typeId << ", size " << c.size);
        const GameVertexData data = meshOf(blockOf(c.typeId, c.size));
        for (std::size_t k = c.firstVertex; k < c.firstVertex + c.vertexCount; ++k)
        {
            SCOPED_TRACE(k);
            // For the block without size, normalizing a zero vector would give NaN, and a NaN
            // distance fails this check.
            EXPECT_NEAR(glm::distance(data.vertices[k].normal, c.normal), 0.0f, 1e-6f);
            EXPECT_EQ(data.vertices[k].index, c.direction);
        }
    }
}

TEST(GameVertexData, TexturesComeFromTheUnrotatedBlock)
{
    const GameVertexData plain = meshOf(blockOf(light, {2, 4, 6}));
    const GameVertexData turned =
        meshOf(blockOf(light, {2, 4, 6}, {0, 0, 0}, DirectionType::PositiveX, DirectionType::PositiveY));
    ASSERT_EQ(turned.vertices.size(), plain.vertices.size());
    for (std::size_t k = 0; k < plain.vertices.size(); ++k)
        EXPECT_EQ(turned.vertices[k].texcoord, plain.vertices[k].texcoord) << k;

    // Right becomes −z and look +x; the size scales the turned corner along the plan axes.
    const FullVertex& corner = turned.vertices[0];
    // Unturned, this is (1, 1, −1) on the +x face. Turning makes it (−1, 1, −1), and half the
    // size, (1, 2, 3), scales that to (−1, 2, −3). The texture coordinates remain a tenth of the z
    // and y sizes, 6 and 4, although the turned face spans x and y.
    EXPECT_EQ(corner.position, glm::vec3(-1, 2, -3));
    EXPECT_EQ(corner.normal, glm::vec3(0, 0, -1));
    EXPECT_EQ(corner.index, 4u);
    EXPECT_EQ(corner.texcoord, glm::vec2(-0.6f, 0.4f));
}

// Four-argument colours begin with alpha. The expected tints go through the same kind of
// conversion from floats to a Color, so the test does not depend on the actual colour of titanium.
TEST(GameVertexData, MixesTheBlockColourWithItsMaterial)
{
    const Material titanium(MaterialType::Titanium);
    const glm::vec3 tint = titanium.getBlockColor().toVec3();
    struct Case
    {
        Color color;
        Color expected;
    };
    const Case cases[] = {
        // Opaque: the colour as it is.
        {Color(255, 200, 100, 50), Color(255, 200, 100, 50)},
        // Transparent: each channel times the material's block colour, made opaque.
        {Color(0, 200, 100, 50), Color(Color(200, 100, 50).toVec3() * tint)},
        {Color(0, 255, 255, 255), Color(tint)},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.color);
        Block::Block block = blockOf(edge, {1, 1, 1});
        block.color = c.color;
        block.material = titanium;
        for (const FullVertex& vertex : meshOf(block).vertices)
            EXPECT_EQ(vertex.color, c.expected);
    }
}

// The block's red reaches only the vertices from 16 on. Vertices 0 to 3 are the floor and 4 to 15
// the ceiling and walls, so emitting the faces in another order would shift these limits.
TEST(GameVertexData, HangarTunnelKeepsItsGreys)
{
    Block::Block block = blockOf(hangar, {3, 3, 3});
    block.color = Color(255, 255, 0, 0);
    const GameVertexData data = meshOf(block);
    ASSERT_EQ(data.vertices.size(), 48u);
    for (std::size_t k = 0; k < data.vertices.size(); ++k)
    {
        const Color expected = k < 4 ? Color(26, 26, 26) : k < 16 ? Color(204, 204, 204) : Color(255, 0, 0);
        EXPECT_EQ(data.vertices[k].color, expected) << k;
    }
}

// The sizes double from axis to axis, so with a factor of 0.1 a value tells its axis: 0.1 for x,
// 0.2 for y, 0.4 for z. Where the hangar uses 0.2 they become 0.2, 0.4 and 0.8. Only the sign of a
// hangar corner counts, so the floor's z of 0.75 still gives the full 0.8.
TEST(GameVertexData, ListedTextureCoordinates)
{
    struct Case
    {
        int typeId;
        std::size_t vertex;
        glm::vec2 texcoord;
    };
    // A block of size (1, 2, 4): factors of 0.1 give 0.1, 0.2 and 0.4.
    const Case cases[] = {
        {tetrahedronCorner, 9, {-0.4f, -0.2f}}, // the slanted face: (1, 1, 1)
        {tetrahedronCorner, 10, {-0.1f, -0.4f}},
        {tetrahedronCorner, 11, {0.1f, -0.4f}},
        {pyramidCorner, 10, {-0.4f, -0.2f}}, // the first slanted triangle
        {pyramidCorner, 11, {-0.1f, -0.4f}},
        {pyramidCorner, 12, {0.1f, -0.4f}},
        {pyramidCorner, 13, {-0.4f, -0.2f}}, // the second
        {pyramidCorner, 14, {-0.1f, 0.4f}},
        {pyramidCorner, 15, {-0.1f, -0.4f}},
        {innerCorner, 18, {0.1f, 0.4f}}, // the +y triangle
        {innerCorner, 19, {-0.1f, -0.4f}},
        {innerCorner, 20, {0.1f, -0.4f}},
        {innerCorner, 21, {0.1f, 0.4f}}, // the slanted triangle, half the factor on its last corner
        {innerCorner, 22, {0.1f, -0.4f}},
        {innerCorner, 23, {0.05f, 0.4f}},
        {edge, 14, {0.4f, 0.2f}},    // the slope's (1, 1, 1) as on an x face
        {hangar, 0, {-0.2f, 0.8f}},  // the floor's (−1, −0.75, 0.75): signs, factor 0.2
        {hangar, 4, {-0.1f, -0.4f}}, // the ceiling's (−1, 0.75, −0.75)
        {hangar, 8, {-0.1f, -0.2f}}, // the wall's (−1, −0.75, −0.75)
        {hangar, 20, {-0.8f, 0.4f}}, // the +x frame's inner (1, 0.75, −0.75)
        {hangar, 16, {-0.4f, 0.2f}}, // its outer (1, 1, −1)
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "type " << c.typeId << ", vertex " << c.vertex);
        const GameVertexData data = meshOf(blockOf(c.typeId, {1, 2, 4}));
        // Ends the test before the lookup below could run past a shape that emits fewer vertices.
        ASSERT_LT(c.vertex, data.vertices.size());
        EXPECT_EQ(data.vertices[c.vertex].texcoord, c.texcoord);
    }
}
