/*
 * Applies single weapon specials to a generator and compares the blocks they add with positions,
 * sizes, directions and colours worked out by hand. Each case goes through appliedBlocks, and the
 * results are read back in weapon-local units by localCentre and localSize. The expected values
 * also fix the order in which a special adds its blocks, since the tests pick blocks by index. A
 * special that adds the same blocks in another order therefore fails here.
 */
#include "Ildermoor/SceneRendering/Craft/WeaponSpecials.h"

#include "Ildermoor/SceneRendering/tests/WeaponMeshTesting.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

using namespace weaponMeshTesting;

namespace
{
const Color darkGrey(0.3f, 0.3f, 0.3f);
const Color given(0.1f, 0.7f, 0.4f);

// Each call uses a generator of its own, so the list holds just what this special added. It is
// returned by value because the generator ends with the call.
std::vector<BlockPlanItem> appliedBlocks(const WeaponSpecial& special)
{
    const Weapon weapon = weaponOf(0, 1);
    WeaponMeshGenerator generator(weapon, 0, 1);
    special.apply(generator);
    return generator.getBlocks();
}

// The tolerance takes up float rounding, as expected values are often sums such as 0.15f + 0.1f -
// 0.025f.
void expectNear(const glm::vec3& actual, const glm::vec3& expected)
{
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}
} // namespace

// Runs one table over specials whose constructors differ: each lambda fixes the other arguments
// and leaves the count open. The block totals show the cost of a piece: 8 blocks per ring, 2 per
// step of edges and 9 per cooling fin.
TEST(WeaponSpecials, CountsGiveTheirNumberOfPieces)
{
    struct Case
    {
        std::string name;
        std::function<std::size_t(int32_t)> blocksFor;
        int32_t count;
        std::size_t blocks;
    };
    const glm::vec3 size(0.1f, 0.2f, 0.3f);
    const auto rings = [&](int32_t n) { return appliedBlocks(BarrelRings(size, 0.1f, 0.0f, 1.0f, n, given)).size(); };
    const auto vertical = [&](int32_t n)
    { return appliedBlocks(BarrelVerticalEdges(size, 0.1f, 0.0f, 1.0f, n, given)).size(); };
    const auto horizontal = [&](int32_t n)
    { return appliedBlocks(BarrelHorizonalEdges(size, 0.1f, 0.0f, 1.0f, n, given)).size(); };
    const auto bodyRings = [&](int32_t n) {
        return appliedBlocks(BodyRings(0, 0, 1.0f, {0, 0, 0}, size, n, 0.02f, given)).size();
    };
    const auto fins = [&](int32_t n) { return appliedBlocks(BarrelCoolingLow(0.1f, n, 0.1f, 0.1f, 0.01f)).size(); };
    // A count of 0 must add nothing, and for the cooling fins a negative count must do the same.
    // Four fins give 4 * 9 = 36 blocks.
    const Case cases[] = {
        {"BarrelRings", rings, 0, 0},
        {"BarrelRings", rings, 2, 16},
        {"BarrelVerticalEdges", vertical, 0, 0},
        {"BarrelVerticalEdges", vertical, 3, 6},
        {"BarrelHorizonalEdges", horizontal, 0, 0},
        {"BarrelHorizonalEdges", horizontal, 1, 2},
        {"BodyRings", bodyRings, 0, 0},
        {"BodyRings", bodyRings, 3, 24},
        {"BarrelCoolingLow", fins, 0, 0},
        {"BarrelCoolingLow", fins, -2, 0},
        {"BarrelCoolingLow", fins, 4, 36},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name + " " + std::to_string(c.count));
        EXPECT_EQ(c.blocksFor(c.count), c.blocks);
    }
}

