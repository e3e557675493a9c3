/*
 * Checks how a block's plan index is tied to its stretch of a mesh's vertex and index lists: what
 * is recorded when blocks are added, and how later stretches move down when one is removed or
 * replaced. Ranges are half-open and are compared with counts per shape: 24 vertices and 36
 * indices for hull, 48 and 96 for hangar, 18 and 24 for edge, 12 and 12 for tetrahedronCorner.
 * Hangar barriers, blocks made from loose parameters and overridden generators are covered as
 * well.
 */
#include "BlockMeshTesting.h"

#include "Ildermoor/SceneRendering/Blocks/GameVertexData.h"
#include "Plans/Block.h"
#include "Plans/BlockPlan.h"
#include "Plans/BlockPlanItem.h"
#include "Plans/Box.h"
#include "Plans/Material.h"
#include "Utilities/Color.h"
#include "Utilities/Transforms.h"
#include "Utilities/ValueText.h"

#include <cstddef>
#include <cstdint>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <gtest/gtest.h>
#include <vector>

using namespace blockMeshTesting;

namespace
{

using Range = GameVertexData::BlockRange;

BlockPlanItem itemOf(int32_t index, const Block::Block& block)
{
    BlockPlanItem item;
    item.index = index;
    item.block = block;
    return item;
}

void expectRange(const GameVertexData& data, int index, const Range& expected)
{
    SCOPED_TRACE(testing::Message() << "block " << index);
    const auto found = data.blockRanges.find(index);
    // Leaves this helper before the end iterator is dereferenced; the calling test runs on.
    ASSERT_NE(found, data.blockRanges.end());
    EXPECT_EQ(found->second.vertexBegin, expected.vertexBegin);
    EXPECT_EQ(found->second.vertexEnd, expected.vertexEnd);
    EXPECT_EQ(found->second.indexBegin, expected.indexBegin);
    EXPECT_EQ(found->second.indexEnd, expected.indexEnd);
}

// The block's stretch of both lists, indices made relative to its first vertex.
struct BlockStretch
{
    std::vector<glm::vec3> positions;
    std::vector<uint32_t> indices;
};

// Relative indices let a stretch be compared before and after a move. An index below the stretch's
// first vertex would wrap around to a huge unsigned value and still show up as a difference.
BlockStretch stretchOf(const GameVertexData& data, int index)
{
    const Range& range = data.blockRanges.at(index);
    BlockStretch stretch;
    for (uint32_t k = range.vertexBegin; k < range.vertexEnd; ++k)
        stretch.positions.push_back(data.vertices[k].position);
    for (uint32_t k = range.indexBegin; k < range.indexEnd; ++k)
        stretch.indices.push_back(data.indices[k] - range.vertexBegin);
    return stretch;
}

void expectSameStretch(const BlockStretch& actual, const BlockStretch& expected)
{
    EXPECT_EQ(actual.positions, expected.positions);
    EXPECT_EQ(actual.indices, expected.indices);
}

} // namespace

// The keys 4, 9 and 2 do not follow the order of adding. Block 2 has the smallest key but lies
// last, so moving stretches by key instead of by place in the lists would fail here.
TEST(GameVertexDataRanges, RemovingABlockClosesItsGapAndRenumbers)
{
    const BlockPlanItem first = itemOf(4, blockOf(hull, {1, 1, 1}));
    const BlockPlanItem middle = itemOf(9, blockOf(hangar, {2, 2, 2}, {2, 0, 0}));
    const BlockPlanItem last = itemOf(2, blockOf(edge, {1, 1, 1}, {4, 0, 0}));
    GameVertexData data;
    data.addBlock(first);
    data.addBlock(middle);
    data.addBlock(last);
    // The hull fills 24 vertices and 36 indices, so the hangar starts there and the edge block at
    // 24 + 48 = 72 and 36 + 96 = 132.
    expectRange(data, 9, {24, 72, 36, 132});
    expectRange(data, 2, {72, 90, 132, 156});
    const BlockStretch lastBefore = stretchOf(data, 2);
    const std::vector<uint32_t> lastIndicesBefore(data.indices.begin() + 132, data.indices.end());

    data.removeBlock(9);

    EXPECT_EQ(data.vertices.size(), 42u);
    EXPECT_EQ(data.indices.size(), 60u);
    EXPECT_EQ(data.blockRanges.count(9), 0u);
    expectRange(data, 4, {0, 24, 0, 36});
    expectRange(data, 2, {24, 42, 36, 60});
    // Indices are absolute vertex numbers, so they must also drop by the 48 vertices removed: one
    // that pointed at vertex 72 has to become 24.
    for (std::size_t k = 0; k < lastIndicesBefore.size(); ++k)
        EXPECT_EQ(data.indices[36 + k], lastIndicesBefore[k] - 48) << k;
    expectSameStretch(stretchOf(data, 2), lastBefore);

    // An index without a record changes nothing.
    const GameVertexData before = data;
    data.removeBlock(9);
    data.removeBlock(77);
    EXPECT_EQ(data.indices, before.indices);
    EXPECT_EQ(data.vertices.size(), before.vertices.size());
    EXPECT_EQ(data.blockRanges.size(), 2u);
}

