/*
 * Checks the spatial queries on a craft's blocks: by box, by sphere, by exact shape under
 * transforms and by ray. The plan owns the blocks and rebuilds the tree when it changes; the tree
 * answers with pointers to the plan's items, which the tests turn into sets of indices. Queries
 * work in the plan's frame unless matrices are passed. Box queries treat touching unevenly,
 * depending on the side, whereas transformed queries count it as apart.
 */
#include "GeometryTesting.h"
#include "Plans/BspTree.h"
#include "Plans/IntersectionTests.h"
#include "Plans/tests/RandomPlans.h"
#include "VolumeTesting.h"

#include <cmath>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <limits>
#include <set>
#include <string>
#include <vector>

using testing::IsEmpty;

namespace
{

constexpr float infinity = std::numeric_limits<float>::infinity();

// The indices of the blocks, in ascending order.
std::set<int> indicesOf(const cp::BspTree::Blocks& blocks)
{
    // A set makes the comparison independent of the order in which the tree is walked, but it also
    // hides a block reported twice.
    std::set<int> indices;
    for (const BlockPlanItem* block : blocks)
        indices.insert(block->index);
    return indices;
}

// Records, at each plan change, which blocks the entity's tree holds.
class TreeReader final : public cp::Plan::ChangeCallbackReceiver
{
public:
    explicit TreeReader(const cp::BspTree& tree) : tree(tree) {}
    // The query runs inside the callback, so it records the tree as it stands at that moment, not
    // after the change is over.
    void onBlockPlanChanged(cp::Plan&) override { seen.push_back(indicesOf(tree.getIntersectingBlocks(everywhere))); }

    const cp::BspTree& tree;
    // Reaches 500 from the origin each way, so the blocks of these small plans are all inside.
    const Box everywhere{glm::vec3(0), glm::vec3(1000)};
    std::vector<std::set<int>> seen;
};

} // namespace

// Cubes of 1 at x = 0, 1, 2 (indices 0, 1, 2): x from -0.5 to 2.5, y and z from -0.5 to 0.5.
TEST(BspTreeComponent, BoxAndSphereQueriesCountTouchingAsTheTestsSay)
{
    struct Case
    {
        const char* name;
        Box box;
        std::set<int> blocks;
    };
    // The box on block 0 spans x from -0.5 to 0.5 and so also meets block 1's lower x face, which
    // does not count; only block 0 is expected. The box of 1.2 around x = 2 starts at 1.4 and
    // reaches 0.1 into block 1.
    const Case cases[] = {
        {"resting on block 0's upper face", Box({0, 1, 0}, glm::vec3(1)), {0}},
        {"touching block 0's lower face from below", Box({0, -1, 0}, glm::vec3(1)), {}},
        {"inside block 1", Box({1, 0, 0}, glm::vec3(0.2f)), {1}},
        {"over blocks 1 and 2", Box({2, 0, 0}, glm::vec3(1.2f)), {1, 2}},
        {"far away", Box({50, 0, 0}, glm::vec3(1)), {}},
    };
    TestScene scene;
    const Entity* craft = makeBody(scene, chainPlan(3), WithTree);
    const cp::BspTree& tree = craft->get<cp::BspTree>();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(indicesOf(tree.getIntersectingBlocks(c.box)), c.blocks);
        EXPECT_EQ(tree.intersects(c.box, nullptr), !c.blocks.empty());
        // The second argument is a block to ignore. Only when a single block is hit does ignoring
        // it have to turn the answer to false; with two, the other would still be found.
        if (c.blocks.size() == 1)
        {
            EXPECT_FALSE(tree.intersects(c.box, blockOf(craft, *c.blocks.begin())));
        }
    }

    // From (0, 2, 0) block 0's nearest point is 1.5 away, block 1's sqrt(2.5).
    EXPECT_EQ(indicesOf(tree.getIntersectingBlocks(Sphere(glm::vec3(0, 2, 0), 1.5f))), std::set<int>{0});
    EXPECT_THAT(tree.getIntersectingBlocks(Sphere(glm::vec3(0, 2, 0), 1.49f)), IsEmpty());
    EXPECT_TRUE(tree.intersects(Sphere(glm::vec3(0, 2, 0), 1.5f), nullptr));
    EXPECT_FALSE(tree.intersects(Sphere(glm::vec3(0, 2, 0), 1.5f), blockOf(craft, 0)));
}

