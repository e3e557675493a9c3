/*
 * Checks how a list of free directions is weighted by repeating the preferred one in it.
 */
#include "Generation/ElementPlacer.h"

#include <gtest/gtest.h>
#include <vector>

TEST(ElementPlacer, ThePreferredDirectionGainsTwiceTheOthersCount)
{
    using enum DirectionType;
    struct Case
    {
        std::vector<Direction> free;
        int preferred;
        std::vector<Direction> expected;
    };
    // With n free directions, 2 * (n - 1) copies are appended: 4 for three, 2 for two, none for
    // one. A preference of -1, or one that is not free, leaves the list unchanged.
    const Case cases[] = {
        // y of x, y, z: weight 5 of 7.
        {{PositiveX, PositiveY, PositiveZ},
         3,
         {PositiveX, PositiveY, PositiveZ, PositiveY, PositiveY, PositiveY, PositiveY}},
        {{PositiveX, PositiveY, PositiveZ}, -1, {PositiveX, PositiveY, PositiveZ}},
        {{PositiveX, PositiveZ}, 3, {PositiveX, PositiveZ}},
        {{NegativeZ}, 4, {NegativeZ}},
        {{NegativeX, NegativeZ}, 4, {NegativeX, NegativeZ, NegativeZ, NegativeZ}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE("preferred " + std::to_string(c.preferred) + " of " + std::to_string(c.free.size()));
        EXPECT_EQ(ElementPlacer::weightPreferred(c.free, c.preferred), c.expected);
    }
}
