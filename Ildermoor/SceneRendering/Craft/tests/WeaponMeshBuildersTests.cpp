// The builders' shapes, checked against the draws a twin of the generator's
// sequence reads ahead: each test finds seeds that draw the case it shows.
#include "Ildermoor/SceneRendering/Craft/WeaponMeshGenerator.h"

#include "Ildermoor/SceneRendering/tests/WeaponMeshTesting.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <set>

using namespace weaponMeshTesting;

namespace
{
// An absolute bound on differences of the values localCentre and localSize return, used directly
// and through near.
constexpr float localTolerance = 1e-4f;

// The first seed from 1 on for which the predicate over its twin sequence holds.
template <typename Predicate> int32_t findSeed(Predicate predicate)
{
    // Tries 99,999 seeds at most, in ascending order, so the same predicate finds the same seed on
    // every run.
    for (int32_t seed = 1; seed < 100000; ++seed)
    {
        // A new twin per seed, so the predicate always begins at the sequence's first number,
        // whatever it drew for the seed before.
        Random twin = twinOf(seed);
        if (predicate(twin))
            return seed;
    }
    // ADD_FAILURE marks the test as failed but doesn't stop it: the caller goes on with seed 0,
    // and checks after it may fail as a consequence.
    ADD_FAILURE() << "no seed draws the case";
    return 0;
}

std::size_t countBlocks(const std::vector<BlockPlanItem>& blocks, const std::function<bool(const BlockPlanItem&)>& is)
{
    return static_cast<std::size_t>(std::count_if(blocks.begin(), blocks.end(), is));
}

bool near(float a, float b)
{
    return std::abs(a - b) < localTolerance;
}

// The table pick of a draw index.
uint32_t decorationsOfPick(int32_t pick)
{
    // Of the nine equally placed entries three give 0, three give 1, two give 2 and one gives 3.
    // The pick must lie in 0 to 8; callers draw it with getInt(8), whose upper bound is included,
    // or the 3 could not be reached.
    constexpr std::array<uint32_t, 9> table = {0, 0, 0, 1, 1, 1, 2, 2, 3};
    return table[static_cast<std::size_t>(pick)];
}

struct LauncherDraws
{
    float depth;
    float tubeWidth;
    int32_t layout;
    float frame;
};

// Each draw is a statement of its own because the order must match the generator's: swapping two
// of them, or leaving one out, shifts every later number. It advances the caller's twin by these
// four draws.
LauncherDraws launcherDraws(Random& twin)
{
    LauncherDraws draws{};
    draws.depth = twin.getFloat(0.5f, 1.0f);
    draws.tubeWidth = twin.getFloat(0.12f, 0.17f);
    draws.layout = twin.getInt(3);
    draws.frame = twin.getFloat(0.03f, 0.05f);
    return draws;
}
} // namespace

