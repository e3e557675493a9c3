/*
 * Checks operations that change a whole block plan or one of its blocks in place: moving, turning,
 * mirroring, scaling, changing material or type, accumulating durability, comparing and merging.
 * Each test builds a small plan, applies one operation, then reads boxes, links, lookups and
 * bounds back through the plan. They rely on automatic numbering: the first block gets index 0 and
 * becomes the root, so later blocks can name their parents by number. Positions are box centres,
 * which the expected bounds and merged boxes depend on.
 */
#include "Plans/BlockPlan.h"

#include "PlanTesting.h"

#include <gtest/gtest.h>
#include <set>

namespace
{
const int armorId = 8;
const int dockId = 11;  // oriented cube
const int edgeId = 100; // wedge
const Color white(0xFFFFFFFFu);

// An index of -1 lets the plan hand out the next free one, so blocks are numbered 0, 1, 2 in the
// order they are added. Blocks after the root must name a parent that is already in the plan.
BlockPlanItem* addBlock(BlockPlan& plan, int32_t parentIndex, const glm::vec3& position,
                        const glm::vec3& size = glm::vec3(1.0f), int blockTypeId = hullId, const Color& color = white)
{
    return plan.addBlock(position, size, parentIndex, -1, color, Material(0), Matrix(), blockTypeId);
}

// One block per position, each below the first.
BlockPlan makeStarPlan(const std::vector<glm::vec3>& positions)
{
    BlockPlan plan;
    for (const glm::vec3& position : positions)
        addBlock(plan, plan.getRoot() != nullptr ? 0 : -1, position);
    return plan;
}

void expectNear(const glm::vec3& actual, const glm::vec3& expected)
{
    for (int axis = 0; axis < 3; ++axis)
        EXPECT_NEAR(actual[axis], expected[axis], 1e-5f) << "axis " << axis;
}

} // namespace

TEST(BlockPlanOperations, CenterMovesTheBoundsOntoTheOrigin)
{
    // The unit boxes span x from 2 to 6 around y = 1, so the bounds have their centre at (4, 1,
    // 0). Subtracting it takes 2.5 to -1.5 and 5.5 to 1.5.
    BlockPlan plan = makeStarPlan({{2.5f, 1.0f, 0.0f}, {5.5f, 1.0f, 0.0f}});
    plan.center();
    expectNear(plan.getBlock(0)->block.box.position, {-1.5f, 0.0f, 0.0f});
    expectNear(plan.getBlock(1)->block.box.position, {1.5f, 0.0f, 0.0f});
    expectNear(plan.boundingBox.position, glm::vec3(0.0f));
}

TEST(BlockPlanOperations, RotateTurnsPositionsAndSizesByAQuarterTurn)
{
    struct Case
    {
        DirectionType axis;
        int steps;
        glm::vec3 position;
        glm::vec3 size;
    };
    // Steps count quarter turns modulo 4: 5 and -3 both act as 1. An odd count swaps the y and z
    // sizes, an even one leaves them. The NegativeX row expects the same result as PositiveX, so
    // the sign of the axis does not reverse the turn.
    const Case cases[] = {
        {DirectionType::PositiveX, 1, {0, 0, 1}, {1, 3, 2}},   {DirectionType::NegativeX, 1, {0, 0, 1}, {1, 3, 2}},
        {DirectionType::PositiveX, -1, {0, 0, -1}, {1, 3, 2}}, {DirectionType::PositiveX, 0, {0, 1, 0}, {1, 2, 3}},
        {DirectionType::PositiveX, 2, {0, -1, 0}, {1, 2, 3}},  {DirectionType::PositiveX, 5, {0, 0, 1}, {1, 3, 2}},
        {DirectionType::PositiveX, -3, {0, 0, 1}, {1, 3, 2}},
    };
    for (const Case& c : cases)
    {
        BlockPlan plan;
        addBlock(plan, -1, {0, 1, 0}, {1, 2, 3});
        plan.rotate(Direction(c.axis), c.steps);
        SCOPED_TRACE(c.steps);
        expectNear(plan.getBlock(0)->block.box.position, c.position);
        expectNear(plan.getBlock(0)->block.box.size, c.size);
        expectNear(plan.boundingBox.position, c.position);
    }
}