// The visor must begin with the very blocks of BarrelSticks and then add four bars at their far
// end. Both are built from the same arguments, so a change to the sticks alone shows up as a
// difference between the two lists.
TEST(WeaponSpecials, VisorIsTheSticksClosedByFourDarkGreyBars)
{
    // Length 0.4, thickness 0.015, height 0.2, width 0.1, start 0.5.
    const std::vector<BlockPlanItem> sticks = appliedBlocks(BarrelSticks(0.4f, 0.015f, 0.2f, 0.1f, 0.5f));
    const std::vector<BlockPlanItem> visor = appliedBlocks(BarrelVisor(0.4f, 0.015f, 0.2f, 0.1f, 0.5f));
    // Both sizes are asserted first because the loop reads sticks[i] and visor[4 + i].
    ASSERT_EQ(sticks.size(), 4u);
    ASSERT_EQ(visor.size(), 8u);
    // The rods are centred at z = 0.5 + 0.4 / 2 = 0.7, half the height (0.1) or half the width
    // (0.05) from the axis.
    const glm::vec3 rodCentres[] = {{0, 0.1f, 0.7f}, {0, -0.1f, 0.7f}, {0.05f, 0, 0.7f}, {-0.05f, 0, 0.7f}};
    // The bars sit where the rods end, at z = 0.5 + 0.4 = 0.9.
    const glm::vec3 barCentres[] = {{0, 0.1f, 0.9f}, {0, -0.1f, 0.9f}, {0.05f, 0, 0.9f}, {-0.05f, 0, 0.9f}};
    // The upper and lower bars span the width 0.1, the two side bars the height 0.2; their other
    // two measures are the thickness.
    const glm::vec3 barSizes[] = {
        {0.1f, 0.015f, 0.015f}, {0.1f, 0.015f, 0.015f}, {0.015f, 0.2f, 0.015f}, {0.015f, 0.2f, 0.015f}};
    for (std::size_t i = 0; i < 4; ++i)
    {
        SCOPED_TRACE(i);
        EXPECT_EQ(blockListHash({visor[i]}), blockListHash({sticks[i]}));
        expectNear(localCentre(sticks[i]), rodCentres[i]);
        expectNear(localSize(sticks[i]), {0.015f, 0.015f, 0.4f});
        expectNear(localCentre(visor[4 + i]), barCentres[i]);
        expectNear(localSize(visor[4 + i]), barSizes[i]);
    }
    for (const BlockPlanItem& item : visor)
    {
        EXPECT_EQ(item.block.color, darkGrey);
        EXPECT_EQ(item.block.blockIndex, 1);
    }
}

// Four edges surround the muzzle, each touching its outside. All look along -z, while up points
// away from the barrel, so up is what tells the sides apart.
TEST(WeaponSpecials, FrontEdgesFaceBackwardsAroundTheMuzzle)
{
    // Length 0.2, thickness 0.03, span 0.015, height 0.1, width 0.12, start 0.6.
    const std::vector<BlockPlanItem> blocks = appliedBlocks(BarrelFrontEdges(0.2f, 0.03f, 0.015f, 0.1f, 0.12f, 0.6f));
    struct Expected
    {
        glm::vec3 centre;
        glm::vec3 size;
        DirectionType up;
    };
    // The centre lies half the opening plus half the thickness from the axis: 0.1 / 2 + 0.03 / 2 =
    // 0.065 vertically and 0.12 / 2 + 0.03 / 2 = 0.075 sideways. Along z it is 0.6 + 0.2 / 2 =
    // 0.7. The thickness is measured outwards, so x and y of the size swap between the two pairs.
    const Expected expected[] = {
        {{0, 0.065f, 0.7f}, {0.015f, 0.03f, 0.2f}, DirectionType::PositiveY},
        {{0, -0.065f, 0.7f}, {0.015f, 0.03f, 0.2f}, DirectionType::NegativeY},
        {{0.075f, 0, 0.7f}, {0.03f, 0.015f, 0.2f}, DirectionType::PositiveX},
        {{-0.075f, 0, 0.7f}, {0.03f, 0.015f, 0.2f}, DirectionType::NegativeX},
    };
    ASSERT_EQ(blocks.size(), 4u);
    for (std::size_t i = 0; i < 4; ++i)
    {
        SCOPED_TRACE(i);
        expectNear(localCentre(blocks[i]), expected[i].centre);
        expectNear(localSize(blocks[i]), expected[i].size);
        EXPECT_EQ(blocks[i].block.blockIndex, 100);
        EXPECT_EQ(blocks[i].block.box.look, Direction(DirectionType::NegativeZ));
        EXPECT_EQ(blocks[i].block.box.up, Direction(expected[i].up));
        EXPECT_EQ(blocks[i].block.color, darkGrey);
    }
}