TEST(WeaponMeshBuilders, RocketLauncherBoxFitsItsTubes)
{
    struct Case
    {
        int32_t layout;
        int tubes;
        // The launcher's width and height over the pitch R and the tube width O, plus 0.1.
        float pitchesWide, pitchesHigh;
    };
    // With layout 3 and a tube width of 0.15 the pitch is 0.165, so the width is 0.165 + 0.15 +
    // 0.1 = 0.415 and the height 0.33 + 0.15 + 0.1 = 0.58.
    const Case cases[] = {{0, 1, 0, 0}, {1, 2, 0, 1}, {2, 4, 1, 1}, {3, 6, 1, 2}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.layout);
        const int32_t seed = findSeed([&](Random& twin) { return launcherDraws(twin).layout == c.layout; });
        // The search has used up its own twin, so a second one from the found seed replays the
        // same numbers.
        Random twin = twinOf(seed);
        const LauncherDraws draws = launcherDraws(twin);
        const float pitch = draws.tubeWidth + 0.015f;
        const float width = c.pitchesWide * pitch + draws.tubeWidth + 0.1f;
        const float height = c.pitchesHigh * pitch + draws.tubeWidth + 0.1f;

        Weapon weapon = weaponOf(4, seed);
        const std::vector<BlockPlanItem> blocks = blocksOf(weapon);
        // The frame's right bar sits at half the width, its top bar at half the height.
        ASSERT_GT(blocks.size(), 8u);
        // The outer frame comes first and has no core, so its eight pieces are blocks 0 to 7, with
        // the top bar at 0 and the right bar at 2. The fill behind it is block 8, which the size
        // check above guarantees to exist.
        EXPECT_NEAR(localCentre(blocks[0]).y, height / 2.0f - draws.frame / 2.0f, localTolerance);
        EXPECT_NEAR(localCentre(blocks[2]).x, width / 2.0f - draws.frame / 2.0f, localTolerance);
        EXPECT_NEAR(localSize(blocks[0]).z, draws.depth, localTolerance);
        const glm::vec3 fill = localSize(blocks[8]);
        // The fill is one bar thickness smaller than the outer box, while the opening between the
        // bars is two smaller, so it reaches under the bars and leaves no slit.
        EXPECT_NEAR(fill.x, width - draws.frame, localTolerance);
        EXPECT_NEAR(fill.y, height - draws.frame, localTolerance);
        EXPECT_NEAR(fill.z, draws.depth - 0.1f, localTolerance);

        const Color darkRed(0.5f, 0.0f, 0.0f);
        const auto isDarkRed = [&](const BlockPlanItem& item) { return item.block.color == darkRed; };
        // Dark red has to be absent without the seeker, or the count per tube below could include
        // blocks that have nothing to do with it.
        EXPECT_EQ(countBlocks(blocks, isDarkRed), 0u);
        weapon.seeker = true;
        const std::vector<BlockPlanItem> seeking = blocksOf(weapon);
        EXPECT_EQ(countBlocks(seeking, isDarkRed), static_cast<std::size_t>(c.tubes));
        for (const BlockPlanItem& item : seeking)
        {
            if (isDarkRed(item))
            {
                EXPECT_NEAR(localSize(item).z, draws.depth - 0.15f, localTolerance);
            }
        }
    }
}

TEST(WeaponMeshBuilders, CannonPickDecidesItsDecorations)
{
    // The cannon draws ten numbers before the decoration count n and the table pick.
    const auto decorationDraws = [](Random& twin, int32_t& n)
    {
        // Skipped numbers still have to be drawn, as n and the pick are the eleventh and twelfth
        // of the sequence.
        skipDraws(twin, 10);
        n = twin.getInt(1, 3);
        return decorationsOfPick(twin.getInt(8));
    };
    // Body frame 9, barrel 8, muzzle 8 and 9, collar 9.
    constexpr std::size_t plain = 43;
    // With 0 or 3 decorations the block count doesn't depend on which candidates are picked: none
    // or all are built. Two decorations need the subset itself and have their own test.
    for (const uint32_t decorations : {0u, 3u})
    {
        SCOPED_TRACE(decorations);
        int32_t n = 0;
        const int32_t seed = findSeed([&](Random& twin) { return decorationDraws(twin, n) == decorations; });
        Random twin = twinOf(seed);
        decorationDraws(twin, n);
        // Two edges per step on the sides, two above and below, a coreless frame of 8.
        const std::size_t expected = decorations == 0 ? plain : plain + 12u * static_cast<std::size_t>(n);
        EXPECT_EQ(blocksOf(weaponOf(5, seed)).size(), expected);
    }
}