// Any number of steps must end where that many single quarter turns end, for
// positions and orientations alike.
TEST(BlockPlanOperations, RotateByManyStepsEqualsRepeatedQuarterTurns)
{
    const auto makePlan = []
    {
        BlockPlan plan;
        // Three different side lengths and an oriented block type make a wrong swap or a missed
        // orientation visible.
        addBlock(plan, -1, {0, 1, 2}, {1, 2, 3}, dockId);
        return plan;
    };
    for (int steps : {2, 3, 4, 5, 7, -2, -3, -5, 101})
    {
        BlockPlan turned = makePlan();
        turned.rotate(Direction(DirectionType::PositiveZ), steps);
        BlockPlan stepped = makePlan();
        // The remainder of a negative number is negative or zero in C++, so 4 is added before the
        // second remainder: -5 gives -1, then 3, while 101 gives 1.
        const int quarterTurns = ((steps % 4) + 4) % 4;
        for (int i = 0; i < quarterTurns; ++i)
            stepped.rotate(Direction(DirectionType::PositiveZ), 1);
        SCOPED_TRACE(steps);
        const Box& a = turned.getBlock(0)->block.box;
        const Box& b = stepped.getBlock(0)->block.box;
        expectNear(a.position, b.position);
        expectNear(a.size, b.size);
        EXPECT_EQ(a.look, b.look);
        EXPECT_EQ(a.up, b.up);
    }
}

TEST(BlockPlanOperations, RotateTurnsOrientationsWithThePositions)
{
    BlockPlan plan;
    addBlock(plan, -1, {0, 1, 0}, glm::vec3(1.0f), dockId);
    // The same turn takes position (0, 1, 0) to (0, 0, 1), so directions and positions must share
    // one sense of rotation.
    plan.rotate(Direction(DirectionType::PositiveX), 1);
    // Look +z turns to -y and up +y to +z.
    EXPECT_EQ(plan.getBlock(0)->block.box.look, Direction(DirectionType::NegativeY));
    EXPECT_EQ(plan.getBlock(0)->block.box.up, Direction(DirectionType::PositiveZ));
}

TEST(BlockPlanOperations, MirrorReflectsPositionsAndRejectsBadAxes)
{
    BlockPlan plan = makeStarPlan({{3, 0, 0}, {3, 2, 0}});
    // The second argument is a point on the mirror plane, here x = 1: an x of 3 becomes 2 * 1 - 3
    // = -1, and y stays.
    plan.mirror(Direction(DirectionType::NegativeX), {1, 0, 0});
    expectNear(plan.getBlock(0)->block.box.position, {-1, 0, 0});
    expectNear(plan.getBlock(1)->block.box.position, {-1, 2, 0});
    expectNear(plan.boundingBox.position, {-1, 1, 0});

    Direction bad;
    bad.value = 6;
    // A try block instead of EXPECT_THROW, because the message is checked too. FAIL returns from
    // the test when nothing is thrown.
    try
    {
        plan.mirror(bad, {});
        FAIL() << "no error";
    }
    catch (const std::invalid_argument& error)
    {
        EXPECT_STREQ(error.what(), "bad direction type");
    }
    // The rejected call must leave the blocks where the first mirroring put them.
    expectNear(plan.getBlock(0)->block.box.position, {-1, 0, 0});
}

TEST(BlockPlanOperations, ScaleMultipliesBoxesAndRecomputesDurability)
{
    BlockPlan plan = makeStarPlan({{0, 0, 0}, {1, 0, 0}});
    const float before = plan.getBlock(1)->maxDurability;
    plan.getBlock(1)->damage(1.0f);
    // Doubling each axis multiplies the volume by 2 * 2 * 2 = 8, and the maximum durability with
    // it. The damage dealt just before disappears, because durability is set to the new maximum.
    plan.scale(glm::vec3(2.0f));
    expectNear(plan.getBlock(1)->block.box.position, {2, 0, 0});
    expectNear(plan.getBlock(1)->block.box.size, {2, 2, 2});
    EXPECT_FLOAT_EQ(plan.getBlock(1)->maxDurability, 8.0f * before);
    EXPECT_FLOAT_EQ(plan.getBlock(1)->durability, 8.0f * before);
}

