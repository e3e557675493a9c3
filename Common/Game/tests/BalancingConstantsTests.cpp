/*
 * Pins the balancing numbers, the bounds of the sector grid and the two level formulas to exact
 * values, so that an accidental change of balance fails here.
 */
#include "Game/BalancingConstants.h"

#include "Utilities/Coordinates.h"

#include <gtest/gtest.h>

TEST(BalancingConstants, HoldTheNineValuesInOrder)
{
    const BalancingConstants& constants = balancingConstants();
    // Exact comparison also fixes the type: a float 0.05f would differ from the double 0.05.
    EXPECT_EQ(constants.valueShare, 0.05);
    EXPECT_EQ(constants.factor2, 0.4);
    EXPECT_EQ(constants.factor3, 0.025);
    EXPECT_EQ(constants.factor4, 0.25);
    EXPECT_EQ(constants.factor5, 0.005);
    EXPECT_EQ(constants.factor6, 0.2);
    EXPECT_EQ(constants.factor7, 0.005);
    EXPECT_EQ(constants.factor8, 0.05);
    EXPECT_EQ(constants.factor9, 0.0025);

    EXPECT_EQ(getBalancingFactor2(), 0.4);
    EXPECT_EQ(getBalancingFactor3(), 0.025);
    EXPECT_EQ(getBalancingFactor4(), 0.25);
    EXPECT_EQ(getBalancingFactor5(), 0.005);
    EXPECT_EQ(getBalancingFactor8(), 0.05);
    EXPECT_EQ(getBalancingFactor9(), 0.0025);
}

TEST(BalancingConstants, BoundTheSectorGridAsCoordinatesClampIt)
{
    EXPECT_EQ(getMinSectorCoordinate(), -499);
    EXPECT_EQ(getMaxSectorCoordinate(), 500);
    EXPECT_EQ(getGalaxySize(), 1000);
    // Both ends count: 500 - (-499) + 1 = 1000.
    EXPECT_EQ(getGalaxySize(), getMaxSectorCoordinate() - getMinSectorCoordinate() + 1);

    // One object tries both ends, x far below and y far above the grid.
    const Coordinates clamped(-10000, 10000);
    EXPECT_EQ(clamped.x, getMinSectorCoordinate());
    EXPECT_EQ(clamped.y, getMaxSectorCoordinate());
}

TEST(BalancingConstants, ScaleByLevels)
{
    // The values fit 1 + (first - second) / 4, held at 0: for 1 and 2 that is 0.75.
    EXPECT_EQ(levelDifferenceFactor(4, 0), 2.0);
    EXPECT_EQ(levelDifferenceFactor(5, 5), 1.0);
    EXPECT_EQ(levelDifferenceFactor(1, 2), 0.75);
    // Never negative, and the unsigned difference never wraps.
    EXPECT_EQ(levelDifferenceFactor(0, 4), 0.0);
    EXPECT_EQ(levelDifferenceFactor(0, 8), 0.0);

    // The values fit 1.5 to the power of the level.
    EXPECT_EQ(levelStrengthFactor(0), 1.0);
    EXPECT_EQ(levelStrengthFactor(2), 2.25);
    EXPECT_DOUBLE_EQ(levelStrengthFactor(-1), 1.0 / 1.5);
}
