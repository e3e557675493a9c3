#include "Ildermoor/SceneRendering/tests/OcclusionTesting.h"

#include "Ildermoor/SceneRendering/Blocks/NearLightSources.h"
#include "Plans/Sphere.h"
#include "Utilities/Random.h"
#include "Utilities/Seed.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <set>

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
    for (int step = 0; step < 2000; ++step)
    {
        point = glm::clamp(point + random.getVector(-0.46f, 0.46f), glm::vec3(-3.0f), glm::vec3(19.0f, 11.0f, 11.0f));
        const std::set<const BlockPlanItem*> exact = scene.lights.query(Sphere(point, reach));
        const std::set<const BlockPlanItem*>& held = near.around(point);
        inReach += int(exact.size());
        missing += int(std::count_if(exact.begin(), exact.end(),
                                     [&held](const BlockPlanItem* source) { return held.count(source) == 0; }));
    }
    EXPECT_EQ(missing, 0);
    EXPECT_GT(inReach, 20000);
}

} // namespace occlusionTesting
