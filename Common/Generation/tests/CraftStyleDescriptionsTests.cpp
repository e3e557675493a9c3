/*
 * Checks the random descriptions of ships and stations and the shuffle of their kinds. describe
 * runs a maker from a seed, and the tests look at the result in three ways: rules that must hold
 * for many seeds, rates counted over 2000 seeds, and exact values worked out by a second
 * generator, the twin, that repeats the same draws. The twins and the seed search rely on the
 * order of draws in the code under test, so a draw added or moved there means changing them too.
 */
#include "Generation/CraftStyleDescriptions.h"

#include "ElementTesting.h"
#include "Generation/CraftStyleDescription.h"
#include "Utilities/ColorHSV.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <vector>

namespace
{

using MakeDescription = void (*)(CraftStyleDescription&, Random&);

// Fixes the flag so that the ship maker fits MakeDescription, a plain function pointer that cannot
// carry an extra argument.
void makeShipWithFlag(CraftStyleDescription& description, Random& random)
{
    makeShipStyleDescription(description, random, true);
}

void makeShipWithoutFlag(CraftStyleDescription& description, Random& random)
{
    makeShipStyleDescription(description, random, false);
}

CraftStyleDescription describe(MakeDescription make, uint64_t seed)
{
    Random random{Seed(seed)};
    CraftStyleDescription description;
    // Left over from an earlier use, which the makers must reset.
    description.kinds = {6, 6};
    // The ship and station tests expect no entry for kind 2, so a map that was not cleared fails
    // the size check for ships and the key check for stations.
    description.directionsByKind[2] = {DirectionType::PositiveX};
    make(description, random);
    return description;
}

std::vector<int> kindsOf(const CraftStyleDescription& description)
{
    return {description.kinds.begin(), description.kinds.end()};
}

long countKind(const CraftStyleDescription& description, int kind)
{
    return std::count(description.kinds.begin(), description.kinds.end(), kind);
}

// The kinds after the last entry of another kind than those given.
bool endsWith(const std::vector<int>& kinds, const std::vector<int>& tailKinds)
{
    auto in = [&tailKinds](int kind) { return std::find(tailKinds.begin(), tailKinds.end(), kind) != tailKinds.end(); };
    // The tail starts at the first entry of a given kind, and nothing else may follow it: for {3,
    // 4} the list 1, 0, 3, 3, 4 passes and 1, 3, 0, 3 fails.
    const auto firstOfTail = std::find_if(kinds.begin(), kinds.end(), in);
    // The tail must also ascend, so 4, 3 fails. Without a tail the range is empty and the result
    // is true, so callers check the presence of a kind separately.
    return std::all_of(firstOfTail, kinds.end(), in) && std::is_sorted(firstOfTail, kinds.end());
}

} // namespace

TEST(CraftStyleDescriptions, ColoursAreTwoGreysAndAHueAllThirtyPercentOpaqueMaybeSwapped)
{
    // Indexed by the swap draw, to prove at the end that the seeds covered both orders.
    bool sawSwap[2] = {false, false};
    for (const MakeDescription make : {makeShipWithFlag, makeStationStyleDescription})
        for (uint64_t seed = 1; seed <= 20; ++seed)
        {
            SCOPED_TRACE("seed " + std::to_string(seed));
            const CraftStyleDescription description = describe(make, seed);

            // Starts from the maker's seed and repeats its first six draws; they must stay in this
            // order, as each one moves the generator on.
            Random twin{Seed(seed)};
            const int light = twin.getInt(150, 255);
            // A float draw cut to a whole number, so 99.7 becomes 99.
            const int dark = int(twin.getFloat(50.0f, 170.0f));
            const float value = twin.getFloat(0.5f, 1.0f);
            const float saturation = twin.getFloat(0.9f, 1.0f);
            const float hue = twin.getFloat(0.0f, 360.0f);
            const bool swapped = twin.getBool();
            sawSwap[swapped] = true;

            // Converted first and rebuilt below with an alpha of 77, which is about 30 percent of
            // 255.
            const Color hsv = ColorHSV(hue, saturation, value);
            const Color expected[3] = {Color(77, light, light, light), Color(77, dark, dark, dark),
                                       Color(77, int(hsv.r), int(hsv.g), int(hsv.b))};
            // The swap exchanges only the two greys; the hue stays in color3.
            EXPECT_EQ(description.color1, expected[swapped ? 1 : 0]);
            EXPECT_EQ(description.color2, expected[swapped ? 0 : 1]);
            EXPECT_EQ(description.color3, expected[2]);
        }
    EXPECT_TRUE(sawSwap[0] && sawSwap[1]);
}