TEST(WeaponSpecials, EvenlySpreadPiecesSitWhereTheirFormulaSays)
{
    const glm::vec3 size(0.1f, 0.2f, 0.3f);
    // Offset 0.1: half of offset plus height is 0.15; length 1.2 over count 2 gives z 0.4 and 0.8.
    const std::vector<BlockPlanItem> rings = appliedBlocks(BarrelRings(size, 0.1f, 9.0f, 1.2f, 2, given));
    ASSERT_EQ(rings.size(), 16u);
    // The ring's centre is at y 0.15; half its height, 0.1, leads to the outer edge, and 0.025
    // back to the middle of the bar, giving 0.225. Index 8 below is the same bar of the second
    // ring.
    expectNear(localCentre(rings[0]), {0, 0.15f + 0.1f - 0.025f, 0.4f}); // the top bar of the first frame
    expectNear(localCentre(rings[8]), {0, 0.15f + 0.1f - 0.025f, 0.8f});
    EXPECT_EQ(rings[0].block.color, given);

    const std::vector<BlockPlanItem> vertical = appliedBlocks(BarrelVerticalEdges(size, 0.1f, 9.0f, 1.2f, 2, given));
    const std::vector<BlockPlanItem> horizontal = appliedBlocks(BarrelHorizonalEdges(size, 0.1f, 9.0f, 1.2f, 2, given));
    // Edges come in pairs for each z, the positive side first, which is why i % 2 selects the
    // expected up direction below.
    const glm::vec3 verticalCentres[] = {{0, 0.15f, 0.4f}, {0, -0.15f, 0.4f}, {0, 0.15f, 0.8f}, {0, -0.15f, 0.8f}};
    const glm::vec3 horizontalCentres[] = {{0.15f, 0, 0.4f}, {-0.15f, 0, 0.4f}, {0.15f, 0, 0.8f}, {-0.15f, 0, 0.8f}};
    const DirectionType verticalUps[] = {DirectionType::PositiveY, DirectionType::NegativeY};
    const DirectionType horizontalUps[] = {DirectionType::PositiveX, DirectionType::NegativeX};
    ASSERT_EQ(vertical.size(), 4u);
    ASSERT_EQ(horizontal.size(), 4u);
    for (std::size_t i = 0; i < 4; ++i)
    {
        SCOPED_TRACE(i);
        expectNear(localCentre(vertical[i]), verticalCentres[i]);
        expectNear(localCentre(horizontal[i]), horizontalCentres[i]);
        // The size is the given one without x and y swapped, although these pieces stand out
        // sideways; the turn is carried by up alone.
        expectNear(localSize(horizontal[i]), size);
        EXPECT_EQ(vertical[i].block.box.up, Direction(verticalUps[i % 2]));
        EXPECT_EQ(horizontal[i].block.box.up, Direction(horizontalUps[i % 2]));
        EXPECT_EQ(horizontal[i].block.box.look, Direction(DirectionType::NegativeZ));
        EXPECT_EQ(vertical[i].block.blockIndex, 100);
        EXPECT_EQ(vertical[i].block.color, given);
    }

    // Length 1 centred at z 0.5 with three rings: z 0.25, 0.5, 0.75 around (0.2, -0.1).
    const std::vector<BlockPlanItem> body =
        appliedBlocks(BodyRings(7, 8, 1.0f, {0.2f, -0.1f, 0.5f}, size, 3, 0.02f, given));
    // Three rings of 8 blocks. The length runs from z 0 to 1 and is cut into four gaps of 0.25;
    // the y of the top bar is the centre plus half the height 0.2 less half the thickness 0.02.
    ASSERT_EQ(body.size(), 24u);
    expectNear(localCentre(body[0]), {0.2f, -0.1f + 0.1f - 0.01f, 0.25f});
    expectNear(localCentre(body[8]), {0.2f, -0.1f + 0.1f - 0.01f, 0.5f});
    expectNear(localCentre(body[16]), {0.2f, -0.1f + 0.1f - 0.01f, 0.75f});

    // Start 0.3, fins 0.05 apart below the barrel.
    const std::vector<BlockPlanItem> fins = appliedBlocks(BarrelCoolingLow(0.3f, 2, 0.1f, 0.08f, 0.01f));
    // A fin hangs below the axis by half its height, 0.08 / 2 = 0.04. Its first block is the inner
    // plate, smaller than the fin by 0.01 on each side: 0.1 - 0.02 = 0.08 and 0.08 - 0.02 = 0.06.
    // Index 9 starts the second fin.
    expectNear(localCentre(fins[0]), {0, -0.04f, 0.3f});
    expectNear(localCentre(fins[9]), {0, -0.04f, 0.35f});
    expectNear(localSize(fins[0]), {0.08f, 0.06f, 0.025f});
    EXPECT_EQ(fins[0].block.color, darkGrey);
}