// Adding a block index that is recorded already replaces the old geometry:
// none of it stays behind out of reach of removeBlock.
TEST(GameVertexDataRanges, AddingARecordedIndexAgainReplacesItsGeometry)
{
    GameVertexData data;
    const BlockPlanItem block = itemOf(3, blockOf(hull, {1, 1, 1}));
    data.addBlock(block);
    data.addBlock(block);
    EXPECT_EQ(data.vertices.size(), 24u);
    data.removeBlock(3);
    EXPECT_TRUE(data.vertices.empty());
    EXPECT_TRUE(data.indices.empty());

    // Between other blocks: the replacement goes to the end, the others move down.
    const BlockPlanItem wedge = itemOf(5, blockOf(edge, {1, 1, 1}, {3, 0, 0}));
    data.addBlock(block);
    data.addBlock(wedge);
    data.addBlock(itemOf(3, blockOf(tetrahedronCorner, {1, 1, 1}, {6, 0, 0})));
    // Before hull 3 is replaced, the wedge holds vertices 24 to 41. Taking the hull out moves it
    // to 0, and the new corner's 12 vertices follow at 18.
    expectRange(data, 5, {0, 18, 0, 24});
    expectRange(data, 3, {18, 30, 24, 36});
    GameVertexData alone;
    alone.addBlock(wedge);
    expectSameStretch(stretchOf(data, 5), stretchOf(alone, 5));
    data.removeBlock(3);
    data.removeBlock(5);
    EXPECT_TRUE(data.vertices.empty());
    EXPECT_TRUE(data.indices.empty());
}

TEST(GameVertexDataRanges, UnknownShapesAndBarriersRecordTheirStretch)
{
    GameVertexData data;
    BlockPlanItem hullItem = itemOf(1, blockOf(hull, {1, 1, 1}));
    BlockPlanItem hangarItem = itemOf(2, blockOf(hangar, {2, 2, 2}));
    data.addHangarBarriers(std::vector<BlockPlanItem*>{&hullItem, &hangarItem});
    EXPECT_EQ(data.vertices.size(), 8u);
    EXPECT_EQ(data.indices.size(), 12u);
    EXPECT_EQ(data.blockRanges.size(), 1u);
    expectRange(data, 2, {0, 8, 0, 12});

    // GameVertexDataTests.cpp registers 9701 for a shape without a generator. The block adds
    // nothing, yet gets an empty stretch at the current ends of the lists, 8 and 12.
    data.addBlock(itemOf(6, blockOf(9701, {1, 1, 1})));
    expectRange(data, 6, {8, 8, 12, 12});
}

// The barrier is two quads at ±0.975 along the block's local x. Positions and normals turn with
// the block, while index, util0 and texture coordinates stay those of the unturned corner.
TEST(GameVertexDataRanges, BarrierKeepsItsMarksWhenTurned)
{
    Block::Block block = blockOf(hangar, {2, 4, 6}, {1, 1, 1}, DirectionType::PositiveX, DirectionType::PositiveY);
    block.color = Color(255, 255, 0, 0);
    GameVertexData data;
    data.addHangarBarrier(block);
    ASSERT_EQ(data.vertices.size(), 8u);
    // Both quads list their corners in the same y and z order, so the second needs the opposite
    // winding to face the other way.
    EXPECT_EQ(data.indices, (std::vector<uint32_t>{0, 2, 1, 0, 3, 2, 4, 5, 6, 4, 6, 7}));
    // The unturned corners (±0.975, y, z) with y and z of ±0.75.
    const glm::vec3 corners[8] = {{1, 1, -1},  {1, -1, -1},  {1, -1, 1},  {1, 1, 1},
                                  {-1, 1, -1}, {-1, -1, -1}, {-1, -1, 1}, {-1, 1, 1}};
    for (std::size_t k = 0; k < 8; ++k)
    {
        SCOPED_TRACE(k);
        const FullVertex& vertex = data.vertices[k];
        const glm::vec3& c = corners[k];
        // A side number, not a direction: the first quad's turned normal is −z, whose direction
        // would be 4.
        EXPECT_EQ(vertex.index, k < 4 ? 0u : 1u);
        EXPECT_EQ(vertex.util0, glm::vec4(c.z, c.y, 0, 0));
        EXPECT_EQ(vertex.color, Color(255, 255, 255, 255));
        // Right −z, up +y, look +x; then half the size and the centre.
        EXPECT_EQ(vertex.position, glm::vec3(c.z * 0.75f, c.y * 0.75f, -c.x * 0.975f) * glm::vec3(1, 2, 3) + 1.0f);
        EXPECT_EQ(vertex.normal, glm::vec3(0, 0, -c.x));
        EXPECT_EQ(vertex.texcoord, glm::vec2(0.6f * c.z, 0.4f * c.y));
    }
}

