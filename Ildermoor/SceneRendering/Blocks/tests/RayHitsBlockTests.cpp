#include "Ildermoor/SceneRendering/tests/OcclusionTesting.h"

#include "Ildermoor/SceneRendering/Blocks/RayHitsBlock.h"
#include "Plans/BoundsTests.h"
#include "Plans/tests/TurnedToAxis.h"
#include "Plans/ConvexShapeTests.h"
#include "Plans/Direction.h"
#include "Utilities/Matrix.h"
#include "Utilities/Random.h"
#include "Utilities/Ray.h"
#include "Utilities/Seed.h"

#include <cstddef>
#include <gtest/gtest.h>
#include <vector>

namespace occlusionTesting
{
namespace
{

// Cubes, oriented cubes, wedges and the three corners, of sizes 0.5 to 3,
// each in one of the 24 orientations, scattered through a cube of 20.
std::vector<Block::Block> scatteredShapes(uint64_t seed, int count)
{
    const int typeIds[] = {hull, 61, wedge, 101, 102, 103, glow, engine};
    Random random{Seed(seed)};
    std::vector<Block::Block> blocks;
    for (int k = 0; k < count; ++k)
    {
        Block::Block block = cubeOf(typeIds[random.getInt(7)], random.getVector(-10.0f, 10.0f),
                                    random.getVector(0.5f, 3.0f));
        const Direction look(random.getInt(5));
        block.setOrientation(look, look.getPerpendiculars()[std::size_t(random.getInt(3))]);
        blocks.push_back(block);
    }
    return blocks;
}

// The reference test of one block, spelt with the general tests: the slab
// test of the closed box, then the shape's own face planes (no shortcut for
// cubes).
bool rayHitsBlockByItsPlanes(const Box& box, const Ray& ray)
{
    float enter = 0.0f, exit = 0.0f;
    return rayEntersClosedBounds(box.getLower(), box.getUpper(), ray, 0.0f, 1.0f, enter, exit) &&
           rayIntersectsShape(box, Matrix(), ray, 0.0f, 1.0f);
}

bool rayHitsAnyItemByItsPlanes(const std::vector<BlockPlanItem>& items, const Ray& ray, const BlockPlanItem* excluded)
{
    for (const BlockPlanItem& item : items)
        if (&item != excluded && rayHitsBlockByItsPlanes(item.block.box, ray))
            return true;
    return false;
}

// A ray that lies in a face plane of a random block: its origin on that
// face's plane, its direction without a component across it.
Ray rayInAFacePlane(Random& random, const Box& box)
{
    const int axis = random.getInt(2);
    glm::vec3 origin = random.getVector(-12.0f, 12.0f);
    origin[axis] = random.getBool() ? box.getLower()[axis] : box.getUpper()[axis];
    glm::vec3 direction = random.getBool() ? box.position - origin : random.getDirection() * 20.0f;
    direction[axis] = random.getBool() ? 0.0f : -0.0f;
    return Ray(origin, direction);
}

} // namespace

TEST(RayHitsBlock, AnswersRaysInAFacePlaneAlikeOnEveryAxis)
{
    // A solid 3 x 3 x 3 of unit cubes around the origin: face planes at
    // -1.5, -0.5, 0.5 and 1.5 on every axis, and tree cells that end there.
    std::vector<Block::Block> blocks;
    for (int z = -1; z <= 1; ++z)
        for (int y = -1; y <= 1; ++y)
            for (int x = -1; x <= 1; ++x)
                blocks.push_back(cubeOf(hull, glm::vec3(x, y, z), glm::vec3(1.0f)));
    const OcclusionScene scene(blocks);
    struct Case
    {
        const char* what;
        // Written for rays along x; the other axes take the same case turned.
        glm::vec3 origin;
        float direction;
        bool hits;
    };
    const Case cases[] = {
        {"along the outer face from outside", {-5, 1.5f, 0}, 10, true},
        {"along the outer face from inside the box's extent", {0.25f, -1.5f, 1}, -3, true},
        {"along an outer edge", {5, 1.5f, 1.5f}, -10, true},
        {"along an inner face plane from inside", {0, 0.5f, 0}, 1, true},
        {"along an inner face plane from outside", {-5, -0.5f, -1}, 4, true},
        {"in the outer face plane beside the blocks", {-5, 1.5f, 2}, 10, false},
        {"in the outer face plane, pointing away", {2, -1.5f, 0}, 10, false},
        {"in the outer face plane, short of the blocks", {-5, 1.5f, 0}, 3, false},
    };
    const BspTree<const BlockPlanItem*>::Node* root = rootOf(scene.occluders);
    for (const Case& c : cases)
    {
        for (int axis = 0; axis < 3; ++axis)
        {
            SCOPED_TRACE(testing::Message() << c.what << ", along axis " << axis);
            for (const float zero : {0.0f, -0.0f})
            {
                const Ray ray(turnedToAxis(c.origin, axis), turnedToAxis(glm::vec3(c.direction, zero, zero), axis));
                EXPECT_EQ(rayHitsBlock(scene.occluders, root, ray, nullptr), c.hits);
                EXPECT_EQ(rayHitsAnyItemByItsPlanes(scene.items, ray, nullptr), c.hits);
            }
        }
    }
}

TEST(RayHitsBlock, AgreesWithTestingEveryBlock)
{
    const OcclusionScene scene(scatteredShapes(4711, 300));
    Random random{Seed(815)};
    int hits = 0;
    int disagreements = 0;
    // Rays that the excluded block alone would have stopped.
    int passedThrough = 0;
    int inFacePlanes = 0;
    int hitsInFacePlanes = 0;
    for (int k = 0; k < 10000; ++k)
    {
        const glm::vec3 origin = random.getVector(-12.0f, 12.0f);
        glm::vec3 direction = random.getDirection() * random.getFloat(0.5f, 20.0f);
        const BlockPlanItem* excluded = nullptr;
        if (k % 2 == 1)
        {
            // Every other ray aims at the centre of the block it leaves out.
            excluded = &scene.items[std::size_t(random.getInt(299))];
            direction = excluded->block.box.position - origin;
        }
        Ray ray(origin, direction);
        if (k % 4 == 2)
        {
            // Every fourth lies in a face plane of some block, where a slab
            // parameter is 0 * infinity.
            ray = rayInAFacePlane(random, scene.items[std::size_t(random.getInt(299))].block.box);
            ++inFacePlanes;
        }
        const BspTree<const BlockPlanItem*>::Node* root = rootOf(scene.occluders);
        const bool walked = rayHitsBlock(scene.occluders, root, ray, excluded);
        hits += walked ? 1 : 0;
        hitsInFacePlanes += walked && k % 4 == 2 ? 1 : 0;
        disagreements += walked != rayHitsAnyItemByItsPlanes(scene.items, ray, excluded) ? 1 : 0;
        disagreements += walked != rayHitsAnyItem(scene.items, ray, excluded) ? 1 : 0;
        passedThrough += excluded != nullptr && !walked && rayHitsBlock(scene.occluders, root, ray, nullptr) ? 1 : 0;
    }
    EXPECT_EQ(disagreements, 0);
    // Neither answer dominates, so both ways of going wrong are tried.
    EXPECT_GT(hits, 2000);
    EXPECT_LT(hits, 8000);
    EXPECT_GT(passedThrough, 500);
    EXPECT_GT(hitsInFacePlanes, inFacePlanes / 4);
    EXPECT_LT(hitsInFacePlanes, inFacePlanes * 3 / 4);
}

TEST(RayHitsBlock, ATreeNeverBuiltHoldsNothing)
{
    const BspTree<const BlockPlanItem*> unbuilt;
    EXPECT_EQ(rootOf(unbuilt), nullptr);
    EXPECT_FALSE(rayHitsBlock(unbuilt, rootOf(unbuilt), Ray(glm::vec3(0.0f), glm::vec3(1.0f)), nullptr));
}

} // namespace occlusionTesting