TEST(CraftStyleDescriptions, ShipsHaveEnginesAndSpikesLastNeitherDiscsNorSpindlesNorDocks)
{
    for (const MakeDescription make : {makeShipWithFlag, makeShipWithoutFlag})
        for (uint64_t seed = 1; seed <= 200; ++seed)
        {
            SCOPED_TRACE("seed " + std::to_string(seed));
            const CraftStyleDescription description = describe(make, seed);
            const std::vector<int> kinds = kindsOf(description);
            // Adding the two counts is enough, since neither can be negative.
            EXPECT_EQ(countKind(description, 5) + countKind(description, 6), 0);
            EXPECT_GE(countKind(description, 3), 2);
            EXPECT_LE(countKind(description, 3), 5);
            // Spikes may be missing here, but engines come before them when both are present.
            EXPECT_TRUE(endsWith(kinds, {3, 4}));
            EXPECT_TRUE(description.createEngines);
            EXPECT_FALSE(description.createDocks || description.crossConnect);
            EXPECT_TRUE(description.mirrorAxis == 0 || description.mirrorAxis == 1);
            EXPECT_GE(description.preferredDirection, -1);
            EXPECT_LE(description.preferredDirection, 5);

            // Asserted, not expected, because at(1) below throws without the entry and front() on
            // an empty list is undefined.
            ASSERT_EQ(description.directionsByKind.size(), 1u);
            const std::list<Direction>& armDirections = description.directionsByKind.at(1);
            ASSERT_EQ(armDirections.size(), 1u);
            // The integer division joins opposite directions: 4 and 5 both give 2, the pair along
            // z.
            EXPECT_EQ(armDirections.front().value / 2, 2) << "arms grow lengthwise";
        }
}

TEST(CraftStyleDescriptions, TheFirstArmOfAShipLeadsTheList)
{
    struct Case
    {
        int armDraw;
        long arms;
    };
    const Case cases[] = {{0, 0}, {1, 1}, {2, 2}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE("arm draw " + std::to_string(c.armDraw));
        // The arm count is the 25th draw: 6 for the colours, 18 for the fields before it.
        const uint64_t seed = seedWhere(
            [&c](Random& random)
            {
                // Passes over the 6 + 18 raw values before the arm count; a draw added ahead of it
                // in the maker needs a higher number here.
                for (int i = 0; i < 24; ++i)
                    random.next();
                return random.getInt(0, 2) == c.armDraw;
            });
        const CraftStyleDescription description = describe(makeShipWithFlag, seed);
        EXPECT_EQ(countKind(description, 1), c.arms);
        // Looks at the first entry only; where the second arm stands is left open.
        if (c.arms > 0)
            EXPECT_EQ(description.kinds.front(), 1);
        else
            EXPECT_NE(description.kinds.front(), 1);
    }
}

TEST(CraftStyleDescriptions, WithoutTheFlagFourInFiveShipsHaveNoSpikes)
{
    int withoutSpikes[2] = {0, 0};
    const int seeds = 2000;
    for (uint64_t seed = 1; seed <= seeds; ++seed)
    {
        // The comparison counts as 0 or 1, so each seed without a spike adds one.
        withoutSpikes[0] += countKind(describe(makeShipWithoutFlag, seed), 4) == 0;
        withoutSpikes[1] += countKind(describe(makeShipWithFlag, seed), 4) == 0;
    }
    // Over 2000 seeds the standard deviation of this share is about 0.009, so 0.03 leaves more
    // than three of them. The seeds are fixed, so the result repeats from run to run.
    EXPECT_NEAR(double(withoutSpikes[0]) / seeds, 0.8, 0.03);
    // With the flag not a single seed may lack spikes, so this is exact.
    EXPECT_EQ(withoutSpikes[1], 0);
}

