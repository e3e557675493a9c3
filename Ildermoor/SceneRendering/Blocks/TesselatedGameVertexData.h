// Block geometry for ambient occlusion seen from near: every face of a block
// replaced by a grid of cells of about tesselationSize, so that the light
// computed per vertex can vary across a face.
//
// Each generator (the six of GameVertexData, overridden) first runs the base
// generator of its shape on empty lists and takes the vertices it made as the
// block's corners; then it lists the block's patches (quads of four corners
// and triangles, with a cell count along each of their two directions) and
// appends every patch as cells. The vertices of a cell corner are
// interpolated from the patch's corners (lerp), so they keep the corner's
// face direction in their index field, and the triangles keep the base
// shape's winding. Cell counts along an edge are floor(length / size),
// measured along the block's own axes, so a side of a face gets
// floor(extent / size) + 1 cells: a unit cube face at size 1 becomes 2 x 2
// cells, 9 vertices and 24 indices.
//
// With bspTree set (the plan's blocks, the blocks added being the tree's
// own) a face that a full block covers is dropped (isFaceHidden), and a
// face of a full block with no other block within 10 in front of it stays
// one cell (hasNeighbourNear): solid interiors cost nothing, open hull stays
// cheap. Without a tree every face is tessellated and none is dropped.
//
// A tesselationSize that is not a finite number above 0 is taken as 1, and
// every count is cut to maxCellsPerSide before it becomes an int, so a tiny
// size costs at most 256 x 256 vertices per quad instead of overflowing.
// Lengths are in plan units. Errors: as the base generators (an invalid
// orientation throws before anything is appended, and the lists stay as
// they were).
//
// Threads: as GameVertexData: one thread at a time per object; the tree is
// only read, so objects on several threads may share one.
#pragma once

#include "Ildermoor/SceneRendering/Blocks/GameVertexData.h"

#include <cstdint>
#include <span>
#include <vector>

class Box;

class TesselatedGameVertexData : public GameVertexData
{
public:
    // Four corner indices into the block's corner list and the cell counts
    // along q0 → q1 (u) and q0 → q2 (v). A triangle has q0 = q1, its apex,
    // and its base q2 → q3.
    struct Patch
    {
        uint32_t q0 = 0;
        uint32_t q1 = 0;
        uint32_t q2 = 0;
        uint32_t q3 = 0;
        int u = 0;
        int v = 0;
    };

    // The largest cell count along one side of a patch: a quad then has at
    // most 256 x 256 vertices.
    static constexpr int maxCellsPerSide = 254;

    // The plan's blocks, for culling and the one-cell decision; null: none.
    // Not owned; it must outlive the adding of blocks.
    const BlockTree* bspTree = nullptr;
    // The target cell size.
    float tesselationSize = 1.0f;

    void addCube(const Block::Block& block) override;
    void addHangarBlock(const Block::Block& block) override;
    void addWedge(const Block::Block& block) override;
    void addTetrahedronCorner(const Block::Block& block) override;
    void addPyramidCorner(const Block::Block& block) override;
    void addInnerCorner(const Block::Block& block) override;

    // True for a finite size above 0; any other size counts as 1.
    static bool isUsableCellSize(float size);
    // floor(length / cellSize) within 0 to maxCellsPerSide; 0 when the
    // quotient is not a number.
    static int cellCount(float length, float cellSize);

    // The triangle c0, c1, c2 of the corners as a patch. With a0, a1 and a2
    // the absolute cosines of its angles at c0, c1 and c2: apex c0 and base
    // (c1, c2) when a0 is greater than both others; else apex c1 and base
    // (c2, c0) when a0 < a1 and a1 > a2; else apex c2 and base (c0, c1).
    // u is the cell count of the base, v that of the mean of the two edges
    // at the apex.
    static Patch makeTrianglePatch(std::span<const FullVertex> corners, uint32_t c0, uint32_t c1, uint32_t c2,
                                   float cellSize);

    // Whether a block of the tree hides the face (its corners' box, maybe
    // flat): another block of shape 0 or 1, of the same category or else of
    // no glass (16) or framework (18) category on either side, whose box
    // grown by 0.01 on every axis holds the face box strictly inside. False
    // without a tree.
    bool isFaceHidden(const Box& face, const Block::Block& block) const;
    // Whether a block of the tree other than the block meets the region
    // (per axis: region max >= block min and block max > region min). False
    // without a tree.
    bool hasNeighbourNear(const Box& region, const Block::Block& block) const;

    // Append one patch as cells, its indices counted on from the current
    // vertex count. A quad: (u + 2) x (v + 2) points, row by row, two
    // triangles per cell. A triangle: v + 2 rows from the base to the apex,
    // the row at t having max(1, int((1 − t) u + 0.5)) segments, the apex row
    // one point. The corners must not be this object's own vertices.
    void gridCells(std::span<const FullVertex> corners, const Patch& patch);
    void triangleCells(std::span<const FullVertex> corners, const Patch& patch);
    // Culls (with a tree), decides the counts and appends every patch of
    // the block in order.
    void tesselatePatches(const Block::Block& block, std::span<const FullVertex> corners,
                          std::span<const Patch> patches);

private:
    // The base generator's output while it is turned into patches.
    std::vector<FullVertex> cornerList;
    std::vector<uint32_t> discardedIndices;
    std::vector<Patch> patchList;
    // The two ends of each column of a grid.
    std::vector<FullVertex> columnTops;
    std::vector<FullVertex> columnBottoms;

    // The generator frame: the base generator's corners, the shape's patch
    // table, the patches appended.
    template <typename Table, typename Generate>
    void tesselate(const Block::Block& block, const Table& table, Generate generateBase);
    float cellSize() const;
};
