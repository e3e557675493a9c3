/*
 * Checks rounding to the nearest whole number, on both sides of zero.
 */
#include "Game/CraftStatValues.h"

#include <cmath>
#include <gtest/gtest.h>
#include <utility>
#include <vector>

TEST(CraftStatValues, RoundsHalvesAwayFromZero)
{
    for (const auto& [value, nearest] : std::vector<std::pair<double, double>>{
             {2.5, 3.0}, {2.49, 2.0}, {-2.5, -3.0}, {-2.49, -2.0}, {0.0, 0.0}, {-0.4, 0.0}})
    {
        SCOPED_TRACE(value);
        EXPECT_EQ(nearestWhole(value), nearest);
    }
    // Needs its own check, as -0.0 and 0.0 compare equal.
    EXPECT_FALSE(std::signbit(nearestWhole(0.0)));
}
