/*
 * Checks what a repeating texture needs of its noise: equal values on opposite edges, a range of 0
 * to 1 and values that follow from the seed.
 */
#include "TileableNoise.h"

#include <gtest/gtest.h>

TEST(TileableNoise, RepeatsAcrossTheTileEdgesAndStaysInRange)
{
    const TileableNoise noise(42);
    for (int cells : {3, 8})
        for (float along : {0.0f, 0.13f, 0.5f, 0.77f})
        {
            SCOPED_TRACE(cells);
            EXPECT_FLOAT_EQ(noise.sample(0.0f, along, cells), noise.sample(1.0f, along, cells));
            EXPECT_FLOAT_EQ(noise.sample(along, 0.0f, cells), noise.sample(along, 1.0f, cells));
            // A tile is 1.0 wide, so 2.0 lies two whole tiles from 0.0 and must give the same
            // value.
            EXPECT_FLOAT_EQ(noise.fractal(0.0f, along, cells, 4), noise.fractal(2.0f, along, cells, 4));
            const float value = noise.fractal(along, 1.0f - along, cells, 5);
            EXPECT_GE(value, 0.0f);
            EXPECT_LE(value, 1.0f);
        }
}

TEST(TileableNoise, TheSeedAloneDecidesTheValues)
{
    const TileableNoise first(7);
    const TileableNoise twin(7);
    const TileableNoise other(8);
    int differences = 0;
    for (int x = 0; x < 16; ++x)
    {
        EXPECT_EQ(first.lattice(x, 3), twin.lattice(x, 3));
        differences += first.lattice(x, 3) != other.lattice(x, 3) ? 1 : 0;
    }
    // Two seeds may agree by chance at up to 3 of the 16 points: 13 differences pass, 12 fail.
    EXPECT_GT(differences, 12);
}
