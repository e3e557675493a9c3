/*
 * Checks how rays, spheres and other entities hit an entity, and how a collision is handed to its
 * receivers. Tests build bodies from cubes with a chosen set of volumes, place them in a scene and
 * compare the reported block, point, normal and depth. The set decides which volume answers: pairs
 * of entities use a tree or else a box, while a sphere query can also fall back to the bounding
 * sphere. Several placements are turned or moved, so that mixing up plan space and world space
 * gives a wrong number.
 */
#include "GeometryTesting.h"
#include "Plans/BspTree.h"
#include "Plans/ConvexShapeTests.h"
#include "VolumeTesting.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

namespace
{

// Expected from both pair queries when the entities have neither a tree nor a box.
const char* const noVolumes = "intersection could not find any bounding volumes to intersect";

// The plan's x axis turned to world -z, then moved to (10, 0, 0): block i of
// a chain lies at (10, 0, -i).
Matrix quarterTurnAt10()
{
    Matrix placement = placedAt({10, 0, 0});
    // Right and look are changed together while up stays (0, 1, 0), which keeps the matrix a pure
    // rotation: right cross up is (1, 0, 0), the new look.
    placement.setRight({0, 0, -1});
    placement.setLook({1, 0, 0});
    return placement;
}

// The plan's x axis reversed, then moved to x: block i of a chain lies at x - i.
Matrix halfTurnAt(float x)
{
    Matrix placement = placedAt({x, 0, 0});
    placement.setRight({-1, 0, 0});
    placement.setLook({0, 0, -1});
    return placement;
}

// Turns a missing block into -1, the value the tables use for a miss, so a failed check prints an
// index and not an address.
int indexOf(const BlockPlanItem* block)
{
    return block != nullptr ? block->index : -1;
}

// One delivered callback with its arguments as they came. The pointers are compared by identity
// and own nothing.
struct Collision
{
    std::string receiver;
    cp::Intersection* other;
    glm::vec3 point;
    glm::vec3 normal;
    const BlockPlanItem* ownBlock;
    const BlockPlanItem* otherBlock;
};

// Several of these share one vector, which makes the order of delivery between receivers visible.
// The vector is held by reference and must outlive them.
class CollisionLog final : public cp::Intersection::CallbackReceiver
{
public:
    CollisionLog(std::string name, std::vector<Collision>& log) : name(std::move(name)), log(log) {}
    void onCollision(cp::Intersection& other, const glm::vec3& point, const glm::vec3& normal,
                     const BlockPlanItem* ownBlock, const BlockPlanItem* otherBlock) override
    {
        log.push_back(Collision{name, &other, point, normal, ownBlock, otherBlock});
    }

    std::string name;
    std::vector<Collision>& log;
};

} // namespace

