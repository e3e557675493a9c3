// How TesselatedGameVertexData turns patches into cells: culling against the
// plan's tree, the one-cell decision for open faces, and the cells of quads
// and triangles.
#include "TesselatedGameVertexData.h"

#include "Plans/Block.h"
#include "Plans/BlockPlanItem.h"
#include "Plans/Box.h"
#include "Plans/BspTree.h"

#include <algorithm>
#include <cstddef>
#include <glm/common.hpp>
#include <glm/vec3.hpp>

namespace
{

// The categories seen through: glass and framework.
constexpr int seenThroughGlass = 16;
constexpr int seenThroughFramework = 18;
// A covering block's box is grown by this on every axis, so that a face
// lying on its surface counts as inside.
constexpr float coverTolerance = 0.01f;
// The region looked at in front of a face: from 0.01 to 10.01 in front of
// it and 10 beyond its edges.
constexpr float nearRegionDepth = 10.0f;
constexpr float nearRegionMargin = 20.0f;
constexpr float nearRegionOffset = 5.01f;

bool isFullShape(const Block::Block& block)
{
    const int shape = block.getType().shape;
    return shape == 0 || shape == 1;
}

// Glass and framework show what is behind them, and are seen through.
bool seesThrough(int category)
{
    return category == seenThroughGlass || category == seenThroughFramework;
}

// Per axis: upper ≥ other's lower and other's upper > lower.
bool regionMeets(const glm::vec3& lower, const glm::vec3& upper, const Box& other)
{
    const glm::vec3 otherLower = other.getLower();
    const glm::vec3 otherUpper = other.getUpper();
    return glm::all(glm::greaterThanEqual(upper, otherLower)) && glm::all(glm::greaterThan(otherUpper, lower));
}

// Whether some entry of the tree's nodes that meet the region satisfies the
// test; an entry listed in several nodes may be tested more than once.
template <typename Test>
bool anyEntryNear(const GameVertexData::BlockTree& tree, int node, const glm::vec3& lower, const glm::vec3& upper,
                  const Test& test)
{
    const GameVertexData::BlockTree::Node* cell = tree.getNode(node);
    if (cell == nullptr || !regionMeets(lower, upper, cell->box))
        return false;
    if (cell->items != nullptr)
    {
        const auto& entries = tree.getEntries();
        for (const int entry : *cell->items)
            if (test(entries[std::size_t(entry)]))
                return true;
    }
    return anyEntryNear(tree, cell->first, lower, upper, test) || anyEntryNear(tree, cell->second, lower, upper, test);
}

template <typename Test> bool anyEntryNear(const GameVertexData::BlockTree& tree, const Box& region, const Test& test)
{
    return tree.getNodeCount() > 0 && anyEntryNear(tree, 0, region.getLower(), region.getUpper(), test);
}

// The axis-aligned box of the patch's corners.
Box patchBox(std::span<const FullVertex> corners, const TesselatedGameVertexData::Patch& patch)
{
    glm::vec3 lower = corners[patch.q0].position;
    glm::vec3 upper = lower;
    for (const uint32_t corner : {patch.q1, patch.q2, patch.q3})
    {
        lower = glm::min(lower, corners[corner].position);
        upper = glm::max(upper, corners[corner].position);
    }
    Box box;
    box.setCorners(lower, upper);
    return box;
}

// The box of a face grown into the region in front of it (normal n).
Box regionInFront(Box face, const glm::vec3& normal)
{
    face.size += glm::vec3(nearRegionMargin) - nearRegionDepth * glm::abs(normal);
    face.position += nearRegionOffset * normal;
    return face;
}

} // namespace

bool TesselatedGameVertexData::isFaceHidden(const Box& face, const Block::Block& block) const
{
    if (bspTree == nullptr)
        return false;
    const int category = block.getType().category;
    return anyEntryNear(*bspTree, face,
                        [&](const BlockTree::Entry& entry)
                        {
                            const Block::Block& other = entry.value->block;
                            if (&other == &block)
                                return false;
                            // The box first: most neighbours fail it, and it needs no type lookup.
                            Box cover = entry.box;
                            cover.size += glm::vec3(2.0f * coverTolerance);
                            if (!face.isInside(cover) || !isFullShape(other))
                                return false;
                            const int otherCategory = other.getType().category;
                            return otherCategory == category || !(seesThrough(category) || seesThrough(otherCategory));
                        });
}

