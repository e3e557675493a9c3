/*
 * Checks lifeFade, which is 1 up to 60 percent of the lifetime and then falls in a straight line
 * to 0, where it stays.
 */
#include "Ildermoor/SceneRendering/Effects/LifeFade.h"

#include <gtest/gtest.h>

TEST(LifeFade, IsWholeUntilSixtyPercentOfTheLifetimeThenFallsToNothingAtItsEnd)
{
    struct Case
    {
        float age;
        float lifetime;
        float fade;
    };
    const Case cases[] = {
        {0.0f, 1.0f, 1.0f}, {0.6f, 1.0f, 1.0f}, {0.7f, 1.0f, 0.75f}, {0.8f, 1.0f, 0.5f}, {1.0f, 1.0f, 0.0f},
        {1.5f, 1.0f, 0.0f}, {1.2f, 2.0f, 1.0f}, {1.8f, 2.0f, 0.25f}, {0.0f, 0.0f, 0.0f}, // no lifetime at all: 0 / 0
        {0.1f, 0.0f, 0.0f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.age << " of " << c.lifetime);
        // For 1.8 of 2 the share is 0.9, so (1 - 0.9) / 0.4 = 0.25. A NaN from 0 / 0 would fail
        // this comparison too.
        EXPECT_NEAR(lifeFade(c.age, c.lifetime), c.fade, 1e-6f);
    }
}