TEST(Intersection, RaysHitTheNearestBlockInWorldAndLocalFormAlike)
{
    struct Case
    {
        const char* name;
        glm::vec3 origin;
        glm::vec3 direction;
        int block; // -1: a miss
        glm::vec3 point;
    };
    // The length of the direction is the length of the ray: from z = 5, a direction of 10 reaches
    // z = -5, while one of 4 ends at z = 1, short of the first face at 0.5. A ray that starts
    // inside a block hits at its own origin.
    const Case cases[] = {
        {"along the chain", {10, 0, 5}, {0, 0, -10}, 0, {10, 0, 0.5f}},
        {"against the chain", {10, 0, -8}, {0, 0, 10}, 2, {10, 0, -2.5f}},
        {"down onto block 1", {10, 3, -1}, {0, -10, 0}, 1, {10, 0.5f, -1}},
        {"beside it", {20, 0, 5}, {0, 0, -10}, -1, {0, 0, 0}},
        {"stopping short", {10, 0, 5}, {0, 0, -4}, -1, {0, 0, 0}},
        {"starting inside block 1", {10, 0, -1.2f}, {0, 0, -10}, 1, {10, 0, -1.2f}},
    };
    TestScene scene;
    Entity* craft = makeBody(scene, chainPlan(3), AllVolumes, quarterTurnAt10());
    const cp::Intersection& intersection = craft->get<cp::Intersection>();
    const Matrix toLocal = quarterTurnAt10().getInverse();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const Ray ray(c.origin, c.direction);
        // Block and point start with wrong values on purpose: a miss has to overwrite them with
        // null and the zero vector.
        const BlockPlanItem* block = blockOf(craft, 2);
        glm::vec3 point(7);
        EXPECT_EQ(intersection.intersectRay(ray, block, point), c.block >= 0);
        EXPECT_EQ(indexOf(block), c.block);
        EXPECT_TRUE(nearlyEqual(point, c.point));
        EXPECT_EQ(intersection.intersectRay(ray), c.block >= 0);

        const BlockPlanItem* localBlock = nullptr;
        glm::vec3 localPoint(7);
        // The origin is transformed as a position and the direction as a direction; otherwise the
        // placement's offset of 10 would leak into the direction.
        const Ray local(toLocal.transformCoord(c.origin), toLocal.transformNormal(c.direction));
        EXPECT_EQ(intersection.intersectLocalRay(local, localBlock, localPoint), c.block >= 0);
        EXPECT_EQ(localBlock, c.block >= 0 ? block : nullptr);
        // A local hit is taken back to world space before comparing. On a miss the point is the
        // plain zero vector, which the placement would move to (10, 0, 0).
        EXPECT_TRUE(nearlyEqual(c.block >= 0 ? quarterTurnAt10().transformCoord(localPoint) : localPoint, c.point));
    }
}

TEST(Intersection, ABoxOnlyEntityReportsItsRootBlockAndTheEntryIntoTheBox)
{
    TestScene scene;
    Entity* craft = makeBody(scene, chainPlan(3), WithBox, placedAt({0, 0, 4}));
    const BlockPlanItem* block = nullptr;
    glm::vec3 point;
    // The ray comes down at x = 2, right above block 2, but without a tree the blocks can't be
    // told apart and the root stands for the whole box.
    ASSERT_TRUE(craft->get<cp::Intersection>().intersectRay(Ray({2, 5, 4}, {0, -10, 0}), block, point));
    EXPECT_EQ(block, craft->get<cp::Plan>().getRoot());
    EXPECT_TRUE(nearlyEqual(point, glm::vec3(2, 0.5f, 4)));
}

// Cubes stacked at y = 0 and 1 share the face y = 0.5 that the ray runs along.
TEST(Intersection, OfBlocksEnteredEquallyNearTheLowerAddressStays)
{
    TestScene scene;
    Entity* craft = makeBody(scene, planOf({{0, 0, 0}, {0, 1, 0}}), AllVolumes);
    const BlockPlanItem* block = nullptr;
    glm::vec3 point;
    ASSERT_TRUE(craft->get<cp::Intersection>().intersectRay(Ray({-5, 0.5f, 0}, {10, 0, 0}), block, point));
    // The tie is settled by pointer and not by index, so the expected block is worked out from the
    // addresses of this run.
    EXPECT_EQ(block, std::min(blockOf(craft, 0), blockOf(craft, 1)));
    EXPECT_EQ(point, glm::vec3(-0.5f, 0.5f, 0));
}

