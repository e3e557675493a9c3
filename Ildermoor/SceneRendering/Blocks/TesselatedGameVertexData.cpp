// The generator frame of TesselatedGameVertexData, the patch tables of the
// six shapes and the choice of each patch's cell counts.
#include "TesselatedGameVertexData.h"

#include "Plans/Block.h"
#include "Plans/Box.h"
#include "Utilities/Matrix.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <glm/vec3.hpp>
#include <utility>

namespace
{

// A count of a patch table, from the block's cell counts along its own x, y
// and z axes.
enum class PatchCount : uint8_t
{
    Zero,
    X,
    Y,
    Z,
    LargerOfYZ,
    EighthOfY,
    EighthOfZ,
};

struct PatchQuadRow
{
    uint32_t q0, q1, q2, q3;
    PatchCount u, v;
};

struct PatchTriangleRow
{
    uint32_t c0, c1, c2;
};

struct ShapePatchTable
{
    std::span<const PatchQuadRow> quads;
    std::span<const PatchTriangleRow> triangles;
};

// Corner numbers are those of the vertices that the base generator of the
// shape makes, in its order (GameVertexDataShapes.cpp). A namespace of
// their own keeps the counts' short names out of the unity batches.
namespace patchTables
{

using enum PatchCount;

constexpr PatchQuadRow cubePatchQuads[] = {
    {2, 3, 1, 0, Y, Z},     {5, 6, 4, 7, Z, Y},     {9, 10, 8, 11, X, Z},
    {13, 14, 12, 15, X, Z}, {17, 18, 16, 19, X, Y}, {21, 22, 20, 23, X, Y},
};

// The four tunnel walls stay single cells; the rims are strips of an eighth
// of the block's width.
constexpr PatchQuadRow hangarPatchQuads[] = {
    {0, 1, 3, 2, Zero, Zero},       {4, 5, 7, 6, Zero, Zero},       {8, 9, 11, 10, Zero, Zero},
    {12, 13, 15, 14, Zero, Zero},   {17, 21, 16, 20, EighthOfZ, Y}, {21, 17, 22, 18, EighthOfY, Z},
    {19, 16, 23, 20, Z, EighthOfY}, {22, 18, 23, 19, EighthOfZ, Y}, {28, 24, 29, 25, EighthOfZ, Y},
    {29, 25, 30, 26, EighthOfY, Z}, {30, 26, 31, 27, EighthOfZ, Y}, {27, 24, 31, 28, Z, EighthOfY},
    {33, 34, 32, 35, X, Z},         {38, 39, 37, 36, Z, X},         {42, 43, 41, 40, Y, X},
    {47, 44, 46, 45, X, Y},
};

constexpr PatchQuadRow wedgePatchQuads[] = {
    {1, 2, 0, 3, X, Z},
    {5, 6, 4, 7, X, Y},
    {16, 17, 15, 14, X, LargerOfYZ},
};
constexpr PatchTriangleRow wedgePatchTriangles[] = {{8, 10, 9}, {11, 13, 12}};

constexpr PatchTriangleRow tetrahedronPatchTriangles[] = {{0, 2, 1}, {4, 3, 5}, {8, 7, 6}, {9, 11, 10}};

constexpr PatchQuadRow innerCornerPatchQuads[] = {
    {1, 2, 0, 3, X, Z},
    {5, 6, 4, 7, X, Y},
    {10, 11, 9, 8, Z, Y},
};
constexpr PatchTriangleRow innerCornerPatchTriangles[] = {{13, 12, 14}, {15, 17, 16}, {20, 19, 18}, {21, 23, 22}};

constexpr PatchQuadRow pyramidPatchQuads[] = {{1, 2, 0, 3, X, Z}};
constexpr PatchTriangleRow pyramidPatchTriangles[] = {{5, 4, 6}, {9, 8, 7}, {10, 12, 11}, {13, 15, 14}};

constexpr ShapePatchTable cubePatches{cubePatchQuads, {}};
constexpr ShapePatchTable hangarPatches{hangarPatchQuads, {}};
constexpr ShapePatchTable wedgePatches{wedgePatchQuads, wedgePatchTriangles};
constexpr ShapePatchTable tetrahedronPatches{{}, tetrahedronPatchTriangles};
constexpr ShapePatchTable innerCornerPatches{innerCornerPatchQuads, innerCornerPatchTriangles};
constexpr ShapePatchTable pyramidPatches{pyramidPatchQuads, pyramidPatchTriangles};

} // namespace patchTables

// Cells along the block's own right, up and look axes: the edges of the
// turned shape measured where they lie, whatever the orientation.
std::array<int, 3> blockCellCounts(const Block::Block& block, float cellSize)
{
    const Matrix orientation = block.getOrientation();
    const glm::vec3& size = block.box.size;
    return {TesselatedGameVertexData::cellCount(glm::length(size * orientation.getRight()), cellSize),
            TesselatedGameVertexData::cellCount(glm::length(size * orientation.getUp()), cellSize),
            TesselatedGameVertexData::cellCount(glm::length(size * orientation.getLook()), cellSize)};
}

int patchCount(PatchCount count, const std::array<int, 3>& cells)
{
    using enum PatchCount;
    switch (count)
    {
    case Zero:
        return 0;
    case X:
        return cells[0];
    case Y:
        return cells[1];
    case Z:
        return cells[2];
    case LargerOfYZ:
        return std::max(cells[1], cells[2]);
    case EighthOfY:
        return cells[1] / 8;
    case EighthOfZ:
        return cells[2] / 8;
    }
    return 0;
}

void listPatches(const ShapePatchTable& table, const Block::Block& block, std::span<const FullVertex> corners,
                 float cellSize, std::vector<TesselatedGameVertexData::Patch>& patches)
{
    patches.clear();
    const std::array<int, 3> cells = blockCellCounts(block, cellSize);
    for (const PatchQuadRow& row : table.quads)
        patches.push_back({row.q0, row.q1, row.q2, row.q3, patchCount(row.u, cells), patchCount(row.v, cells)});
    for (const PatchTriangleRow& row : table.triangles)
        patches.push_back(TesselatedGameVertexData::makeTrianglePatch(corners, row.c0, row.c1, row.c2, cellSize));
}

float absoluteCosine(const glm::vec3& from, const glm::vec3& to1, const glm::vec3& to2)
{
    const glm::vec3 a = to1 - from;
    const glm::vec3 b = to2 - from;
    return std::abs(glm::dot(a, b)) / (glm::length(a) * glm::length(b));
}

} // namespace