TEST(BspTreeComponent, TransformedQueriesTestExactShapesWhereTheMatricesPutThem)
{
    TestScene scene;
    const Entity* craft = makeBody(scene, chainPlan(3), WithTree);
    const cp::BspTree& tree = craft->get<cp::BspTree>();
    const Box cube(glm::vec3(0), glm::vec3(1));
    // Placed on block 2; block 1 only touches it, which counts as apart.
    EXPECT_EQ(indicesOf(tree.getIntersectingBlocksTransformed(cube, placedAt({2, 0, 0}))), std::set<int>{2});
    // The blocks moved by +1: block 1 now sits at x = 2.
    EXPECT_EQ(indicesOf(tree.getIntersectingBlocksTransformed(cube, placedAt({2, 0, 0}), placedAt({1, 0, 0}))),
              std::set<int>{1});
    // The small cube spans x from 0.85 to 1.35 and lies wholly within block 1, so the surfaces
    // never cross: being inside has to count as well.
    EXPECT_EQ(
        indicesOf(tree.getIntersectingBlocksTransformed(Box(glm::vec3(0), glm::vec3(0.5f)), placedAt({1.1f, 0.1f, 0}))),
        std::set<int>{1});
}

TEST(BspTreeComponent, RayQueriesFindTheBlocksAndTheNearestEntry)
{
    TestScene scene;
    const Entity* craft = makeBody(scene, chainPlan(3), WithTree);
    const cp::BspTree& tree = craft->get<cp::BspTree>();
    // The second vector is not normalised: t = 1 is the full 10 units, so the ray ends at x = 5
    // and enters block 0 at t = 0.45.
    const Ray alongX({-5, 0, 0}, {10, 0, 0});

    EXPECT_EQ(indicesOf(tree.getBlocksOnRay(alongX, 0, 1)), (std::set<int>{0, 1, 2}));
    // Up to t = 0.5 the segment ends at x = 0, inside block 0 only.
    EXPECT_EQ(indicesOf(tree.getBlocksOnRay(alongX, 0, 0.5f)), std::set<int>{0});

    glm::vec3 hit;
    EXPECT_EQ(tree.getFirstBlockOnRay(alongX, 0, 1, hit), blockOf(craft, 0));
    EXPECT_EQ(hit, glm::vec3(-0.5f, 0, 0));
    // From the other side block 2 comes first.
    EXPECT_EQ(tree.getFirstBlockOnRay(Ray({8, 0, 0}, {-10, 0, 0}), 0, 1, hit), blockOf(craft, 2));
    EXPECT_EQ(hit, glm::vec3(2.5f, 0, 0));

    // Filled with an ordinary point first, to show that a miss overwrites the hit with infinity
    // and does not leave the old value.
    hit = glm::vec3(1, 2, 3);
    EXPECT_EQ(tree.getFirstBlockOnRay(Ray({-5, 3, 0}, {10, 0, 0}), 0, 1, hit), nullptr);
    EXPECT_EQ(hit, glm::vec3(infinity));
}

// Cubes stacked at y = 0 and y = 1 share the face y = 0.5, which the ray runs along.
TEST(BspTreeComponent, OfTwoBlocksEnteredAtOnePointTheTreeWalksFirstStays)
{
    TestScene scene;
    Entity* craft = makeBody(scene, planOf({{0, 0, 0}, {0, 1, 0}}), WithTree);
    const cp::BspTree& tree = craft->get<cp::BspTree>();
    const Ray alongFace({-5, 0.5f, 0}, {10, 0, 0});

    glm::vec3 hit;
    const BlockPlanItem* first = tree.getFirstBlockOnRay(alongFace, 0, 1, hit);
    EXPECT_EQ(hit, glm::vec3(-0.5f, 0.5f, 0));
    EXPECT_EQ(indicesOf(tree.getBlocksOnRay(alongFace, 0, 1)), (std::set<int>{0, 1}));

    // The walk replaces its hit only by a nearer one, so it has to start at infinity.
    glm::vec3 walked(infinity);
    const BlockPlanItem* walkedFirst = nullptr;
    tree.getTree().intersectRay(alongFace, 0, 1, walked, walkedFirst);
    // Which block wins depends on how the tree was built, so the test compares with the tree's own
    // walk and names no index.
    EXPECT_EQ(first, walkedFirst);
}

