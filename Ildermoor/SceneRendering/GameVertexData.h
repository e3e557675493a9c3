// The triangle geometry of blocks, built on the CPU: the faces of each block's
// shape (cube, hangar block, wedge and three corner shapes) placed, turned and
// sized by its box, coloured by its colour and material, each vertex marked
// with the direction its face points to (the index field: 0 "-x", 1 "x",
// 2 "-y", 3 "y", 4 "-z", 5 "z"). Cubes of a few categories carry extra data for
// the block shaders (CubeCategoryPass.h). The energy barrier across the
// opening of a hangar block is separate geometry of its own.
//
// Every operation but removeBlock only appends, and every index written is an
// absolute position in the vertex list, so a subclass may run a generator on
// empty lists and post-process what it appended. blockRanges remembers, per
// block index, the stretch of both lists that the block produced; a block
// occupies both lists in the same order as the others, and stretches never
// overlap. Recording a block index again first takes the old stretch out, so
// no geometry stays behind that could no longer be removed.
//
// Positions are in plan units; texture coordinates span 0.2 per plan unit on
// most faces. A block whose orientation is invalid (parallel or out-of-range
// directions) throws as Box::getOrientation does, before anything is
// appended; a block type shape outside 0 to 6 appends nothing.
//
// Threads: no lock; one thread at a time per object (worker jobs build
// objects of their own).
#pragma once

#include "Ildermoor/Rendering/VertexData.h"
#include "Utilities/Color.h"

#include <cstdint>
#include <map>
#include <vector>

class BlockPlan;
class BlockPlanItem;
class Box;
class Material;
class Matrix;

namespace Block
{
class Block;
}

class GameVertexData : public VertexData
{
public:
    // Positions in the lists: begin is the size before the block was appended,
    // end the size after it.
    struct BlockRange
    {
        uint32_t vertexBegin = 0;
        uint32_t vertexEnd = 0;
        uint32_t indexBegin = 0;
        uint32_t indexEnd = 0;
    };

    // By block (plan item) index.
    std::map<int, BlockRange> blockRanges;

    // The block type id of the hangar, the one block with a barrier.
    static constexpr int hangarBlockType = 10;

    // The geometry of the block's shape through the generator of its block
    // type's shape (virtual, so a subclass's generator is used): 0 and 1 cube,
    // 2 hangar block, 3 wedge, 4 tetrahedron corner, 5 inner corner, 6 pyramid
    // corner, anything else nothing. Records no range.
    void addBlockShape(const Block::Block& block);
    // A block made for the purpose: the type's shape, the box's centre and
    // size, the orientation's look and up snapped to axes. Records no range.
    void addBlockFromParameters(int blockTypeId, const Box& box, const Material& material, const Matrix& orientation,
                                Color color);

    // The item's block, recorded under the item's index.
    void addBlock(const BlockPlanItem& item);
    // For each id in turn: -1 every block of the plan in storage order, any
    // other id the plan's blocks of that type; room for a cube per block is
    // reserved first.
    void addBlocks(const BlockPlan& plan, const std::vector<int>& blockTypeIds);
    void addBlocks(const BlockPlan& plan, int blockTypeId);
    // Reserves room for a cube per item (in total, not on top of what the
    // lists hold), then adds and records every item in list order.
    void reserveForBlocks(const std::vector<BlockPlanItem*>& items);
    void reserveForBlocks(const std::vector<const BlockPlanItem*>& items);
    // Takes the recorded block's geometry out of both lists and moves the
    // later blocks' ranges and index values down; an index without a record
    // changes nothing.
    void removeBlock(int index);

    // The two barrier quads across the openings of a hangar block: white,
    // their index fields 0 (at +x) and 1 (at −x) whatever the orientation,
    // util0 (sign z, sign y, 0, 0) of each unturned corner. Records no range.
    void addHangarBarrier(const Block::Block& block);
    // The barriers of the items of type hangarBlockType, recorded under their
    // indices; other items are skipped.
    void addHangarBarriers(const std::vector<BlockPlanItem*>& items);
    void addHangarBarriers(const BlockPlan& plan);

    // The generators, one per shape; callers go through addBlockShape.
    // Cube: 24 vertices, 36 indices.
    virtual void addCube(const Block::Block& block);
    // A cube pierced along its local x by a square tunnel: 48 vertices, 96 indices.
    virtual void addHangarBlock(const Block::Block& block);
    // The half of the cube where y ≤ z: 18 vertices, 24 indices.
    virtual void addWedge(const Block::Block& block);
    // 12 vertices, 12 indices.
    virtual void addTetrahedronCorner(const Block::Block& block);
    // 16 vertices, 18 indices.
    virtual void addPyramidCorner(const Block::Block& block);
    // The cube without its corner (−1, 1, −1): 24 vertices, 30 indices.
    virtual void addInnerCorner(const Block::Block& block);

private:
    template <typename Append> void record(int index, Append append);
    template <typename Items> void addItems(const Items& items);
    void reserveOnTop(std::size_t blockCount);
};