bool TesselatedGameVertexData::isUsableCellSize(float size)
{
    return std::isfinite(size) && size > 0.0f;
}

int TesselatedGameVertexData::cellCount(float length, float cellSize)
{
    const float cells = length / cellSize;
    // Cut while still a float: an int conversion of a quotient out of range is undefined.
    if (!(cells >= 1.0f))
        return 0;
    if (cells >= float(maxCellsPerSide))
        return maxCellsPerSide;
    return int(cells);
}

float TesselatedGameVertexData::cellSize() const
{
    return isUsableCellSize(tesselationSize) ? tesselationSize : 1.0f;
}

TesselatedGameVertexData::Patch TesselatedGameVertexData::makeTrianglePatch(std::span<const FullVertex> corners,
                                                                            uint32_t c0, uint32_t c1, uint32_t c2,
                                                                            float cellSize)
{
    const glm::vec3& p0 = corners[c0].position;
    const glm::vec3& p1 = corners[c1].position;
    const glm::vec3& p2 = corners[c2].position;
    const float a0 = absoluteCosine(p0, p1, p2);
    const float a1 = absoluteCosine(p1, p2, p0);
    const float a2 = absoluteCosine(p2, p0, p1);

    // The corners are rotated, never swapped, so the triangle keeps its winding.
    uint32_t apex = c2;
    uint32_t base0 = c0;
    uint32_t base1 = c1;
    if (a0 > a1 && a0 > a2)
    {
        apex = c0;
        base0 = c1;
        base1 = c2;
    }
    else if (a0 < a1 && a1 > a2)
    {
        apex = c1;
        base0 = c2;
        base1 = c0;
    }
    const glm::vec3& top = corners[apex].position;
    const float baseLength = glm::distance(corners[base0].position, corners[base1].position);
    const float sideLength =
        (glm::distance(top, corners[base0].position) + glm::distance(top, corners[base1].position)) / 2.0f;
    return {apex, apex, base0, base1, cellCount(baseLength, cellSize), cellCount(sideLength, cellSize)};
}

template <typename Table, typename Generate>
void TesselatedGameVertexData::tesselate(const Block::Block& block, const Table& table, Generate generateBase)
{
    // The base generator writes into empty lists; the geometry so far waits
    // in the scratch lists and comes back even when the generator throws.
    cornerList.clear();
    discardedIndices.clear();
    vertices.swap(cornerList);
    indices.swap(discardedIndices);
    struct StorageBack
    {
        TesselatedGameVertexData& data;
        ~StorageBack()
        {
            data.vertices.swap(data.cornerList);
            data.indices.swap(data.discardedIndices);
        }
    };
    {
        const StorageBack back{*this};
        generateBase();
    }
    listPatches(table, block, cornerList, cellSize(), patchList);
    tesselatePatches(block, cornerList, patchList);
}

// Each calls its base generator by its qualified name: a call through a
// pointer to the virtual member would come back here.
void TesselatedGameVertexData::addCube(const Block::Block& block)
{
    tesselate(block, patchTables::cubePatches, [&] { GameVertexData::addCube(block); });
}

void TesselatedGameVertexData::addHangarBlock(const Block::Block& block)
{
    tesselate(block, patchTables::hangarPatches, [&] { GameVertexData::addHangarBlock(block); });
}

void TesselatedGameVertexData::addWedge(const Block::Block& block)
{
    tesselate(block, patchTables::wedgePatches, [&] { GameVertexData::addWedge(block); });
}

void TesselatedGameVertexData::addTetrahedronCorner(const Block::Block& block)
{
    tesselate(block, patchTables::tetrahedronPatches, [&] { GameVertexData::addTetrahedronCorner(block); });
}

void TesselatedGameVertexData::addPyramidCorner(const Block::Block& block)
{
    tesselate(block, patchTables::pyramidPatches, [&] { GameVertexData::addPyramidCorner(block); });
}

void TesselatedGameVertexData::addInnerCorner(const Block::Block& block)
{
    tesselate(block, patchTables::innerCornerPatches, [&] { GameVertexData::addInnerCorner(block); });
}
