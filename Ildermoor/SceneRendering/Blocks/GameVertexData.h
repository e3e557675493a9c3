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
// computeOcclusion shades the generated vertices afterwards (light field and
// colour): rays into each vertex's hemisphere against the plan's blocks, and
// light gathered from the glow, engine and system blocks near it. The
// occluder tree holds every block of the plan, the light tree its light
// sources (both BspTree<const BlockPlanItem*> over the same items, built by
// gut::constBspTree); a vertex whose probe (a box of 0.25 around the vertex
// moved 0.01 along its normal) lies inside a glow cube takes the glow colour
// as its light, one inside any other cube turns opaque black. The parameters
// (ray length, light ranges, thread count) are read from
// GraphicsTuning::instance() on each call. A second call darkens again on
// top of the first.
//
// Threads: no lock; one thread at a time per object (worker jobs build
// objects of their own). computeOcclusion shares the vertices among
// Graphics.AOLightCalculatorThreads threads, the caller included: the others
// are started and joined within the call, each vertex is taken by one thread
// through an atomic counter, and the trees are only read. Nobody may change
// the object or the trees meanwhile.
#pragma once

#include "Ildermoor/Rendering/Geometry/VertexData.h"
#include "Utilities/Color.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <glm/vec3.hpp>
#include <map>
#include <thread>
#include <vector>

class BlockPlan;
class BlockPlanItem;
class Box;
class Material;
class Matrix;
class Ray;
template <typename T> class BspTree;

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

    // The trees computeOcclusion takes: every block, or the light sources.
    using BlockTree = BspTree<const BlockPlanItem*>;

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
    // Room for a cube per block on top of what the lists hold.
    void reserveOnTop(std::size_t blockCount);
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

    // Writes every vertex's light and scales its colour (alpha included) by
    // min(V + luminance / 3, 1), V = 1 − hits / rays being the share of open
    // rays (1 without rays) and the luminance 0.299 r + 0.587 g + 0.114 b of
    // the light. The rays are those of the calling thread's direction list
    // (OcclusionDirections.h) that point into the normal's side, from 0.01
    // in front of the vertex; each reaches as far as its direction is long.
    // Returns when every vertex is done. A thread that cannot be started is logged as a
    // warning and the vertices go to the threads already running, with the
    // same result. A negative sample count casts no rays.
    void computeOcclusion(const BlockTree& occluders, const BlockTree& lights, int sampleCount);
    // The work of one thread: takes the next vertex position from the
    // counter (fetch and add) and shades that vertex, until the positions
    // run past the last vertex.
    void computeLightValues(const BlockTree& occluders, const BlockTree& lights, int sampleCount,
                            const std::vector<glm::vec3>& directions, std::atomic<uint32_t>* counter);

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

protected:
    // Starts one of computeOcclusion's further threads; throws what
    // std::thread throws (std::system_error) when it cannot.
    virtual std::thread startLightThread(std::function<void()> work);
    // Every ray of computeLightValues, occlusion and light rays alike: true
    // when the ray meets an occluder other than excluded (rayHitsBlock from
    // the root). Called on every thread of the computation.
    virtual bool castRay(const BlockTree& occluders, const Ray& ray, const BlockPlanItem* excluded) const;

private:
    // What one thread's shading reads besides the vertex (defined where used).
    struct LightPass;

    template <typename Append> void record(int index, Append append);
    void shadeVertex(FullVertex& vertex, const LightPass& pass) const;
    // The light that reaches a vertex from the glow blocks and engines within
    // Graphics.BrightLightRange and the system blocks within
    // Graphics.DarkLightRange, each divided by max(d², 1) for its distance d.
    glm::vec3 gatherLight(const LightPass& pass, const glm::vec3& origin, const glm::vec3& normal) const;
    // The light of a glow or system block (its colour already scaled by its
    // strength) seen from origin, through its nearest point, else its centre,
    // whichever first lies in front and is unoccluded; zero when neither does.
    glm::vec3 lightThroughCandidates(const LightPass& pass, const BlockPlanItem& source, const glm::vec3& origin,
                                     const glm::vec3& normal, const glm::vec3& color) const;
    glm::vec3 engineLight(const LightPass& pass, const BlockPlanItem& engine, const glm::vec3& origin,
                          const glm::vec3& normal) const;
    template <typename Items> void addItems(const Items& items);
};