TEST(WeaponMeshBuilders, CannonAppliesChosenDecorationsInListOrder)
{
    // Checks up to six seeds that pick two decorations, so that different pairs can come up.
    for (int found = 0, seed = 1; found < 6 && seed < 100000; ++seed)
    {
        Random twin = twinOf(seed);
        skipDraws(twin, 10);
        const int32_t n = twin.getInt(1, 3);
        if (decorationsOfPick(twin.getInt(8)) != 2)
            continue;
        ++found;
        SCOPED_TRACE(seed);
        const std::array<int32_t, 3> positions = {0, 1, 2};
        // The subset is drawn right after the pick, so it must come from this same twin at this
        // point. The set iterates in ascending order, which is the list order whatever order the
        // candidates were drawn in.
        const std::set<int32_t> chosen = twin.pickSubset(positions, 2);

        // Per candidate, in list order: the side edges, the upper and lower edges, the rings.
        const std::vector<BlockPlanItem> blocks = blocksOf(weaponOf(5, seed));
        // With n = 2 the sizes are 4, 4 and 16; if candidates 0 and 2 are chosen, their first
        // blocks are at 43 and 47, and the list ends at 63.
        const std::array<std::size_t, 3> sizes = {2u * n, 2u * n, 8u * n};
        std::size_t next = 43;
        for (const int32_t candidate : chosen)
        {
            SCOPED_TRACE(candidate);
            ASSERT_LT(next, blocks.size());
            const BlockPlanItem& first = blocks[next];
            // The first block of a group identifies it: edges are type 100, centred in y on the
            // sides and in x above and below. A ring must match neither.
            const bool sideEdge = first.block.blockIndex == 100 && localCentre(first).y == 0.0f;
            const bool upperEdge = first.block.blockIndex == 100 && localCentre(first).x == 0.0f;
            EXPECT_EQ(sideEdge, candidate == 0);
            EXPECT_EQ(upperEdge, candidate == 1);
            next += sizes[static_cast<std::size_t>(candidate)];
        }
        // Equality shows that nothing follows the last decoration.
        EXPECT_EQ(next, blocks.size());
    }
}

TEST(WeaponMeshBuilders, RepairBeamAndPlasmaGunRingOnlyOddSteps)
{
    struct EmitterDraws
    {
        bool back;
        float length;
        float depth;
        int32_t steps;
    };
    // One draw sequence serves both weapons below, which holds only as long as both builders draw
    // alike up to the step count.
    const auto emitterDraws = [](Random& twin)
    {
        EmitterDraws draws{};
        draws.back = twin.getBool();
        draws.length = twin.getFloat(0.5f, 0.65f);
        skipDraws(twin, 7);
        draws.depth = twin.getVector(glm::vec3(0.125f, 0.125f, 0.45f), glm::vec3(0.2f, 0.2f, 0.6f)).z;
        skipDraws(twin, 1);
        draws.steps = twin.getInt(15, 20);
        return draws;
    };
    // Fixing the step count at 15 makes the expected list of rings constant.
    const int32_t seed = findSeed([&](Random& twin) { return emitterDraws(twin).steps == 15; });
    Random twin = twinOf(seed);
    const EmitterDraws draws = emitterDraws(twin);
    // A back part takes a quarter of its depth off the length: 0.6 with a depth of 0.5 leaves
    // 0.475, and a ring is then half a step deep, 0.5 * 0.475 / 15, or about 0.0158.
    const float length = draws.back ? draws.length - draws.depth / 4.0f : draws.length;
    const float ringDepth = 0.5f * length / 15.0f;

    for (const int32_t appearance : {7, 3})
    {
        SCOPED_TRACE(appearance);
        // Rings are recognised by depth, type and a centre on the axis. Their z centre divided by
        // the step length gives the step, rounded to absorb float error.
        std::set<int> steps;
        for (const BlockPlanItem& item : blocksOf(weaponOf(appearance, seed)))
            if (near(localSize(item).z, ringDepth) && item.block.blockIndex == 1 && localCentre(item).x == 0.0f &&
                localCentre(item).y == 0.0f)
                steps.insert(static_cast<int>(std::lround(localCentre(item).z / length * 15.0f)));
        EXPECT_EQ(steps, (std::set<int>{1, 3, 5, 7, 9, 11, 13}));
    }
}

