#include "Ildermoor/SceneRendering/tests/OcclusionTesting.h"

#include "Ildermoor/SceneRendering/Blocks/RayHitsBlock.h"
#include "Plans/Direction.h"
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

} // namespace

TEST(RayHitsBlock, AgreesWithTestingEveryBlock)
{
    const OcclusionScene scene(scatteredShapes(4711, 300));
    Random random{Seed(815)};
    int hits = 0;
    int disagreements = 0;
    // Rays that the excluded block alone would have stopped.
    int passedThrough = 0;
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
        const Ray ray(origin, direction);
        const BspTree<const BlockPlanItem*>::Node* root = rootOf(scene.occluders);
        const bool walked = rayHitsBlock(scene.occluders, root, ray, excluded);
        hits += walked ? 1 : 0;
        disagreements += walked != rayHitsAnyItem(scene.items, ray, excluded) ? 1 : 0;
        passedThrough += excluded != nullptr && !walked && rayHitsBlock(scene.occluders, root, ray, nullptr) ? 1 : 0;
    }
    EXPECT_EQ(disagreements, 0);
    // Neither answer dominates, so both ways of going wrong are tried.
    EXPECT_GT(hits, 2000);
    EXPECT_LT(hits, 8000);
    EXPECT_GT(passedThrough, 500);
}

TEST(RayHitsBlock, ATreeNeverBuiltHoldsNothing)
{
    const BspTree<const BlockPlanItem*> unbuilt;
    EXPECT_EQ(rootOf(unbuilt), nullptr);
    EXPECT_FALSE(rayHitsBlock(unbuilt, rootOf(unbuilt), Ray(glm::vec3(0.0f), glm::vec3(1.0f)), nullptr));
}

} // namespace occlusionTesting