// A chain at the origin (x from -0.5 to 2.5) and one turned about y with its
// block 2 at x = 2.8 (x from 2.3 to 5.3): A's block 2 and B's block 2 overlap
// by 0.2 along x. A side tested by its bounding box reports its root, 0.
TEST(Intersection, EntityPairsUseTreesBeforeBoxesAndReportBlocksBySide)
{
    struct Case
    {
        unsigned volumesA;
        unsigned volumesB;
        int blockOfA;
        int blockOfB;
    };
    // The middle rows mix a box with a tree: the side with the tree still names its block 2, the
    // side with just a box names 0.
    const Case cases[] = {
        {AllVolumes, AllVolumes, 2, 2},
        {WithBox, WithBox | WithTree, 0, 2},
        {WithBox | WithTree, WithBox, 2, 0},
        {WithBox, WithBox, 0, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.volumesA << " against " << c.volumesB);
        TestScene scene;
        Entity* a = makeBody(scene, chainPlan(3), c.volumesA);
        Entity* b = makeBody(scene, chainPlan(3), c.volumesB, halfTurnAt(4.8f));
        // Each pair is asked from both sides, and the expected blocks swap with the asking side.
        for (const bool fromA : {true, false})
        {
            SCOPED_TRACE(fromA ? "from A" : "from B");
            const cp::Intersection& own = (fromA ? a : b)->get<cp::Intersection>();
            const cp::Intersection& other = (fromA ? b : a)->get<cp::Intersection>();
            glm::vec3 point, normal;
            float depth = -1;
            const BlockPlanItem* ownBlock = nullptr;
            const BlockPlanItem* otherBlock = nullptr;
            ASSERT_TRUE(own.intersectsDetailed(other, point, normal, depth, ownBlock, otherBlock));
            EXPECT_TRUE(own.intersects(other));
            EXPECT_EQ(indexOf(ownBlock), fromA ? c.blockOfA : c.blockOfB);
            EXPECT_EQ(indexOf(otherBlock), fromA ? c.blockOfB : c.blockOfA);
            // World space whatever the pairing: the overlap is x 2.3 to 2.5.
            EXPECT_NEAR(depth, 0.2f, 1e-4f);
            // Just the size of the x part is checked, so a normal pointing either way along x
            // passes.
            EXPECT_NEAR(std::abs(normal.x), 1.0f, 1e-5f);
            EXPECT_GE(point.x, 2.3f - 1e-4f);
            EXPECT_LE(point.x, 2.5f + 1e-4f);
            EXPECT_LE(std::abs(point.y), 0.5f + 1e-5f);
        }
        // Moving B by 0.3 turns the overlap of 0.2 into a gap of 0.1: B now starts at x = 2.6 and
        // A ends at 2.5.
        b->get<cp::Position>().moveBy(glm::dvec3(0.3, 0, 0));
        EXPECT_FALSE(a->get<cp::Intersection>().intersects(b->get<cp::Intersection>()));
        EXPECT_FALSE(b->get<cp::Intersection>().intersects(a->get<cp::Intersection>()));
    }
}

// S's block 0 overlaps O's block 1 and S's block 1 O's block 0. Both broad
// phase sets hold both blocks, so O's candidates are walked from either side:
// the first pair found starts at O's lower block from S and at S's from O.
TEST(Intersection, OnEqualCandidateSetsTheOtherEntitysAreWalked)
{
    TestScene scene;
    Entity* s = makeBody(scene, planOf({{0, 0, 0}, {3, 0, 0}}), AllVolumes);
    // The blocks are listed in reverse, block 0 at x = 3.2 and block 1 at 0.2, so that the order
    // of O's blocks runs against that of S's.
    Entity* o = makeBody(scene, planOf({{3.2f, 0, 0}, {0.2f, 0, 0}}), AllVolumes);
    std::set<const BlockPlanItem*> sCandidates, oCandidates;
    ASSERT_TRUE(bspTreesIntersect(s->get<cp::BspTree>().getTree(), o->get<cp::BspTree>().getTree(), Matrix(),
                                  sCandidates, oCandidates));
    // The test means something only on a tie, so the equal sizes are made sure of first. The
    // identity matrix fits because both entities stand at the origin.
    ASSERT_EQ(sCandidates.size(), oCandidates.size());

    glm::vec3 point, normal;
    float depth;
    const BlockPlanItem* ownBlock = nullptr;
    const BlockPlanItem* otherBlock = nullptr;
    ASSERT_TRUE(s->get<cp::Intersection>().intersectsDetailed(o->get<cp::Intersection>(), point, normal, depth,
                                                              ownBlock, otherBlock));
    EXPECT_EQ(ownBlock, blockOf(s, 1));
    EXPECT_EQ(otherBlock, blockOf(o, 0));
    // The range 2.5 to 3.5 is the extent of S's block 1, far from the other overlapping pair near
    // x = 0.
    EXPECT_NEAR(point.x, 3.0f, 0.5f + 1e-4f);

    ASSERT_TRUE(o->get<cp::Intersection>().intersectsDetailed(s->get<cp::Intersection>(), point, normal, depth,
                                                              ownBlock, otherBlock));
    EXPECT_EQ(ownBlock, blockOf(o, 1));
    EXPECT_EQ(otherBlock, blockOf(s, 0));
    // The range -0.5 to 0.7 spans both cubes of this pair, at x = 0 and 0.2.
    EXPECT_NEAR(point.x, 0.1f, 0.6f + 1e-4f);
}