TEST(BlockPlanOperations, SetMaterialSkipsTypesThatRefuseIt)
{
    BlockPlan plan;
    addBlock(plan, -1, {0, 0, 0});
    addBlock(plan, 0, {1, 0, 0}, glm::vec3(1.0f), armorId);
    const float hullBefore = plan.getBlock(0)->maxDurability;
    plan.setMaterial(Material(MaterialType::Devoriv));
    EXPECT_EQ(plan.getBlock(0)->block.material.tier, int(MaterialType::Devoriv));
    EXPECT_EQ(plan.getBlock(1)->block.material.tier, int(MaterialType::Iron));
    EXPECT_GT(plan.getBlock(0)->maxDurability, hullBefore);
    // The group lookup has to find the hull under its new tier, so it must not answer with results
    // from before the change.
    EXPECT_EQ(plan.getBlocksByGroup({0, int(MaterialType::Devoriv)}).size(), 1u);
}

TEST(BlockPlanOperations, SetBlockMaterialAndTypeChangeOneBlockAndIgnoreUnknownIndices)
{
    BlockPlan plan = makeStarPlan({{0, 0, 0}, {1, 0, 0}});
    // The root is damaged first so that an unwanted recomputation shows up: it would refill the
    // durability.
    plan.getBlock(0)->damage(1.0f);
    const BlockPlan before = plan;

    plan.setBlockMaterial(7, Material(MaterialType::Vantrel));
    plan.setBlockType(7, armorId);
    EXPECT_TRUE(plan.propertiesEqual(before));
    // propertiesEqual ignores damage, so durability needs a comparison of its own.
    EXPECT_EQ(plan.getBlock(0)->durability, before.getBlock(0)->durability);

    plan.setBlockType(1, edgeId);
    EXPECT_EQ(plan.getBlock(1)->block.blockIndex, edgeId);
    EXPECT_EQ(plan.getBlock(1)->block.box.type, Box::Wedge);
    EXPECT_FLOAT_EQ(plan.getBlock(1)->maxDurability, float(plan.getBlock(1)->block.getStatistics().durability));
    EXPECT_EQ(plan.getBlocksByType(edgeId).size(), 1u);

    plan.setBlockMaterial(1, Material(MaterialType::Vantrel));
    EXPECT_EQ(plan.getBlock(1)->block.material.tier, int(MaterialType::Vantrel));
    // Without accumulation only the changed block is recomputed: the damage of the root stays.
    EXPECT_LT(plan.getBlock(0)->durability, plan.getBlock(0)->maxDurability);
}

TEST(BlockPlanOperations, AccumulatedDurabilityFollowsTheMode)
{
    // A root with two children, all equal hulls: without accumulation each block holds its own
    // durability, with it the root carries the sum of three.
    BlockPlan plan = makeStarPlan({{0, 0, 0}, {1, 0, 0}, {-1, 0, 0}});
    const float own = plan.getBlock(0)->maxDurability;
    plan.getBlock(1)->damage(1.0f);

    plan.setAccumulateHealth(false); // unchanged: no recomputation
    EXPECT_LT(plan.getBlock(1)->durability, own);

    // Switching the mode recomputes the whole plan, which also wipes out the damage of block 1.
    plan.setAccumulateHealth(true);
    EXPECT_FLOAT_EQ(plan.getBlock(0)->maxDurability, 3.0f * own);
    EXPECT_FLOAT_EQ(plan.getBlock(1)->durability, own);

    // A changed block is recomputed through the whole plan with accumulation.
    plan.setBlockMaterial(2, Material(MaterialType::Titanium));
    EXPECT_FLOAT_EQ(plan.getBlock(0)->maxDurability, 2.0f * own + plan.getBlock(2)->maxDurability);
    EXPECT_GT(plan.getBlock(2)->maxDurability, own);

    BlockPlan empty;
    empty.resetDurability();
    EXPECT_EQ(empty.size(), 0u);
}