bool TesselatedGameVertexData::hasNeighbourNear(const Box& region, const Block::Block& block) const
{
    if (bspTree == nullptr)
        return false;
    const glm::vec3 lower = region.getLower();
    const glm::vec3 upper = region.getUpper();
    return anyEntryNear(*bspTree, region,
                        [&](const BlockTree::Entry& entry)
                        { return &entry.value->block != &block && regionMeets(lower, upper, entry.box); });
}

void TesselatedGameVertexData::tesselatePatches(const Block::Block& block, std::span<const FullVertex> corners,
                                                std::span<const Patch> patches)
{
    const bool fullShape = isFullShape(block);
    for (Patch patch : patches)
    {
        const bool quad = patch.q0 != patch.q1;
        if (bspTree != nullptr)
        {
            const Box face = patchBox(corners, patch);
            if (isFaceHidden(face, block))
                continue;
            if (quad && fullShape && !hasNeighbourNear(regionInFront(face, corners[patch.q0].normal), block))
                patch.u = patch.v = 0;
        }
        if (quad)
            gridCells(corners, patch);
        else
            triangleCells(corners, patch);
    }
}

void TesselatedGameVertexData::gridCells(std::span<const FullVertex> corners, const Patch& patch)
{
    const auto first = uint32_t(vertices.size());
    const auto columns = uint32_t(patch.u + 2);
    const auto rows = uint32_t(patch.v + 2);

    // Each column's ends are shared by every row.
    columnTops.clear();
    columnBottoms.clear();
    for (uint32_t i = 0; i < columns; ++i)
    {
        const float s = float(i) / float(columns - 1);
        columnTops.push_back(lerp(corners[patch.q0], corners[patch.q1], s));
        columnBottoms.push_back(lerp(corners[patch.q2], corners[patch.q3], s));
    }
    for (uint32_t k = 0; k < rows; ++k)
    {
        const float t = float(k) / float(rows - 1);
        for (uint32_t i = 0; i < columns; ++i)
            vertices.push_back(lerp(columnTops[i], columnBottoms[i], t));
    }

    for (uint32_t k = 0; k + 1 < rows; ++k)
        for (uint32_t i = 0; i + 1 < columns; ++i)
        {
            const uint32_t p = first + k * columns + i;
            indices.insert(indices.end(), {p + 1, p, p + columns, p + columns + 1, p + 1, p + columns});
        }
}

void TesselatedGameVertexData::triangleCells(std::span<const FullVertex> corners, const Patch& patch)
{
    const int rows = patch.v + 2;
    uint32_t previousFirst = 0;
    int previousSegments = 0;
    for (int k = 0; k < rows; ++k)
    {
        const float t = float(k) / float(rows - 1);
        const bool apexRow = k == rows - 1;
        const int segments = apexRow ? 0 : std::max(1, int((1.0f - t) * float(patch.u) + 0.5f));
        const auto first = uint32_t(vertices.size());
        for (int j = 0; j <= segments; ++j)
        {
            const float s = segments == 0 ? 0.0f : float(j) / float(segments);
            vertices.push_back(lerp(lerp(corners[patch.q2], corners[patch.q3], s), corners[patch.q0], t));
        }
        if (k > 0)
        {
            // c: this row's points, p: the previous row's.
            const auto c = [first](int j) { return first + uint32_t(j); };
            const auto p = [previousFirst](int j) { return previousFirst + uint32_t(j); };
            for (int j = 1; j <= std::min(segments, previousSegments); ++j)
                indices.insert(indices.end(), {c(j), c(j - 1), p(j), p(j), c(j - 1), p(j - 1)});
            for (int j = segments + 1; j <= previousSegments; ++j)
                indices.insert(indices.end(), {c(segments), p(j - 1), p(j)});
        }
        previousFirst = first;
        previousSegments = segments;
    }
}