TEST(WeaponMeshBuilders, ClosedRailgunHasNoPlates)
{
    struct RailDraws
    {
        bool closed;
        bool plates;
    };
    const auto railDraws = [](Random& twin)
    {
        skipDraws(twin, 5);
        RailDraws draws{};
        draws.closed = twin.test(0.2f);
        // The open variant draws one number more before the plates test; without this the plates
        // result would be read from the wrong place in the sequence.
        if (!draws.closed)
            twin.next();
        draws.plates = twin.test(0.3f);
        return draws;
    };
    const auto isPlate = [](const BlockPlanItem& item)
    { return near(localSize(item).z, 0.0225f) && localCentre(item).x == 0.0f && localCentre(item).y == 0.0f; };
    for (const bool closed : {true, false})
    {
        SCOPED_TRACE(closed);
        const int32_t seed = findSeed(
            [&](Random& twin)
            {
                const RailDraws draws = railDraws(twin);
                // Both cases demand a seed whose plates draw succeeds, so when the closed railgun
                // has none, that is due to its being closed and not to the draw.
                return draws.closed == closed && draws.plates;
            });
        const std::size_t plates = countBlocks(blocksOf(weaponOf(6, seed)), isPlate);
        if (closed)
        {
            EXPECT_EQ(plates, 0u);
        }
        else
        {
            EXPECT_GT(plates, 0u);
        }
    }
}

TEST(WeaponMeshBuilders, ChaingunBodyStacksSegmentsToItsEnd)
{
    int forcedLast = 0;
    for (int32_t seed = 1; seed <= 40; ++seed)
    {
        SCOPED_TRACE(seed);
        Random twin = twinOf(seed);
        skipDraws(twin, 7);
        const glm::vec3 body = twin.getVector(glm::vec3(0.125f, 0.125f, 0.3f), glm::vec3(0.2f, 0.2f, 0.6f));
        skipDraws(twin, 1);
        const float h = twin.getFloat(0.15f, 0.3f);
        const float u1 = twin.getFloat(0.05f, 0.15f);
        // Unused here, but it lies between u1 and w1 in the sequence.
        twin.next();
        const float w1 = twin.getFloat(0.05f, 0.2f);
        const float fullDepth = h * body.z;

        const std::vector<BlockPlanItem> blocks = blocksOf(weaponOf(0, seed));
        // Each segment is a full frame whose core comes first; they follow each other without gaps.
        float position = -body.z / 2.0f;
        std::size_t core = 0;
        while (position < body.z / 2.0f)
        {
            ASSERT_LT(core, blocks.size());
            const float depth = localSize(blocks[core]).z;
            EXPECT_TRUE(near(depth, fullDepth) || near(depth, u1 * body.z) || near(depth, w1 * body.z));
            // Segments are laid from -z/2 and the whole body is moved back by z/4. With a body 0.4
            // deep, a first segment of 0.08 is centred at -0.2 + 0.04 - 0.1 = -0.26.
            EXPECT_NEAR(localCentre(blocks[core]).z, position + depth / 2.0f - body.z / 4.0f, localTolerance);
            // Once a full segment no longer fits, the next must have full depth, even though it
            // then sticks out beyond the body's end. That also ends the loop.
            if (position + fullDepth > body.z / 2.0f)
            {
                EXPECT_NEAR(depth, fullDepth, localTolerance);
                ++forcedLast;
            }
            position += depth;
            // Nine blocks per full frame, so this lands on the next segment's core, or on the
            // barrel after the last one.
            core += 9;
        }
        // Next comes the barrel, a lone block along z from 0.
        ASSERT_LT(core, blocks.size());
        EXPECT_NEAR(localCentre(blocks[core]).z, localSize(blocks[core]).z / 2.0f, localTolerance);
    }
    // Makes sure that at least one of the 40 seeds reached the check of the forced last segment.
    EXPECT_GT(forcedLast, 0);
}