TEST(BspTreeComponent, EmptyAndHologramPlansAnswerNothing)
{
    TestScene scene;
    const Entity* empty = makeBody(scene, BlockPlan(), WithTree);
    const Entity* ghost = makeBody(scene, planOf({{0, 0, 0}, {1, 0, 0}}, hologramType), WithTree);
    const Entity* planless = makeBody(scene, std::nullopt, WithTree);
    // Three ways to an empty tree: a plan without blocks, a plan with holograms only, and no plan
    // at all.
    for (const Entity* body : {empty, ghost, planless})
    {
        const cp::BspTree& tree = body->get<cp::BspTree>();
        const Box around(glm::vec3(0), glm::vec3(10));
        EXPECT_FALSE(tree.intersects(around, nullptr));
        EXPECT_FALSE(tree.intersects(Sphere(glm::vec3(0), 10), nullptr));
        EXPECT_THAT(tree.getIntersectingBlocks(around), IsEmpty());
        EXPECT_THAT(tree.getIntersectingBlocks(Sphere(glm::vec3(0), 10)), IsEmpty());
        EXPECT_THAT(tree.getIntersectingBlocksTransformed(around, Matrix()), IsEmpty());
        EXPECT_THAT(tree.getIntersectingBlocksTransformed(around, Matrix(), Matrix()), IsEmpty());
        const Ray through({-5, 0, 0}, {10, 0, 0});
        EXPECT_THAT(tree.getBlocksOnRay(through, 0, 1), IsEmpty());
        glm::vec3 hit;
        EXPECT_EQ(tree.getFirstBlockOnRay(through, 0, 1, hit), nullptr);
        EXPECT_EQ(hit, glm::vec3(infinity));
    }
}

// The receiver joined the plan before the tree existed in the entity, and
// the tree itself never registers: the plan still rebuilds it first.
TEST(BspTreeComponent, ThePlanRebuildsTheTreeBeforeItsReceiversHear)
{
    TestScene scene;
    Entity* craft = makeBody(scene, chainPlan(2), WithTree);
    cp::Plan& plan = craft->get<cp::Plan>();
    const cp::BspTree& tree = craft->get<cp::BspTree>();
    // The receivers are kept as pointers to non-const, while the tree is held by const reference;
    // the cast is only for the lookup.
    EXPECT_EQ(plan.changeReceivers.count(const_cast<cp::BspTree*>(&tree)), 0u);
    TreeReader reader(tree);
    plan.changeReceivers.insert(&reader);

    plan.addBlock({5, 0, 0}, glm::vec3(1), 1, 7, Color(0xFF808080u), Material(0), Matrix(), 1);
    plan.removeBlock(7);
    // The first notice must already include block 7 and the second must already lack it. A tree
    // rebuilt after the receivers would lag by one change and show {0, 1} first.
    EXPECT_EQ(reader.seen, (std::vector<std::set<int>>{{0, 1, 7}, {0, 1}}));

    // Registered as well, it is still served once and first.
    plan.changeReceivers.insert(const_cast<cp::BspTree*>(&tree));
    // Replacing the whole plan goes through the same order: the reader already finds the three new
    // blocks.
    plan.setPlan(chainPlan(3));
    EXPECT_EQ(reader.seen.back(), (std::set<int>{0, 1, 2}));
}

// A plan of many shapes: the nearest hit agrees with a search over every block's box.
TEST(BspTreeComponent, FirstBlockOnRayMatchesASearchOverEveryBlock)
{
    TestScene scene;
    const BlockPlan body = makeRandomPlan(7, 300, 30.0f);
    Entity* craft = makeBody(scene, body, WithTree);
    const cp::BspTree& tree = craft->get<cp::BspTree>();
    // A fixed seed gives the same rays on each run, so the ray number in a failure message can be
    // traced again.
    Random random{Seed(11)};
    for (int ray = 0; ray < 200; ++ray)
    {
        SCOPED_TRACE(ray);
        const Ray probe(random.getVector(-20, 20), random.getVector(-40, 40));
        // Holds the squared distance from the ray's origin, which orders the hits just as the
        // distance does. It stays infinite if no box is hit.
        float nearest = infinity;
        for (const BlockPlanItem& item : craft->get<cp::Plan>().getItems())
        {
            glm::vec3 entry;
            int face;
            if (rayIntersectsBox(item.block.box, probe, entry, face, 0, 1))
                nearest = std::min(nearest, glm::dot(entry - probe.origin, entry - probe.origin));
        }
        glm::vec3 hit;
        const BlockPlanItem* first = tree.getFirstBlockOnRay(probe, 0, 1, hit);
        EXPECT_EQ(first != nullptr, nearest < infinity);
        if (first != nullptr)
        {
            // Compares distances and not blocks, because two blocks may be entered at the same
            // point and either would then be a right answer.
            EXPECT_FLOAT_EQ(glm::dot(hit - probe.origin, hit - probe.origin), nearest);
        }
    }
}