TEST(BlockPlanOperations, PropertiesEqualIsTolerantWhereItShouldBe)
{
    const BlockPlan original = makeStarPlan({{0, 0, 0}, {1, 0, 0}});

    // Orientation, current durability and a position shift of 0.009 must not count as differences.
    BlockPlan turnedAndDamaged = original;
    turnedAndDamaged.getBlock(1)->block.setOrientation(Direction(DirectionType::PositiveY),
                                                       Direction(DirectionType::PositiveX));
    turnedAndDamaged.getBlock(1)->damage(2.0f);
    turnedAndDamaged.getBlock(1)->block.box.position.x += 0.009f;
    EXPECT_TRUE(original.propertiesEqual(turnedAndDamaged));

    BlockPlan recoloured = original;
    recoloured.getBlock(1)->block.color = Color(0xFFFFFFFEu);
    EXPECT_FALSE(original.propertiesEqual(recoloured));

    BlockPlan stronger = original;
    stronger.getBlock(1)->maxDurability += 0.02f;
    EXPECT_FALSE(original.propertiesEqual(stronger));

    EXPECT_FALSE(original.propertiesEqual(BlockPlan()));
    EXPECT_TRUE(BlockPlan().propertiesEqual(BlockPlan()));
}

TEST(BlockPlanOperations, MergeBlocksJoinsMatchingNeighbours)
{
    struct Case
    {
        const char* name;
        std::vector<glm::vec3> positions;
        int secondTypeId;
        Color secondColor;
        std::set<int32_t> allowed;
        std::size_t blocksAfter;
    };
    // All blocks after the first share the type and colour given in the row. An empty allowed set
    // puts no limit on merging; otherwise both partners must be listed, so {1, 2} joins the last
    // two of three blocks and {1} joins nothing. The boxes must also meet with matching faces: a
    // gap of 0.02 or a sideways shift of 0.5 prevents the merge.
    const Case cases[] = {
        {"two cubes", {{0, 0, 0}, {1, 0, 0}}, hullId, white, {}, 1},
        {"other colour", {{0, 0, 0}, {1, 0, 0}}, hullId, Color(0xFF0000FFu), {}, 2},
        {"cube and wedge", {{0, 0, 0}, {1, 0, 0}}, edgeId, white, {}, 2},
        {"other type", {{0, 0, 0}, {1, 0, 0}}, armorId, white, {}, 2},
        {"gap", {{0, 0, 0}, {1.02f, 0, 0}}, hullId, white, {}, 2},
        {"three in a row", {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}}, hullId, white, {}, 1},
        {"three in a row from the end", {{2, 0, 0}, {1, 0, 0}, {0, 0, 0}}, hullId, white, {}, 1},
        {"allowed pair", {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}}, hullId, white, {1, 2}, 2},
        {"allowed one side only", {{0, 0, 0}, {1, 0, 0}}, hullId, white, {1}, 2},
        {"offset across", {{0, 0, 0}, {1, 0.5f, 0}}, hullId, white, {}, 2},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        BlockPlan plan;
        addBlock(plan, -1, c.positions[0]);
        for (std::size_t i = 1; i < c.positions.size(); ++i)
            addBlock(plan, 0, c.positions[i], glm::vec3(1.0f), c.secondTypeId, c.secondColor);
        // One call has to go on after a merge: the box joined from two cubes meets the third, so
        // three in a row end as one block.
        plan.mergeBlocks(c.allowed);
        EXPECT_EQ(plan.size(), c.blocksAfter);
        EXPECT_NE(plan.getRoot(), nullptr);
    }
}

// Holograms are not in the spatial index that finds the neighbours.
TEST(BlockPlanOperations, MergeBlocksLeavesHologramsAlone)
{
    BlockPlan plan;
    // The root stands 5 away along z, so the touching holograms are the one pair that could merge.
    // They match in type, colour and size, which leaves the hologram type as the reason they stay.
    addBlock(plan, -1, {0, 0, 5});
    addBlock(plan, 0, {0, 0, 0}, glm::vec3(1.0f), hologramId);
    addBlock(plan, 0, {1, 0, 0}, glm::vec3(1.0f), hologramId);
    plan.mergeBlocks({});
    EXPECT_EQ(plan.size(), 3u);
}