TEST(CraftStyleDescriptions, ShipsMostlyPreferToGrowLengthwise)
{
    int lengthwise = 0;
    int none = 0;
    const int seeds = 2000;
    for (uint64_t seed = 1; seed <= seeds; ++seed)
    {
        const int preferred = describe(makeShipWithFlag, seed).preferredDirection;
        lengthwise += preferred == 4 || preferred == 5;
        none += preferred == -1;
    }
    // -z or z with 3/4; of the rest, half none and half a side (-z among them once more).
    EXPECT_NEAR(double(lengthwise) / seeds, 0.75 + 0.025, 0.03);
    // None comes from half of the quarter that does not go straight to z: 0.25 * 0.5 = 0.125. One
    // fifth of the other half is the 0.025 added above.
    EXPECT_NEAR(double(none) / seeds, 0.125, 0.02);
}

TEST(CraftStyleDescriptions, StationsHaveDocksNoEnginesAndSpindlesOnlyAlongY)
{
    // Counts the stations that had a restriction; without the final check the inner loop could
    // pass by never running.
    int restricted = 0;
    for (uint64_t seed = 1; seed <= 300; ++seed)
    {
        SCOPED_TRACE("seed " + std::to_string(seed));
        const CraftStyleDescription description = describe(makeStationStyleDescription, seed);
        EXPECT_EQ(countKind(description, 3), 0);
        EXPECT_EQ(description.preferredDirection, -1);
        EXPECT_TRUE(description.createDocks);
        EXPECT_FALSE(description.createEngines);
        EXPECT_GE(description.mirrorAxis, -1);
        EXPECT_LE(description.mirrorAxis, 2);
        // Unlike ships, which may have no arms at all, stations need at least four.
        EXPECT_GE(countKind(description, 1), 4);
        EXPECT_TRUE(endsWith(kindsOf(description), {4}) || countKind(description, 4) == 0);

        for (const auto& [kind, directions] : description.directionsByKind)
        {
            EXPECT_EQ(kind, 6);
            ASSERT_FALSE(directions.empty());
            EXPECT_EQ(directions.size() % 2, 0u);
            // Copied because a list has no access by index, which the check for alternating y and
            // -y needs.
            std::vector<Direction> pairs(directions.begin(), directions.end());
            for (size_t i = 0; i < pairs.size(); ++i)
                EXPECT_EQ(pairs[i], Direction(i % 2 == 0 ? DirectionType::PositiveY : DirectionType::NegativeY));
            // The restriction comes only with the order that puts the spindles first.
            EXPECT_EQ(description.kinds.front(), 6);
            ++restricted;
        }
    }
    EXPECT_GT(restricted, 0);
}

TEST(CraftStyleDescriptions, AShuffleMovesRandomEntriesToTheEndWithoutADrawForTheLast)
{
    std::list<int> kinds = {0, 1, 2, 3, 4};
    Random random{Seed(7)};
    shuffleKinds(kinds, random);

    Random twin{Seed(7)};
    std::vector<int> remaining = {0, 1, 2, 3, 4};
    std::vector<int> expected;
    // Models the shuffle as picking from a shrinking rest: five entries take four draws, with
    // upper bounds 4, 3, 2 and 1, and the last entry follows without one.
    while (remaining.size() > 1)
    {
        const auto chosen = remaining.begin() + twin.getInt(0, int(remaining.size()) - 1);
        expected.push_back(*chosen);
        remaining.erase(chosen);
    }
    expected.push_back(remaining.front());
    EXPECT_EQ(std::vector<int>(kinds.begin(), kinds.end()), expected);
    // Expects the shuffle to have used four draws from seed 7, one fewer than there are entries.
    expectDrawn(random, 7, 4);

    std::list<int> none;
    // With no entries there is nothing to choose, and the list must come back empty.
    shuffleKinds(none, random);
    EXPECT_TRUE(none.empty());
}
