#include "Ildermoor/SceneRendering/Blocks/AmbientOcclusionRange.h"

#include "Plans/Box.h"
#include "Utilities/Matrix.h"

#include <glm/vec3.hpp>
#include <gtest/gtest.h>

namespace
{

// An entity at the world origin, placed by the identity, whose plan box has
// edge 10 around the plan's origin unless said otherwise.
AmbientOcclusionRange aoRangeOf(const glm::vec3& averageBlockSize, float sphereRadius = 8.67f,
                                const Box& planBox = Box(glm::vec3(0.0f), glm::vec3(10.0f)))
{
    AmbientOcclusionRange range;
    range.planBox = planBox;
    range.sphereRadius = sphereRadius;
    range.averageBlockSize = averageBlockSize;
    return range;
}

// A box of 100 x 2 x 2 along the plan's x, which the entity's transform
// turns to world y and moves to (1000, 0, 0); r = 40.
AmbientOcclusionRange aoRangeOfTurnedBar()
{
    AmbientOcclusionRange range = aoRangeOf({0.8f, 0, 0}, 50.04f, Box(glm::vec3(0.0f), glm::vec3(100, 2, 2)));
    range.transform.setRight({0, 1, 0});
    range.transform.setUp({-1, 0, 0});
    range.transform.setPosition({1000, 0, 0});
    range.entityPosition = glm::vec3(1000, 0, 0);
    return range;
}

// The plan box's centre 100 along x from the entity's origin.
const Box aoRangeOffCentreBox(glm::vec3(100, 0, 0), glm::vec3(10.0f));

} // namespace

TEST(AmbientOcclusionRange, RadiusIsFiftyTimesTheAverageBlocksExtentsAtMost250)
{
    struct Case
    {
        glm::vec3 averageBlockSize;
        float radius;
    };
    const Case cases[] = {
        {{1, 1, 1}, 150.0f},
        {{0.5f, 1, 0.25f}, 87.5f},
        {{2, 2, 2}, 250.0f}, // 300, capped
        {{0, 0, 0}, 0.0f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.radius);
        EXPECT_FLOAT_EQ(aoRangeOf(c.averageBlockSize).radius(), c.radius);
    }
}

TEST(AmbientOcclusionRange, TheCameraMustReachThePlacedBoxWithinTheRadius)
{
    struct Case
    {
        const char* name;
        AmbientOcclusionRange range;
        glm::vec3 camera;
        bool inRange;
    };
    const Case cases[] = {
        // r = 150 for unit blocks; the box's face is 45 away.
        {"near", aoRangeOf({1, 1, 1}), {50, 0, 0}, true},
        {"just beyond r", aoRangeOf({1, 1, 1}), {156, 0, 0}, false},
        // 147 from the box, but farther than R + r = 151 from the entity.
        {"beyond the sphere", aoRangeOf({1, 1, 1}, 1.0f), {152, 0, 0}, false},
        // r = 0.15: only a camera inside the box, which is its own entry point.
        {"inside, tiny blocks", aoRangeOf({0.001f, 0.001f, 0.001f}), {4, -4, 4}, true},
        {"outside, tiny blocks", aoRangeOf({0.001f, 0.001f, 0.001f}), {5.2f, 0, 0}, false},
        // r = 16.3: the segment to the origin enters at (5, 0, 2.5), 16.77
        // away, though the box's nearest point (5, 0, 5) is only 15.81 away.
        {"entry point, not nearest point", aoRangeOf({0.326f, 0, 0}), {20, 0, 10}, false},
        // Enters at (1000, 15, 1), 30.07 away; unturned it would be 44.1 away.
        {"turned and moved", aoRangeOfTurnedBar(), {1000, 45, 3}, true},
        // The segment from (100, 30, 0) to the origin passes above the box;
        // its nearest point (100, 5, 0) is 25 away.
        {"segment misses, r = 150", aoRangeOf({1, 1, 1}, 110.0f, aoRangeOffCentreBox), {100, 30, 0}, true},
        {"segment misses, r = 15", aoRangeOf({0.1f, 0.1f, 0.1f}, 110.0f, aoRangeOffCentreBox), {100, 30, 0}, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.range.contains(c.camera), c.inRange);
    }
}

TEST(AmbientOcclusionRange, EntryPointIsTheCameraInsideTheBoxAndTheNearestPointWhenTheSegmentMisses)
{
    const AmbientOcclusionRange centred = aoRangeOf({1, 1, 1});
    EXPECT_EQ(centred.entryPoint({1, 2, 3}), glm::vec3(1, 2, 3));
    EXPECT_EQ(centred.entryPoint({0, 0, 20}), glm::vec3(0, 0, 5));

    const glm::vec3 nearest = aoRangeOf({1, 1, 1}, 110.0f, aoRangeOffCentreBox).entryPoint({100, 30, 0});
    EXPECT_NEAR(nearest.x, 100.0f, 1e-4f);
    EXPECT_NEAR(nearest.y, 5.0f, 1e-4f);
    EXPECT_NEAR(nearest.z, 0.0f, 1e-4f);
}