TEST(WeaponSpecials, SingleFramesAndTheHolderTakeTheirMeasures)
{
    // Thickness 0.02, width 0.2, height 0.1, length 0.8: a frame at z 0.4, 0.05 deep.
    const std::vector<BlockPlanItem> ring = appliedBlocks(BarrelRing(0.02f, 0.2f, 0.1f, 0.8f, given));
    ASSERT_EQ(ring.size(), 9u);
    // Block 0 fills the inside of the frame, which leaves 0.2 - 2 * 0.02 = 0.16 by 0.1 - 2 * 0.02
    // = 0.06. The z is half the length 0.8.
    expectNear(localCentre(ring[0]), {0, 0, 0.4f});
    expectNear(localSize(ring[0]), {0.16f, 0.06f, 0.05f});
    EXPECT_EQ(ring[0].block.color, given);

    const std::vector<BlockPlanItem> holder = appliedBlocks(BarrelHolder(5.0f, 0.1f, 0.8f, given));
    ASSERT_EQ(holder.size(), 1u);
    // The one block reaches from z -0.02 to 0.58, that is 0.28 minus and plus half of 0.6.
    expectNear(localCentre(holder[0]), {0, 0.05f, 0.28f});
    expectNear(localSize(holder[0]), {0.05f, 0.05f, 0.6f});
    EXPECT_EQ(holder[0].block.color, given);
    EXPECT_EQ(holder[0].block.blockIndex, 1);

    // Thickness 0.01, width 0.1, height 0.08, length 0.3 at (0, 0.02, 0.4): an
    // open-bottomed hood of size (0.12, 0.06, 0.3) centred 0.02 higher.
    const std::vector<BlockPlanItem> hood =
        appliedBlocks(BarrelTopProtection(0.01f, 0.1f, 0.08f, 0.3f, {0.0f, 0.02f, 0.4f}, given));
    // Without a bottom bar the hood has one block fewer than the 8 of a closed ring.
    ASSERT_EQ(hood.size(), 7u);
    expectNear(localCentre(hood[0]), {0, 0.04f + 0.03f - 0.005f, 0.4f}); // the top bar
    // The top bar fits between the sides: 0.12 - 2 * 0.01 = 0.1.
    expectNear(localSize(hood[0]), {0.1f, 0.01f, 0.3f});
    EXPECT_EQ(hood[0].block.color, given);
}