TEST(Intersection, HologramsAreNeverHitThoughTheirBoxIsNotEmpty)
{
    TestScene scene;
    Entity* ghost = makeBody(scene, planOf({{0, 0, 0}, {1, 0, 0}}, hologramType), AllVolumes);
    Entity* craft = makeBody(scene, chainPlan(3), AllVolumes);
    const cp::Intersection& intersection = ghost->get<cp::Intersection>();
    // Shows that the box does cover the blocks, so the misses below can't come from an empty
    // volume, and that a tree without a hit does not fall back to the box.
    EXPECT_EQ(ghost->get<cp::BoundingBox>().size, glm::vec3(2, 1, 1));
    const BlockPlanItem* block = nullptr;
    // Starts away from zero to show that a miss resets the point.
    glm::vec3 point(1);
    EXPECT_FALSE(intersection.intersectRay(Ray({-5, 0, 0}, {10, 0, 0}), block, point));
    EXPECT_EQ(block, nullptr);
    EXPECT_EQ(point, glm::vec3(0));
    EXPECT_FALSE(intersection.intersects(craft->get<cp::Intersection>()));
    EXPECT_FALSE(craft->get<cp::Intersection>().intersects(intersection));
    EXPECT_FALSE(intersection.intersects(Sphere(glm::vec3(0), 1)));
}

TEST(Intersection, EntitiesWithOnlySpheresCannotBePairedButAnswerSpheres)
{
    TestScene scene;
    Entity* a = makeBody(scene, chainPlan(2), WithSphere);
    // Half a unit apart, the two clearly overlap, so the error comes from the lack of a tree or
    // box and not from distance.
    Entity* b = makeBody(scene, chainPlan(2), WithSphere, placedAt({0.5f, 0, 0}));
    const cp::Intersection& own = a->get<cp::Intersection>();
    const cp::Intersection& other = b->get<cp::Intersection>();
    EXPECT_EQ(errorOf<std::runtime_error>([&] { own.intersects(other); }), noVolumes);
    glm::vec3 point, normal;
    float depth;
    const BlockPlanItem *ownBlock, *otherBlock;
    EXPECT_EQ(
        errorOf<std::runtime_error>([&] { own.intersectsDetailed(other, point, normal, depth, ownBlock, otherBlock); }),
        noVolumes);
    // The chain's sphere has centre (0.5, 0, 0) and radius sqrt(6) / 2, about 1.22. With the
    // query's 0.5 the limit is 1.72: a distance of 1 hits and 3 misses.
    EXPECT_TRUE(own.intersects(Sphere(glm::vec3(0.5f, 1, 0), 0.5f)));
    EXPECT_FALSE(own.intersects(Sphere(glm::vec3(0.5f, 3, 0), 0.5f)));
}

