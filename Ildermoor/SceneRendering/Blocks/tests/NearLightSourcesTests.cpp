/*
 * Walks a point at random through and around a hull and compares, step by step, the light sources
 * held for it with an exact query of the scene. One NearLightSources serves the whole walk, so an
 * answer may rest on an earlier step. It may hold more than the exact set but must not lack a
 * source; misses, disorder and wrong records are summed up and judged at the end.
 */
#include "Ildermoor/SceneRendering/tests/OcclusionTesting.h"

#include "Ildermoor/SceneRendering/Blocks/NearLightSources.h"
#include "Plans/Sphere.h"
#include "Utilities/Random.h"
#include "Utilities/Seed.h"

#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <set>
#include <vector>

namespace occlusionTesting
{

TEST(NearLightSources, HoldsEverySourceInReachOfEachPointOnAWalk)
{
    // Light sources every few units; the walk moves up to 0.8 per step, so
    // most points share the query of an earlier one and some start anew.
    const OcclusionScene scene(solidHull(99, glm::ivec3(16, 8, 8)));
    const float reach = 4.5f;
    NearLightSources near(scene.lights, reach);
    Random random{Seed(3)};
    glm::vec3 point(8.0f, 4.0f, 4.0f);
    int missing = 0;
    int inReach = 0;
    int unordered = 0;
    int corruptRecords = 0;
    for (int step = 0; step < 2000; ++step)
    {
        // The longest step is 0.46 times the root of 3, about 0.8. The clamp lets the point leave
        // the hull by up to 3 units.
        point = glm::clamp(point + random.getVector(-0.46f, 0.46f), glm::vec3(-3.0f), glm::vec3(19.0f, 11.0f, 11.0f));
        const std::set<const BlockPlanItem*> exact = scene.lights.query(Sphere(point, reach));
        const std::vector<NearLightSources::Source>& held = near.around(point);
        std::vector<const BlockPlanItem*> heldItems;
        for (const NearLightSources::Source& source : held)
        {
            heldItems.push_back(source.item);
            const Box& box = source.item->block.box;
            corruptRecords += source.lower != box.getLower() || source.upper != box.getUpper() ||
                                      source.category != source.item->block.getType().category
                                  ? 1
                                  : 0;
        }
        // In the set order of the query, by address.
        unordered += std::is_sorted(heldItems.begin(), heldItems.end(), std::less<const BlockPlanItem*>()) ? 0 : 1;
        inReach += int(exact.size());
        // Counts in one direction: exact sources that are not held. Surplus ones are allowed.
        missing += int(std::count_if(exact.begin(), exact.end(), [&heldItems](const BlockPlanItem* source)
                                     { return std::find(heldItems.begin(), heldItems.end(), source) == heldItems.end(); }));
    }
    EXPECT_EQ(missing, 0);
    EXPECT_EQ(unordered, 0);
    EXPECT_EQ(corruptRecords, 0);
    // Over 2000 steps this means more than ten sources a step on average, so zero misses is not
    // the result of empty queries.
    EXPECT_GT(inReach, 20000);
}

} // namespace occlusionTesting
