/*
 * Checks how an int32_t relation level maps to a name, a colour and three yes/no tests. A table
 * pins the results on both sides of the band edges and at some points between them. A sweep over
 * neighbouring levels then shows that the colour does not jump where the table has no entry. The
 * functions take nothing but the level, so the two tests share no state.
 */
#include "Game/RelationLevel.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <limits>

TEST(RelationLevel, BandEdgesHaveTheirNameColourAndTests)
{
    // The ends of int32_t would expose arithmetic that overflows before the level is clamped. They
    // must give the same results as -70000 and 70000.
    constexpr int32_t lowest = std::numeric_limits<int32_t>::min();
    constexpr int32_t highest = std::numeric_limits<int32_t>::max();
    struct Case
    {
        int32_t level;
        const char* name;
        Color color;
        bool enemy;
        bool hateful;
        bool neutralOrBetter;
    };
    // Names and tests do not switch at the same level: -40000 is still named Hateful but no longer
    // tests as hateful, and -20000 is still named Enemies but no longer tests as an enemy. Colours
    // run linearly between anchors, so -55000, halfway from red 0.5 at -70000 to red 1.0 at
    // -40000, has red 0.75.
    const Case cases[] = {
        {lowest, "Arch Enemies", Color(0.5f, 0.0f, 0.0f), true, true, false},
        {-70000, "Arch Enemies", Color(0.5f, 0.0f, 0.0f), true, true, false},
        {-69999, "Hateful", Color(0.5f, 0.0f, 0.0f), true, true, false},
        {-55000, "Hateful", Color(0.75f, 0.0f, 0.0f), true, true, false},
        {-40001, "Hateful", Color(1.0f, 0.0f, 0.0f), true, true, false},
        {-40000, "Hateful", Color(1.0f, 0.0f, 0.0f), true, false, false},
        {-39999, "Enemies", Color(1.0f, 0.0f, 0.0f), true, false, false},
        {-20001, "Enemies", Color(0xFFFF7F00), true, false, false}, // green 0.499975 rounds down
        {-20000, "Enemies", Color(1.0f, 0.5f, 0.0f), false, false, false},
        {-19999, "Bad", Color(1.0f, 0.5f, 0.0f), false, false, false},
        {-15000, "Bad", Color(1.0f, 0.75f, 0.0f), false, false, false},
        {-10000, "Bad", Color(1.0f, 1.0f, 0.0f), false, false, false},
        {-9999, "Neutral, mistrustful", Color(1.0f, 1.0f, 0.0f), false, false, true},
        {-1, "Neutral, mistrustful", Color(0.6f, 0.35f, 1.0f), false, false, true},
        {0, "Neutral, friendly", Color(0.6f, 0.35f, 1.0f), false, false, true},
        {9999, "Neutral, friendly", Color(0.575f, 0.55f, 1.0f), false, false, true},
        {10000, "Good", Color(0.575f, 0.55f, 1.0f), false, false, true},
        {19999, "Good", Color(0.55f, 0.75f, 1.0f), false, false, true},
        {20000, "Good", Color(0.55f, 0.75f, 1.0f), false, false, true},
        {30000, "Good", Color(0.275f, 0.875f, 1.0f), false, false, true}, // halfway to cyan
        {39999, "Good", Color(0.0f, 1.0f, 1.0f), false, false, true},
        {40000, "Excellent", Color(0.0f, 1.0f, 1.0f), false, false, true},
        {69999, "Excellent", Color(0xFF7FFF80), false, false, true}, // red 0.49998 rounds down
        {70000, "Allies", Color(0.5f, 1.0f, 0.5f), false, false, true},
        {100000, "Allies", Color(0.5f, 1.0f, 0.5f), false, false, true}, // a faction towards itself
        {highest, "Allies", Color(0.5f, 1.0f, 0.5f), false, false, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.level);
        EXPECT_EQ(relationName(c.level), c.name);
        EXPECT_EQ(relationColor(c.level), c.color) << relationColor(c.level) << " expected " << c.color;
        EXPECT_EQ(relationIsEnemy(c.level), c.enemy);
        EXPECT_EQ(relationIsHateful(c.level), c.hateful);
        EXPECT_EQ(relationIsNeutralOrBetter(c.level), c.neutralOrBetter);
    }
}

TEST(RelationLevel, ColourRampHasNoSteps)
{
    // Neighbouring levels differ by at most one step per channel, across every band edge.
    for (int32_t level = -80000; level < 80000; ++level)
    {
        // The steepest channel is blue between -10000 and 0, which gains 255 steps in 10000
        // levels, about one in 39, so a difference of 2 means a break in the ramp.
        const Color here = relationColor(level);
        const Color next = relationColor(level + 1);
        ASSERT_LE(std::abs(int(here.r) - int(next.r)), 1) << level;
        ASSERT_LE(std::abs(int(here.g) - int(next.g)), 1) << level;
        ASSERT_LE(std::abs(int(here.b) - int(next.b)), 1) << level;
        ASSERT_EQ(here.a, 255) << level;
    }
}
