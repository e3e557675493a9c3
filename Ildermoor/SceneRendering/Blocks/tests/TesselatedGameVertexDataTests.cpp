#include "BlockMeshTesting.h"
#include "Ildermoor/SceneRendering/tests/OcclusionTesting.h"

#include "Ildermoor/SceneRendering/Blocks/TesselatedGameVertexData.h"
#include "Plans/Block.h"
#include "Plans/BlockPlanItem.h"
#include "Plans/Direction.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <glm/geometric.hpp>
#include <glm/vec3.hpp>
#include <gtest/gtest.h>
#include <limits>
#include <stdexcept>
#include <vector>

namespace blockMeshTesting
{
namespace
{

constexpr int armor = 8; // category 7
constexpr int glass = 170;

// The twice-area vectors of the triangles, summed per face direction of
// their first corner: the same surface, facing the same way, gives the same sums.
std::array<glm::vec3, 6> areaByDirection(const VertexData& data)
{
    std::array<glm::vec3, 6> sums{};
    for (std::size_t k = 0; k + 2 < data.indices.size(); k += 3)
    {
        const FullVertex& a = data.vertices[data.indices[k]];
        const FullVertex& b = data.vertices[data.indices[k + 1]];
        const FullVertex& c = data.vertices[data.indices[k + 2]];
        sums[a.index % 6] += glm::cross(b.position - a.position, c.position - a.position);
    }
    return sums;
}

// Every vertex's index field names the direction of its normal.
std::size_t verticesOffTheirDirection(const VertexData& data)
{
    std::size_t off = 0;
    for (const FullVertex& vertex : data.vertices)
        if (glm::length(vertex.normal) > 0.0f && vertex.index != uint32_t(Direction::fromVector(vertex.normal).value))
            ++off;
    return off;
}

TesselatedGameVertexData tesselatedOf(const Block::Block& block, float cellSize)
{
    TesselatedGameVertexData data;
    data.tesselationSize = cellSize;
    data.addBlockShape(block);
    return data;
}

// The longest edge of the triangles as a multiple of the cell size.
float longestEdgeInCells(const VertexData& data, float cellSize)
{
    float longest = 0.0f;
    for (std::size_t k = 0; k + 2 < data.indices.size(); k += 3)
        for (std::size_t corner = 0; corner < 3; ++corner)
        {
            const glm::vec3& a = data.vertices[data.indices[k + corner]].position;
            const glm::vec3& b = data.vertices[data.indices[k + (corner + 1) % 3]].position;
            longest = std::max(longest, glm::distance(a, b) / cellSize);
        }
    return longest;
}

// Vertices per face direction.
std::array<std::size_t, 6> verticesByDirection(const VertexData& data)
{
    std::array<std::size_t, 6> counts{};
    for (const FullVertex& vertex : data.vertices)
        ++counts[vertex.index % 6];
    return counts;
}

} // namespace

TEST(TesselatedGameVertexData, WithoutATreeEveryShapeKeepsItsSurfaceInMoreCells)
{
    struct Case
    {
        const char* name;
        Block::Block block;
        float cellSize;
    };
    const Case cases[] = {
        {"cube", blockOf(hull, {1, 1, 1}), 1.0f},
        {"long cube", blockOf(hull, {0.5f, 2, 3}, {4, 5, 6}), 0.5f},
        {"turned light", blockOf(light, {1, 2, 3}, {0, 0, 0}, DirectionType::PositiveX, DirectionType::NegativeZ),
         0.5f},
        {"hangar", blockOf(hangar, {8, 8, 8}), 1.0f},
        {"turned hangar", blockOf(hangar, {4, 8, 16}, {1, 1, 1}, DirectionType::NegativeY, DirectionType::PositiveX),
         1.0f},
        {"edge", blockOf(edge, {2, 3, 4}), 0.5f},
        // Turned a third round the diagonal: local x, y and z along the plan's y, z and x.
        {"turned edge", blockOf(edge, {2, 3, 4}, {0, 0, 0}, DirectionType::PositiveX, DirectionType::PositiveZ), 0.5f},
        {"turned inner corner",
         blockOf(innerCorner, {1, 2, 4}, {0, 0, 0}, DirectionType::PositiveX, DirectionType::PositiveZ), 0.25f},
        {"turned pyramid corner",
         blockOf(pyramidCorner, {1, 2, 4}, {0, 0, 0}, DirectionType::PositiveX, DirectionType::PositiveZ), 0.25f},
        {"turned tetrahedron corner",
         blockOf(tetrahedronCorner, {1, 2, 4}, {0, 0, 0}, DirectionType::PositiveX, DirectionType::PositiveZ), 0.25f},
        {"tetrahedron corner", blockOf(tetrahedronCorner, {3, 3, 3}), 1.0f},
        {"inner corner", blockOf(innerCorner, {2, 4, 3}), 0.5f},
        {"pyramid corner", blockOf(pyramidCorner, {3, 2, 4}, {0, 0, 0}, DirectionType::NegativeX), 0.5f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const GameVertexData base = meshOf(c.block);
        const TesselatedGameVertexData tesselated = tesselatedOf(c.block, c.cellSize);

        EXPECT_GT(tesselated.vertices.size(), base.vertices.size());
        EXPECT_EQ(verticesOffTheirDirection(tesselated), 0u);
        // Cells follow each face's own edges, however the block is turned
        // (but for the hangar's tunnel walls, single cells by design).
        if (c.block.getType().shape != 2)
        {
            EXPECT_LT(longestEdgeInCells(tesselated, c.cellSize), 2.5f);
        }
        const std::array<glm::vec3, 6> expected = areaByDirection(base);
        const std::array<glm::vec3, 6> actual = areaByDirection(tesselated);
        for (std::size_t direction = 0; direction < 6; ++direction)
        {
            SCOPED_TRACE(direction);
            EXPECT_LT(glm::distance(actual[direction], expected[direction]),
                      1e-3f * glm::length(expected[direction]) + 1e-4f);
        }
    }
}

TEST(TesselatedGameVertexData, FacesGetOneCellMorePerSideThanWholeCellsFitAlongIt)
{
    struct Case
    {
        const char* name;
        Block::Block block;
        // Per face direction: -x, +x, -y, +y, -z, +z.
        std::array<std::size_t, 6> vertices;
        std::size_t indices;
    };
    const Case cases[] = {
        // 3 x 3 points and 2 x 2 cells per face.
        {"unit cube", blockOf(hull, {1, 1, 1}), {9, 9, 9, 9, 9, 9}, 6 * 24},
        // Edges of 0.5, 2 and 3: x faces 4 x 5 points, y faces 2 x 5, z faces 2 x 4.
        {"edge shorter than the cell", blockOf(hull, {0.5f, 2, 3}), {20, 20, 10, 10, 8, 8}, 2 * 72 + 2 * 24 + 2 * 18},
        // The same block turned so that its 3 long edge lies along x: each
        // face counts along its own edges.
        {"turned oriented cube",
         blockOf(light, {3, 2, 0.5f}, {0, 0, 0}, DirectionType::PositiveX),
         {8, 8, 10, 10, 20, 20},
         2 * 72 + 2 * 24 + 2 * 18},
        // Rims (x faces) 4 x 6 points; tunnel walls 4 and sides 9 on the others.
        {"unit hangar", blockOf(hangar, {1, 1, 1}), {24, 24, 13, 13, 13, 13}, 4 * 6 + 8 * 12 + 4 * 24},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const TesselatedGameVertexData data = tesselatedOf(c.block, 1.0f);
        EXPECT_EQ(verticesByDirection(data), c.vertices);
        EXPECT_EQ(data.indices.size(), c.indices);
    }
}

TEST(TesselatedGameVertexData, TheHangarTunnelStaysFourSingleCells)
{
    const Block::Block block = blockOf(hangar, {16, 16, 16});
    const GameVertexData base = meshOf(block);
    const TesselatedGameVertexData tesselated = tesselatedOf(block, 1.0f);

    // Each tunnel quad's grid is its corners (q0, q1, q2, q3) = (0, 1, 3, 2) and on.
    for (std::size_t quad = 0; quad < 4; ++quad)
        for (const auto [corner, baseCorner] : {std::array<std::size_t, 2>{0, 0}, {1, 1}, {2, 3}, {3, 2}})
        {
            SCOPED_TRACE(quad * 4 + corner);
            EXPECT_EQ(tesselated.vertices[quad * 4 + corner].position, base.vertices[quad * 4 + baseCorner].position);
        }
    // The rims are strips 2 cells wide (16 / 8), the sides 17 x 17 cells.
    EXPECT_EQ(tesselated.vertices.size(), 16u + 8 * (4 * 18) + 4 * (18 * 18));
}

TEST(TesselatedGameVertexData, TrianglePatchesTakeTheirApexByTheLargestAbsoluteCosine)
{
    struct Case
    {
        const char* name;
        glm::vec3 corners[3];
        // Corner numbers of apex, first and second base corner.
        uint32_t apex, base0, base1;
        int u, v;
    };
    const Case cases[] = {
        {"sharp at c0", {{0, 0, 0}, {10, 1, 0}, {10, -1, 0}}, 0, 1, 2, 2, 10},
        {"sharp at c1", {{10, -1, 0}, {0, 0, 0}, {10, 1, 0}}, 1, 2, 0, 2, 10},
        {"sharp at c2", {{10, 1, 0}, {10, -1, 0}, {0, 0, 0}}, 2, 0, 1, 2, 10},
        // Cosines 0, 0.6 and 0.8: the base (c0, c1) is 3 long, the sides 4 and 5.
        {"right angle at c0", {{0, 0, 0}, {3, 0, 0}, {0, 4, 0}}, 2, 0, 1, 3, 4},
        // Ties never take the earlier corner: a1 = a2 goes to c2, a0 = a1 to
        // c2, and a0 = a2 above a1 to c2 as well.
        {"tie of c1 and c2", {{0, 0, 0}, {2, 0, 0}, {0, 2, 0}}, 2, 0, 1, 2, 2},
        {"tie of c0 and c1", {{2, 0, 0}, {0, 2, 0}, {0, 0, 0}}, 2, 0, 1, 2, 2},
        {"tie of c0 and c2", {{2, 0, 0}, {0, 0, 0}, {0, 2, 0}}, 2, 0, 1, 2, 2},
        // A corner repeated: no cosine is a number.
        {"degenerate", {{0, 0, 0}, {0, 0, 0}, {3, 0, 0}}, 2, 0, 1, 0, 3},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        std::vector<FullVertex> corners(3);
        for (std::size_t k = 0; k < 3; ++k)
            corners[k].position = c.corners[k];
        const TesselatedGameVertexData::Patch patch =
            TesselatedGameVertexData::makeTrianglePatch(corners, 0, 1, 2, 1.0f);
        EXPECT_EQ(patch.q0, c.apex);
        EXPECT_EQ(patch.q1, c.apex);
        EXPECT_EQ(patch.q2, c.base0);
        EXPECT_EQ(patch.q3, c.base1);
        EXPECT_EQ(patch.u, c.u);
        EXPECT_EQ(patch.v, c.v);
    }
}

TEST(TesselatedGameVertexData, TriangleRowsShortenTowardsTheApex)
{
    // Base 4 long, one row between base and apex: rows of 4 and 2 segments
    // (5 and 3 points), then the apex. Between the first two rows two
    // triangles per common segment and one per further point (6), then a fan
    // of 2 to the apex.
    std::vector<FullVertex> corners(3);
    corners[0].position = {0, 2, 0};
    corners[1].position = {-2, 0, 0};
    corners[2].position = {2, 0, 0};
    TesselatedGameVertexData data;
    data.triangleCells(corners, {0, 0, 1, 2, 4, 1});
    EXPECT_EQ(data.vertices.size(), 5u + 3u + 1u);
    EXPECT_EQ(data.indices.size(), 3u * (6 + 2));
    EXPECT_EQ(data.vertices.back().position, glm::vec3(0, 2, 0));
    // All triangles keep the winding of (apex, base0, base1).
    const glm::vec3 facing =
        glm::cross(corners[1].position - corners[0].position, corners[2].position - corners[0].position);
    for (std::size_t k = 0; k < data.indices.size(); k += 3)
    {
        SCOPED_TRACE(k / 3);
        const glm::vec3 a = data.vertices[data.indices[k]].position;
        const glm::vec3 b = data.vertices[data.indices[k + 1]].position;
        const glm::vec3 c = data.vertices[data.indices[k + 2]].position;
        EXPECT_GT(glm::dot(glm::cross(b - a, c - a), facing), 0.0f);
    }
}

TEST(TesselatedGameVertexData, WithATreeCoveredFacesGoAndOpenFacesStaySingleCells)
{
    struct Case
    {
        const char* name;
        // The first is the block looked at, a unit cube at the origin.
        std::vector<Block::Block> blocks;
        // Its vertices per face direction: -x, +x, -y, +y, -z, +z.
        std::array<std::size_t, 6> vertices;
    };
    const Block::Block subject = blockOf(hull, {1, 1, 1});
    const Case cases[] = {
        {"alone", {subject}, {4, 4, 4, 4, 4, 4}},
        {"beside a hull cube", {subject, blockOf(hull, {1, 1, 1}, {1, 0, 0})}, {4, 0, 4, 4, 4, 4}},
        {"beside armour", {subject, blockOf(armor, {1, 1, 1}, {1, 0, 0})}, {4, 0, 4, 4, 4, 4}},
        {"beside an oriented cube",
         {subject, blockOf(light, {1, 1, 1}, {1, 0, 0}, DirectionType::PositiveX)},
         {4, 0, 4, 4, 4, 4}},
        // Glass and framework are seen through, from either side.
        {"beside glass", {subject, blockOf(glass, {1, 1, 1}, {1, 0, 0})}, {4, 9, 4, 4, 4, 4}},
        {"glass beside a hull cube",
         {blockOf(glass, {1, 1, 1}), blockOf(hull, {1, 1, 1}, {1, 0, 0})},
         {4, 9, 4, 4, 4, 4}},
        {"beside framework", {subject, blockOf(framework, {1, 1, 1}, {1, 0, 0})}, {4, 9, 4, 4, 4, 4}},
        {"glass beside glass", {blockOf(glass, {1, 1, 1}), blockOf(glass, {1, 1, 1}, {1, 0, 0})}, {4, 0, 4, 4, 4, 4}},
        // Only full shapes cover.
        {"beside a hangar", {subject, blockOf(hangar, {1, 1, 1}, {1, 0, 0})}, {4, 9, 4, 4, 4, 4}},
        {"beside an edge", {subject, blockOf(edge, {1, 1, 1}, {1, 0, 0})}, {4, 9, 4, 4, 4, 4}},
        {"beside a corner", {subject, blockOf(tetrahedronCorner, {1, 1, 1}, {1, 0, 0})}, {4, 9, 4, 4, 4, 4}},
        {"beside an inner corner", {subject, blockOf(innerCorner, {1, 1, 1}, {1, 0, 0})}, {4, 9, 4, 4, 4, 4}},
        {"beside a pyramid corner", {subject, blockOf(pyramidCorner, {1, 1, 1}, {1, 0, 0})}, {4, 9, 4, 4, 4, 4}},
        // A smaller neighbour covers nothing; a larger one covers the face,
        // and reaches into the regions in front of the four faces beside it.
        {"beside a smaller cube", {subject, blockOf(hull, {0.5f, 0.5f, 0.5f}, {0.75f, 0, 0})}, {4, 9, 4, 4, 4, 4}},
        {"beside a larger cube", {subject, blockOf(hull, {2, 2, 2}, {1.5f, 0, 0})}, {4, 0, 9, 9, 9, 9}},
        // In front within 10: tessellated; beyond: one cell.
        {"a cube 9 in front", {subject, blockOf(hull, {1, 1, 1}, {9.5f, 0, 0})}, {4, 9, 4, 4, 4, 4}},
        {"a cube 11 in front", {subject, blockOf(hull, {1, 1, 1}, {11.5f, 0, 0})}, {4, 4, 4, 4, 4, 4}},
        // Ten beyond the face's edges, a cube 1 in front still counts.
        {"a cube aside in front", {subject, blockOf(hull, {1, 1, 1}, {1.5f, 10.4f, 0})}, {4, 9, 4, 9, 4, 4}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const occlusionTesting::OcclusionScene scene(c.blocks);
        TesselatedGameVertexData data;
        data.bspTree = &scene.occluders;
        data.addBlock(scene.items[0]);
        EXPECT_EQ(verticesByDirection(data), c.vertices);
        EXPECT_EQ(verticesOffTheirDirection(data), 0u);

        // Without the tree nothing is culled.
        TesselatedGameVertexData untouched;
        untouched.addBlock(scene.items[0]);
        EXPECT_EQ(untouched.vertices.size(), 6u * 9);
    }
}

TEST(TesselatedGameVertexData, ASolidBlockOfCubesKeepsOnlyItsOuterFacesAsSingleCells)
{
    std::vector<Block::Block> blocks;
    for (int z = 0; z < 4; ++z)
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 4; ++x)
                blocks.push_back(blockOf(hull, {1, 1, 1}, glm::vec3(x, y, z)));
    const occlusionTesting::OcclusionScene scene(blocks);
    TesselatedGameVertexData data;
    data.bspTree = &scene.occluders;
    data.reserveForBlocks(scene.itemPointers());
    // 6 sides of 4 x 4 faces, each 4 vertices and 6 indices.
    EXPECT_EQ(data.vertices.size(), 6u * 16 * 4);
    EXPECT_EQ(data.indices.size(), 6u * 16 * 6);
    EXPECT_EQ(data.blockRanges.size(), blocks.size());
}

TEST(TesselatedGameVertexData, UnusableCellSizesCountAsOneAndCountsStayBounded)
{
    const Block::Block cube = blockOf(hull, {1, 1, 1});
    const std::size_t atOne = tesselatedOf(cube, 1.0f).vertices.size();
    for (const float size :
         {0.0f, -1.0f, std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()})
    {
        SCOPED_TRACE(size);
        EXPECT_FALSE(TesselatedGameVertexData::isUsableCellSize(size));
        EXPECT_EQ(tesselatedOf(cube, size).vertices.size(), atOne);
    }

    struct Case
    {
        float length;
        float cellSize;
        int cells;
    };
    const Case cases[] = {
        {1.0f, 1e-30f, TesselatedGameVertexData::maxCellsPerSide},
        {1e30f, 1.0f, TesselatedGameVertexData::maxCellsPerSide},
        {3.0f, 0.0f, TesselatedGameVertexData::maxCellsPerSide},
        {0.0f, 0.0f, 0},
        {-2.0f, 1.0f, 0},
        {std::numeric_limits<float>::quiet_NaN(), 1.0f, 0},
        {2.99f, 1.0f, 2},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.length);
        EXPECT_EQ(TesselatedGameVertexData::cellCount(c.length, c.cellSize), c.cells);
    }

    // The tiniest size on a rod 1 long and far thinner still: the sides
    // along it stop at the bound, 256 x 2 points; the ends stay one cell.
    const TesselatedGameVertexData tiny = tesselatedOf(blockOf(hull, {1, 1e-31f, 1e-31f}), 1e-30f);
    EXPECT_EQ(tiny.vertices.size(), 2u * 4 + 4u * 256 * 2);
    EXPECT_EQ(tiny.indices.size(), 2u * 6 + 4u * 255 * 6);
}

TEST(TesselatedGameVertexData, ABlockThatCannotBeMadeLeavesTheGeometryAsItWas)
{
    TesselatedGameVertexData data;
    data.addBlockShape(blockOf(hull, {1, 1, 1}));
    const std::vector<FullVertex> before = data.vertices;
    const std::vector<uint32_t> indicesBefore = data.indices;

    Block::Block broken = blockOf(light, {1, 1, 1});
    broken.box.up.value = 7;
    EXPECT_THROW(data.addBlockShape(broken), std::invalid_argument);
    ASSERT_EQ(data.vertices.size(), before.size());
    EXPECT_EQ(data.vertices.back().position, before.back().position);
    EXPECT_EQ(data.indices, indicesBefore);
}

} // namespace blockMeshTesting