TEST(BlockPlanOperations, MergedBlocksSpanBothBoxesAndKeepTheirChildren)
{
    BlockPlan plan;
    addBlock(plan, -1, {0, 0, 0});
    addBlock(plan, 0, {1, 0, 0});
    // This block hangs under the one that gets absorbed, so the merge must hand it to the
    // surviving root. Its type and its distance keep it from being merged itself.
    addBlock(plan, 1, {5, 0, 0}, glm::vec3(1.0f), armorId);
    const float rootDurability = plan.getBlock(0)->maxDurability;
    plan.mergeBlocks({});

    ASSERT_EQ(plan.size(), 2u);
    const BlockPlanItem* root = plan.getRoot();
    EXPECT_EQ(root->index, 0);
    // Boxes from -0.5 to 0.5 and from 0.5 to 1.5 join into one from -0.5 to 1.5, hence centre 0.5
    // and length 2.
    expectNear(root->block.box.position, {0.5f, 0, 0});
    expectNear(root->block.box.size, {2, 1, 1});
    EXPECT_EQ(childIndices(root), std::vector<int>{2});
    EXPECT_EQ(plan.getBlock(1), nullptr);
    EXPECT_EQ(plan.indexCounter, 3);
    EXPECT_FLOAT_EQ(root->maxDurability, rootDurability); // left for the caller to reset
    expectNear(plan.boundingBox.size, {6, 1, 1});
}

// The root stands at a later slot than its neighbour: it is never absorbed, but
// it absorbs.
TEST(BlockPlanOperations, MergeBlocksNeverAbsorbsTheRoot)
{
    // Built by hand, because addBlock makes the first block the root and so cannot place it behind
    // its child.
    BlockPlanItem child(nullptr, hullId, Box({0, 0, 0}, glm::vec3(1.0f)), Matrix(), white);
    child.index = 1;
    BlockPlanItem rootItem(nullptr, hullId, Box({1, 0, 0}, glm::vec3(1.0f)), Matrix(), white);
    rootItem.index = 0;
    std::vector<BlockPlanItem> parts{child, rootItem};
    // The links are pointers between the elements of parts, so the vector must not grow or be
    // reordered after this call. The list gives a parent index for each slot: slot 0 hangs under
    // index 0 and slot 1 is the root.
    BlockPlan::linkItems({0, -1}, parts);
    BlockPlan plan;
    plan.setItems(std::move(parts));
    plan.updateIndexCounter();

    plan.mergeBlocks({});
    ASSERT_EQ(plan.size(), 1u);
    EXPECT_EQ(plan.getRoot()->index, 0);
    expectNear(plan.getRoot()->block.box.position, {0.5f, 0, 0});
}

TEST(BlockPlanOperations, MergeItemsLiftsTheKeeperAboveItsAbsorbedAncestor)
{
    BlockPlan plan;
    addBlock(plan, -1, {0, 0, 0});
    addBlock(plan, 0, {1, 0, 0});
    addBlock(plan, 1, {2, 0, 0});
    addBlock(plan, 2, {3, 0, 0});
    BlockPlanItem* absorbed = plan.getBlock(1);
    BlockPlanItem* keeper = plan.getBlock(2);
    // The keeper is a child of the block it absorbs, so it has to take that block's place under 0.
    // Handing over the children unchanged would make it its own parent.
    BlockPlanItem::mergeItems(keeper, absorbed);

    EXPECT_EQ(keeper->parent, plan.getBlock(0));
    EXPECT_EQ(childIndices(plan.getBlock(0)), std::vector<int>{2});
    EXPECT_EQ(childIndices(keeper), std::vector<int>{3});
    EXPECT_EQ(absorbed->parent, nullptr);
    EXPECT_TRUE(absorbed->children.empty());
    expectNear(keeper->block.box.position, {1.5f, 0, 0});
    expectNear(keeper->block.box.size, {2, 1, 1});
}