// Cubes at x = 0 and 2, moved to (10, 0, 0): the box runs from x = 9.5 to
// 12.5 with a gap between the blocks from 10.5 to 11.5; the bounding sphere
// has centre (11, 0, 0) and radius sqrt(11) / 2.
TEST(Intersection, SphereTestsUseTreeThenBoxThenSphere)
{
    struct Case
    {
        const char* name;
        unsigned volumes;
        bool onTop; // radius 1.5 at (10, 2, 0): touches block 0 from above
        bool inGap; // radius 0.2 at (11, 0, 0): inside the box, outside both blocks
    };
    // On top, the face at y = 0.5 is exactly 1.5 from the centre (10, 2, 0), so touching counts as
    // a hit. In the gap, both blocks are 0.5 away, too far for a radius of 0.2. With no volumes
    // the answer is a plain false, unlike for pairs, which throw.
    const Case cases[] = {
        {"tree", AllVolumes, true, false},
        {"box", WithBox | WithSphere, true, true},
        {"sphere", WithSphere, true, true},
        {"none", NoVolumes, false, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        TestScene scene;
        const Entity* craft = makeBody(scene, planOf({{0, 0, 0}, {2, 0, 0}}), c.volumes, placedAt({10, 0, 0}));
        const cp::Intersection& intersection = craft->get<cp::Intersection>();
        EXPECT_EQ(intersection.intersects(Sphere(glm::vec3(10, 2, 0), 1.5f)), c.onTop);
        EXPECT_EQ(intersection.intersects(Sphere(glm::vec3(11, 0, 0), 0.2f)), c.inGap);
        // Out of reach for each kind of volume: the cube's top is 4.5 away, and the bounding
        // sphere's centre about 5.1 against radii adding up to 2.66.
        EXPECT_FALSE(intersection.intersects(Sphere(glm::vec3(10, 5, 0), 1)));
    }
}

TEST(Intersection, DistanceIsTheGapBetweenTheBoundingBoxes)
{
    TestScene scene;
    const Entity* a = makeBody(scene, planOf({{0, 0, 0}}), WithBox);
    const Entity* b = makeBody(scene, planOf({{0, 0, 0}}), WithBox, placedAt({6, 0, 0}));
    // The centres are 6 apart and each cube takes half a unit of that, which leaves 5. The
    // distance must be the same from both sides.
    EXPECT_NEAR(a->get<cp::Intersection>().getDistance(b->get<cp::Intersection>()), 5.0f, 1e-3f);
    EXPECT_NEAR(b->get<cp::Intersection>().getDistance(a->get<cp::Intersection>()), 5.0f, 1e-3f);
}

TEST(Intersection, CollisionsReachEveryReceiverUnchangedInAddressOrder)
{
    TestScene scene;
    Entity* craft = makeBody(scene, chainPlan(2), AllVolumes);
    Entity* rock = makeBody(scene, chainPlan(1), AllVolumes);
    std::vector<Collision> log;
    std::vector<std::unique_ptr<CollisionLog>> receivers;
    for (const char* name : {"first", "second", "third"})
        receivers.push_back(std::make_unique<CollisionLog>(name, log));
    cp::Intersection& own = craft->get<cp::Intersection>();
    for (const auto& receiver : receivers)
        own.collisionReceivers.insert(receiver.get());

    cp::Intersection& other = rock->get<cp::Intersection>();
    // Called directly, so no overlap is needed and the arguments can be made-up values that are
    // easy to recognise.
    own.onCollision(other, {1, 2, 3}, {0, 0, -1}, blockOf(craft, 1), blockOf(rock, 0));

    std::vector<const CollisionLog*> byAddress;
    for (const auto& receiver : receivers)
        byAddress.push_back(receiver.get());
    // Allocation decides the addresses, so the expected order is sorted out here instead of being
    // taken from the order of creation.
    std::sort(byAddress.begin(), byAddress.end());
    // Must stop the test on a wrong count, because the loop below uses the log's size to index
    // byAddress.
    ASSERT_EQ(log.size(), 3u);
    for (size_t i = 0; i < log.size(); ++i)
    {
        SCOPED_TRACE(i);
        EXPECT_EQ(log[i].receiver, byAddress[i]->name);
        EXPECT_EQ(log[i].other, &other);
        EXPECT_EQ(log[i].point, glm::vec3(1, 2, 3));
        EXPECT_EQ(log[i].normal, glm::vec3(0, 0, -1));
        EXPECT_EQ(log[i].ownBlock, blockOf(craft, 1));
        EXPECT_EQ(log[i].otherBlock, blockOf(rock, 0));
    }

    // The caller owns what clone returns. The copy starts with no receivers, or listeners of the
    // original would hear of collisions they never signed up for.
    const std::unique_ptr<cp::BaseComponent> clone(own.clone());
    EXPECT_TRUE(static_cast<cp::Intersection&>(*clone).collisionReceivers.empty());
}
