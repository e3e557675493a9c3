/*
 * Collects block geometry in one vertex list and one index list and keeps track of which stretch
 * belongs to which block. Adding a plan item goes through record, which notes the list sizes
 * before and after the shape's generator runs. Removal cuts that stretch out and closes the gap in
 * the index values and the other ranges, so the ranges stay usable for later removals.
 */
#include "GameVertexData.h"

#include "Plans/Block.h"
#include "Plans/BlockPlan.h"
#include "Plans/BlockPlanItem.h"
#include "Plans/Box.h"
#include "Plans/Material.h"
#include "Utilities/Matrix.h"

#include <cstddef>

namespace
{

// Room reserved per block: what a cube needs.
constexpr std::size_t cubeVertexCount = 24;
// Six faces of two triangles each. A hangar block needs more, so the reservation is an estimate
// and the lists may still grow.
constexpr std::size_t cubeIndexCount = 36;

} // namespace

void GameVertexData::addBlockShape(const Block::Block& block)
{
    switch (unsigned(block.getType().shape))
    {
    case 0:
    case 1:
        addCube(block);
        break;
    case 2:
        addHangarBlock(block);
        break;
    case 3:
        addWedge(block);
        break;
    case 4:
        addTetrahedronCorner(block);
        break;
    case 5:
        addInnerCorner(block);
        break;
    case 6:
        addPyramidCorner(block);
        break;
    default:
        break;
    }
}

void GameVertexData::addBlockFromParameters(int blockTypeId, const Box& box, const Material& material,
                                            const Matrix& orientation, Color color)
{
    Block::Block block(blockTypeId);
    block.color = color;
    block.setBox(box);
    block.material = material;
    block.setOrientation(orientation);
    addBlockShape(block);
}

// On lists of 24 vertices and 36 indices, a cube gets the ranges 24 to 48 and 36 to 72. If append
// throws, no range is stored. append must not remove recorded blocks, since place has to stay
// valid until the insertion.
template <typename Append> void GameVertexData::record(int index, Append append)
{
    auto place = blockRanges.lower_bound(index);
    if (place != blockRanges.end() && place->first == index)
    {
        // A block recorded before would otherwise leave geometry behind that
        // no removal could reach.
        removeBlock(index);
        // The removal erased the entry that place pointed to, so the hint must be looked up again.
        // The sizes are read only afterwards, because the removal shortens both lists.
        place = blockRanges.lower_bound(index);
    }
    BlockRange range;
    range.vertexBegin = uint32_t(vertices.size());
    range.indexBegin = uint32_t(indices.size());
    append();
    range.vertexEnd = uint32_t(vertices.size());
    range.indexEnd = uint32_t(indices.size());
    blockRanges.emplace_hint(place, index, range);
}

void GameVertexData::addBlock(const BlockPlanItem& item)
{
    record(item.index, [&] { addBlockShape(item.block); });
}

template <typename Items> void GameVertexData::addItems(const Items& items)
{
    for (const auto* item : items)
        addBlock(*item);
}

void GameVertexData::reserveOnTop(std::size_t blockCount)
{
    vertices.reserve(vertices.size() + cubeVertexCount * blockCount);
    indices.reserve(indices.size() + cubeIndexCount * blockCount);
}

void GameVertexData::addBlocks(const BlockPlan& plan, const std::vector<int>& blockTypeIds)
{
    for (const int id : blockTypeIds)
    {
        // A block matched by two ids is recorded twice: with {-1, 10} the hangars are taken out
        // again and appended at the end.
        if (id == -1)
        {
            reserveOnTop(plan.size());
            for (const BlockPlanItem& item : plan.getItems())
                addBlock(item);
        }
        else
        {
            const BlockPlan::ItemList& items = plan.getBlocksByType(id);
            reserveOnTop(items.size());
            addItems(items);
        }
    }
}

void GameVertexData::addBlocks(const BlockPlan& plan, int blockTypeId)
{
    addBlocks(plan, std::vector<int>{blockTypeId});
}

void GameVertexData::reserveForBlocks(const std::vector<BlockPlanItem*>& items)
{
    // This is a total: with 48 vertices present and two items, reserve(48) gains nothing and the
    // lists grow while adding.
    vertices.reserve(cubeVertexCount * items.size());
    indices.reserve(cubeIndexCount * items.size());
    addItems(items);
}

void GameVertexData::reserveForBlocks(const std::vector<const BlockPlanItem*>& items)
{
    vertices.reserve(cubeVertexCount * items.size());
    indices.reserve(cubeIndexCount * items.size());
    addItems(items);
}

// Each call walks the indices behind the stretch and all ranges, so removing many blocks singly
// costs far more than rebuilding.
void GameVertexData::removeBlock(int index)
{
    const auto found = blockRanges.find(index);
    if (found == blockRanges.end())
        return;
    // Copied because erasing the entry destroys the range that found refers to.
    const BlockRange removed = found->second;
    blockRanges.erase(found);

    indices.erase(indices.begin() + removed.indexBegin, indices.begin() + removed.indexEnd);
    vertices.erase(vertices.begin() + removed.vertexBegin, vertices.begin() + removed.vertexEnd);
    const uint32_t vertexCount = removed.vertexEnd - removed.vertexBegin;
    const uint32_t indexCount = removed.indexEnd - removed.indexBegin;
    // Blocks keep the same order in both lists, so every index after the
    // removed stretch names a vertex after the removed vertices.
    for (std::size_t k = removed.indexBegin; k < indices.size(); ++k)
        indices[k] -= vertexCount;

    // With the first of three cubes removed, the third's vertex range 48 to 72 becomes 24 to 48,
    // and its index range 72 to 108 becomes 36 to 72.
    for (auto& [otherIndex, range] : blockRanges)
    {
        // An equal begin needs no shift: one of the two stretches is then empty, and either it
        // lies before the removed one or nothing was removed.
        if (range.indexBegin > removed.indexBegin)
        {
            range.indexBegin -= indexCount;
            range.indexEnd -= indexCount;
        }
        if (range.vertexBegin > removed.vertexBegin)
        {
            range.vertexBegin -= vertexCount;
            range.vertexEnd -= vertexCount;
        }
    }
}

// The barrier takes the item's own index as its key, so in an object that already holds that
// hangar's block geometry it replaces the geometry instead of joining it.
void GameVertexData::addHangarBarriers(const std::vector<BlockPlanItem*>& items)
{
    for (const BlockPlanItem* item : items)
        if (item->block.blockIndex == hangarBlockType)
            record(item->index, [&] { addHangarBarrier(item->block); });
}

void GameVertexData::addHangarBarriers(const BlockPlan& plan)
{
    // A copy: the plan's own list stays valid only until its next edit.
    const std::vector<BlockPlanItem*> hangars = plan.getBlocksByType(hangarBlockType);
    addHangarBarriers(hangars);
}
