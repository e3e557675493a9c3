/*
 * Checks hue, saturation and value against byte colours in both directions. Colours are first
 * measured with the getters and toHSV, then built from hues with ColorHSV, and finally sent
 * through both to see how much is lost. The build ignores the fraction of a hue and produces alpha
 * 255, so a round trip is exact only in chosen cases. The last test covers lighter and saturate,
 * which shift one of the three numbers and keep the result in range.
 */
#include "Utilities/ColorHSV.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>

TEST(ColorHSV, HueIsMeasuredFromRedInDegrees)
{
    EXPECT_FLOAT_EQ(Color(0, 255, 0).getHue(), 120.0f);
    EXPECT_FLOAT_EQ(Color(0, 0, 255).getHue(), 240.0f);
    EXPECT_FLOAT_EQ(Color(255, 0, 0).getHue(), 0.0f);
    EXPECT_FLOAT_EQ(Color(255, 0, 255).getHue(), 300.0f);
    // A grey has no spread between its channels and black has no brightness to divide by, so hue
    // and saturation are defined as 0 there.
    EXPECT_FLOAT_EQ(Color(100, 100, 100).getHue(), 0.0f);
    EXPECT_FLOAT_EQ(Color(0, 0, 0).getSaturation(), 0.0f);
    EXPECT_FLOAT_EQ(Color(255, 128, 128).getSaturation(), 127.0f / 255.0f);
    EXPECT_FLOAT_EQ(Color(255, 128, 128).getValue(), 1.0f);

    float hue, saturation, value;
    // Blue is one step above green, so the raw hue is 60 * (0 - 1) / 255, about -0.24 degrees. It
    // must come back as about 359.76, not as a negative number.
    Color(255, 0, 1).toHSV(hue, saturation, value);
    EXPECT_LT(hue, 360.0f);
    EXPECT_GT(hue, 359.0f);
}

TEST(ColorHSV, BuildsTheSixSectorsWithOpaqueAlpha)
{
    struct Case
    {
        float hue;
        Color color;
    };
    // Hue 30 lies halfway between red and yellow, so green is 0.5, which becomes byte 128. Hue 360
    // has to land on red again, and 10.9 must equal 10 because the fraction is dropped.
    const Case cases[] = {
        {0, Color(255, 0, 0)},     {60, Color(255, 255, 0)}, {120, Color(0, 255, 0)},
        {180, Color(0, 255, 255)}, {240, Color(0, 0, 255)},  {300, Color(255, 0, 255)},
        {30, Color(255, 128, 0)},  {360, Color(255, 0, 0)},  {10.9f, ColorHSV(10, 1, 1)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ColorHSV(c.hue, 1, 1), c.color) << c.hue;
    // With saturation 0 the three channels are equal, so the hue of 123 has no influence.
    EXPECT_EQ(ColorHSV(123, 0, 0.5f), Color(128, 128, 128));
    EXPECT_EQ(ColorHSV(0, 2, 1), Color(255, 0, 0)); // saturation above 1 drives the low channels below 0
}

TEST(ColorHSV, EveryHueWrapsAndEnds)
{
    EXPECT_EQ(ColorHSV(-30, 1, 1), ColorHSV(330, 1, 1));
    EXPECT_EQ(ColorHSV(-720, 1, 1), ColorHSV(0, 1, 1));
    // Adding 360 to -1e-7 rounds to exactly 360 in float, so a wrapped hue can still reach the
    // upper end and has to count as 0.
    EXPECT_EQ(ColorHSV(-1e-7f, 1, 1), ColorHSV(0, 1, 1));
    EXPECT_EQ(ColorHSV(3600 + 120, 1, 1), ColorHSV(120, 1, 1));

    // NaN and the infinities have no remainder to wrap by, so they are expected to act as hue 0.
    const float notFinite[] = {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
                               -std::numeric_limits<float>::infinity()};
    for (const float hue : notFinite)
        EXPECT_EQ(ColorHSV(hue, 1, 1), ColorHSV(0, 1, 1)) << hue;

    // Beyond 2^24 every float is a whole number of degrees; the remainder keeps it exact.
    EXPECT_EQ(ColorHSV(-1e30f, 1, 1), ColorHSV(-std::fmod(1e30f, 360.0f), 1, 1));
    EXPECT_EQ(ColorHSV(1e30f, 1, 1), ColorHSV(std::fmod(1e30f, 360.0f), 1, 1));
    EXPECT_EQ(ColorHSV(std::numeric_limits<float>::max(), 1, 1).a, 255);
}

TEST(ColorHSV, RoundTripsUpToWholeDegreesAndChannelSteps)
{
    // Dropping the hue's fraction moves a channel by at most 255 / 60 steps; the byte rule adds one.
    const int tolerance = 5;
    // Steps of 15, 17 and 51 each divide 255, so the grid includes both 0 and 255 for each
    // channel.
    for (int r = 0; r < 256; r += 15)
        for (int g = 0; g < 256; g += 17)
            for (int b = 0; b < 256; b += 51)
            {
                // The source alpha of 7 differs from 255 on purpose: HSV carries no alpha, and the
                // rebuilt colour must be opaque.
                const Color color(7, r, g, b);
                float hue, saturation, value;
                color.toHSV(hue, saturation, value);
                const Color rebuilt = ColorHSV(hue, saturation, value);
                EXPECT_EQ(rebuilt.a, 255);
                EXPECT_NEAR(rebuilt.r, r, tolerance) << r << " " << g << " " << b;
                EXPECT_NEAR(rebuilt.g, g, tolerance) << r << " " << g << " " << b;
                EXPECT_NEAR(rebuilt.b, b, tolerance) << r << " " << g << " " << b;
            }

    // Whole hues come back exactly.
    for (const Color color : {Color(255, 0, 0), Color(0, 255, 255), Color(80, 80, 80), Color(0, 0, 0)})
    {
        float hue, saturation, value;
        color.toHSV(hue, saturation, value);
        EXPECT_EQ(ColorHSV(hue, saturation, value), color);
    }
}

TEST(ColorHSV, LighterAndSaturateClampTheirAmounts)
{
    // The amount acts relative to the current brightness: 0 leaves full red as it is, -1 ends at
    // black and 2 stops at full brightness. The alpha of 10 is not kept, since the expected
    // colours have alpha 255.
    EXPECT_EQ(Color(10, 200, 100, 50).lighter(-1), Color(0, 0, 0));
    EXPECT_EQ(Color(0, 0, 0).lighter(0.5f), Color(128, 128, 128));
    EXPECT_EQ(Color(128, 0, 0).lighter(2), Color(255, 0, 0));
    EXPECT_EQ(Color(10, 255, 0, 0).lighter(0), Color(255, 0, 0));

    EXPECT_EQ(Color(128, 128, 128).saturate(1), Color(128, 0, 0)); // a grey's hue is red
    EXPECT_EQ(Color(0, 0, 0).saturate(1), Color(0, 0, 0));
    // Saturation stops at 0 and brightness stays at 1, so red turns white.
    EXPECT_EQ(Color(255, 0, 0).saturate(-5), Color(255, 255, 255));
}