TEST(GameVertexDataRanges, PlanOperationsAddAndRecordInListOrder)
{
    BlockPlan plan;
    plan.addBlock({0, 0, 0}, {1, 1, 1}, -1, -1, Color(255, 255, 255, 255), Material(), Matrix(), hull);
    plan.addBlock({0, 2, 0}, {2, 2, 2}, 0, -1, Color(255, 255, 255, 255), Material(), Matrix(), hangar);
    plan.addBlock({2, 0, 0}, {1, 1, 1}, 0, -1, Color(255, 255, 255, 255), Material(), Matrix(), edge);
    // The reverse of plan order, which tells a result in list order from one in plan order.
    const std::vector<const BlockPlanItem*> items = {plan.getBlock(2), plan.getBlock(0)};

    struct Case
    {
        const char* name;
        void (*add)(GameVertexData&, const BlockPlan&, const std::vector<const BlockPlanItem*>&);
        std::vector<int> order;
        std::size_t vertexCount;
    };
    // The counts are sums per type: 24 + 48 + 18 = 90 for the whole plan, 18 + 24 = 42 for edge
    // and hull. In a list of types the order of the types decides, so edge (index 2) comes before
    // hull (index 0).
    const Case cases[] = {
        {"every block", [](GameVertexData& d, const BlockPlan& p, const auto&) { d.addBlocks(p, -1); }, {0, 1, 2}, 90},
        {"one type", [](GameVertexData& d, const BlockPlan& p, const auto&) { d.addBlocks(p, hangar); }, {1}, 48},
        {"types in turn",
         [](GameVertexData& d, const BlockPlan& p, const auto&) {
             d.addBlocks(p, std::vector<int>{edge, hull});
         },
         {2, 0},
         42},
        {"items", [](GameVertexData& d, const BlockPlan&, const auto& list) { d.reserveForBlocks(list); }, {2, 0}, 42},
        {"barriers", [](GameVertexData& d, const BlockPlan& p, const auto&) { d.addHangarBarriers(p); }, {1}, 8},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        GameVertexData data;
        c.add(data, plan, items);
        EXPECT_EQ(data.vertices.size(), c.vertexCount);
        ASSERT_EQ(data.blockRanges.size(), c.order.size());
        // Each stretch has to begin where the one before it ended, which rules out gaps, overlaps
        // and another order.
        uint32_t vertex = 0;
        for (const int index : c.order)
        {
            EXPECT_EQ(data.blockRanges.at(index).vertexBegin, vertex) << index;
            vertex = data.blockRanges.at(index).vertexEnd;
        }
    }
}

// The orientation comes from the matrix, looking to −y with +z up, as in the blockOf call below.
// The box's own directions, both −x, must not show in the result.
TEST(GameVertexDataRanges, BlockFromParametersMatchesThePlacedBlock)
{
    const Box box({1, 2, 3}, {2, 4, 6}, Box::Cube, DirectionType::NegativeX, DirectionType::NegativeX);
    GameVertexData data;
    data.addBlockFromParameters(light, box, Material(MaterialType::Vantrel),
                                MatrixLookUp(glm::vec3(0, -1, 0), glm::vec3(0, 0, 1)), Color(255, 10, 20, 30));
    // No plan index is passed, so there is no key to record a range under.
    EXPECT_TRUE(data.blockRanges.empty());

    Block::Block expected = blockOf(light, {2, 4, 6}, {1, 2, 3}, DirectionType::NegativeY, DirectionType::PositiveZ);
    expected.material = Material(MaterialType::Vantrel);
    expected.color = Color(255, 10, 20, 30);
    const GameVertexData placed = meshOf(expected);
    ASSERT_EQ(data.vertices.size(), placed.vertices.size());
    for (std::size_t k = 0; k < placed.vertices.size(); ++k)
    {
        EXPECT_EQ(data.vertices[k].position, placed.vertices[k].position) << k;
        EXPECT_EQ(data.vertices[k].color, placed.vertices[k].color) << k;
    }
}

// The override is reached only if addBlock calls the shape's generator virtually. It adds no
// vertices, so block 1 records an empty stretch and the edge block still starts at 0.
TEST(GameVertexDataRanges, SubclassGeneratorsAreReachedThroughAddBlock)
{
    struct CubeCounter : GameVertexData
    {
        int cubes = 0;
        void addCube(const Block::Block&) override { ++cubes; }
    };
    CubeCounter data;
    data.addBlock(itemOf(1, blockOf(hull, {1, 1, 1})));
    data.addBlock(itemOf(2, blockOf(edge, {1, 1, 1})));
    EXPECT_EQ(data.cubes, 1);
    expectRange(data, 1, {0, 0, 0, 0});
    expectRange(data, 2, {0, 18, 0, 24});
}
