/*
 * Checks the block lists the weapon mesh generator produces, from whole weapons down to single
 * blocks and frames. Whole models are pinned by hash per appearance and seed, then rebuilt with
 * another material or shot to show that only glow colours may react. The tests that call addBlock
 * and addFrame directly fix the stored scale, the orientation and the order of pieces, on which
 * the order of a model's list rests. Block lists hold values twenty times the local ones, so local
 * comparisons go through localCentre and localSize with a tolerance, while repeated builds are
 * compared exactly.
 */
#include "Ildermoor/SceneRendering/Craft/WeaponMeshGenerator.h"

#include "Game/WeaponGenerator.h"
#include "Ildermoor/SceneRendering/tests/WeaponMeshTesting.h"
#include "Utilities/Transforms.h"

#include <gtest/gtest.h>

using namespace weaponMeshTesting;

namespace
{
constexpr float frameTolerance = 1e-4f;

// Compares by component, so a failure names the axis that is off.
void expectVec3Near(const glm::vec3& actual, const glm::vec3& expected)
{
    EXPECT_NEAR(actual.x, expected.x, frameTolerance);
    EXPECT_NEAR(actual.y, expected.y, frameTolerance);
    EXPECT_NEAR(actual.z, expected.z, frameTolerance);
}

bool isGlow(const BlockPlanItem& item)
{
    // Glow is a matter of the block type's category, not of its colour, so a white or dark block
    // can glow too.
    return item.block.getType().category == 15;
}

// Equal blocks but for the colour of glowing ones; returns whether any glow colour differed.
bool expectEqualButGlowColors(const std::vector<BlockPlanItem>& left, const std::vector<BlockPlanItem>& right)
{
    // A non-fatal check, since ASSERT macros need a void function and this one returns a result.
    // The loop therefore stops at the shorter list instead of running past its end.
    EXPECT_EQ(left.size(), right.size());
    bool glowDiffers = false;
    for (std::size_t i = 0; i < std::min(left.size(), right.size()); ++i)
    {
        SCOPED_TRACE(i);
        const Block::Block& a = left[i].block;
        const Block::Block& b = right[i].block;
        EXPECT_EQ(a.blockIndex, b.blockIndex);
        // Exact float equality is intended: both lists come from the same seed, so the same
        // arithmetic must give the same values.
        EXPECT_EQ(a.box.position, b.box.position);
        EXPECT_EQ(a.box.size, b.box.size);
        EXPECT_EQ(a.box.look, b.box.look);
        EXPECT_EQ(a.box.up, b.box.up);
        // Testing the left block is enough, because the type indices were compared above. A glow
        // colour difference is only recorded, and the caller decides whether it was due.
        if (isGlow(left[i]))
        {
            glowDiffers = glowDiffers || a.color != b.color;
            continue;
        }
        EXPECT_EQ(a.color, b.color);
    }
    return glowDiffers;
}
} // namespace

TEST(WeaponMeshGenerator, EveryAppearanceGivesItsPinnedBlocksForASeed)
{
    struct Case
    {
        int32_t appearance;
        int32_t visualSeed;
        int64_t hash;
    };
    // A change of these values is a change of every weapon model of that kind.
    const Case cases[] = {
        {0, 17, 474622143095966547},       {0, -90210, 81940772683294221},    {1, 17, -4835978228900354558},
        {1, -90210, -3040941511251183532}, {2, 17, 2647112042756537294},      {2, -90210, -3082727321129243803},
        {3, 17, -3001430722598762104},     {3, -90210, -2991531630311205018}, {4, 17, -3124645362809276099},
        {4, -90210, 6928383313702833785},  {5, 17, 7251216546464039806},      {5, -90210, -6583634469557280708},
        {6, 17, -3536312525768767438},     {6, -90210, -3892411566371194512}, {7, 17, 903584199151394338},
        {7, -90210, -8361150440092612347}, {8, 17, -3656048728399295132},     {8, -90210, -1713577474691554874},
        {9, 17, -9098468316283686874},     {9, -90210, 2667172007513924712},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "appearance " << c.appearance << ", seed " << c.visualSeed);
        const Weapon weapon = weaponOf(c.appearance, c.visualSeed);
        const std::vector<BlockPlanItem> blocks = blocksOf(weapon);
        EXPECT_FALSE(blocks.empty());
        EXPECT_EQ(blockListHash(blocks), c.hash);
        // A second build from the same weapon must give the same hash, so nothing may carry over
        // from one build to the next.
        EXPECT_EQ(blockListHash(blocksOf(weapon)), blockListHash(blocks));
        // The neighbouring seed must give another model, which shows that the seed really reaches
        // this builder.
        EXPECT_NE(blockListHash(blocksOf(weaponOf(c.appearance, c.visualSeed + 1))), blockListHash(blocks));
    }
}

TEST(WeaponMeshGenerator, MaterialChangesOnlyTheMiningLaserGlow)
{
    for (int32_t appearance = 0; appearance <= 9; ++appearance)
    {
        SCOPED_TRACE(appearance);
        Weapon weapon = weaponOf(appearance, 4242);
        const std::vector<BlockPlanItem> before = blocksOf(weapon);
        // Only the material changes between the two builds, the seed stays, so a different shape
        // or hull colour fails inside the comparison below.
        weapon.material = Material(6);
        const bool glowChanged = expectEqualButGlowColors(before, blocksOf(weapon));
        // Checked both ways: the mining laser has to change its glow, and the other appearances
        // must keep theirs.
        EXPECT_EQ(glowChanged, appearance == 2);
    }
}

TEST(WeaponMeshGenerator, ShotColoursChangeOnlyGlowColours)
{
    for (int32_t appearance = 0; appearance <= 9; ++appearance)
    {
        SCOPED_TRACE(appearance);
        Weapon weapon = weaponOf(appearance, 4242);
        const std::vector<BlockPlanItem> before = blocksOf(weapon);
        // The shot has to be of the kind the appearance fires. One of the wrong kind would turn
        // the glow white, and the colour would change for another reason than the one tested.
        if (firesBeam(appearance))
            giveBeam(weapon, Color(0.1f, 0.9f, 0.1f));
        else
            giveProjectile(weapon, Color(0.1f, 0.1f, 0.9f));
        const bool glowChanged = expectEqualButGlowColors(before, blocksOf(weapon));
        // The laser, plasma gun, railgun, repair beam and lightning gun glow in their shot's colour.
        const bool glowsInShotColor =
            appearance == 1 || appearance == 3 || appearance == 6 || appearance == 7 || appearance == 9;
        // The mining laser fires with the new colour as well but must stay as it was, since its
        // glow comes from the material.
        EXPECT_EQ(glowChanged, glowsInShotColor);
    }
}

TEST(WeaponMeshGenerator, GlowColoursComeFromTheShotAndTheMaterial)
{
    struct Case
    {
        int32_t appearance;
        bool beam;
        Color expected;
    };
    // For tier 2, 0.3 * 0.7 * 255 is about 53.6, stored as 0x36, and 1 * 0.7 * 255 is 178.5,
    // stored as 0xB3; alpha is scaled in the same way.
    const Case cases[] = {
        // The beam's outer colour (0.2, 0.4, 0.9) normalised.
        {1, true, beamOuterColor.normalized()},
        // The projectile colour times 0.7, alpha included.
        {3, false, Color(0xB3A15A12u)},
        // The material colour of tier 2 (0.3, 1, 0.3) times 0.7.
        {2, true, Color(0xB336B336u)},
        // A shot of the other kind than the appearance expects glows white.
        {1, false, Color(1.0f, 1.0f, 1.0f)},
        {6, false, Color(1.0f, 1.0f, 1.0f)},
        {7, false, Color(1.0f, 1.0f, 1.0f)},
        {9, false, Color(1.0f, 1.0f, 1.0f)},
        {3, true, Color(1.0f, 1.0f, 1.0f)},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "appearance " << c.appearance << ", beam " << c.beam);
        Weapon weapon = weaponOf(c.appearance, 77);
        if (c.beam)
            giveBeam(weapon, beamOuterColor);
        else
            giveProjectile(weapon, projectileColor);
        WeaponMeshGenerator generator(weapon, 0, 1);
        generator.generateWeaponMesh();
        // These point into the generator's own block list, so the generator has to stay alive
        // while they are read.
        const std::vector<const BlockPlanItem*> glow = generator.getGlowBlocks();
        // Without any glow block the loop below would pass without checking a colour.
        ASSERT_FALSE(glow.empty());
        for (const BlockPlanItem* item : glow)
            EXPECT_EQ(item->block.color, c.expected);
    }
}

TEST(WeaponMeshGenerator, AppearanceOutsideTheBuildersGivesNoBlocks)
{
    // 10 is the first value past the builders' range of 0 to 9, and -1 the last before it.
    for (const int32_t appearance : {10, -1, 1000})
    {
        SCOPED_TRACE(appearance);
        const Weapon weapon = weaponOf(appearance, 3);
        WeaponMeshGenerator generator(weapon, 0, 1);
        // Added beforehand to show that generateWeaponMesh drops earlier blocks even when no
        // builder matches the appearance.
        generator.addHullBlock({0, 0, 0}, {1, 1, 1}, Color());
        generator.generateWeaponMesh();
        EXPECT_TRUE(generator.getBlocks().empty());
        EXPECT_TRUE(generator.getHullBlocks().empty());
        EXPECT_TRUE(generator.getGlowBlocks().empty());
    }
}

TEST(WeaponMeshGenerator, AddBlockStoresTwentyTimesTheBoxWithTypeAndOrientation)
{
    const Weapon weapon = weaponOf(0, 1);
    WeaponMeshGenerator generator(weapon, 2, 3);
    const Color color(0.5f, 0.25f, 1.0f);
    generator.addBlock({0.1f, -0.2f, 0.3f}, {0.05f, 0.5f, 1.0f}, color);
    // MatrixLookUp takes the look direction first and the up direction second; the expectations
    // below depend on that order.
    generator.addBlock({0, 0, 0}, {1, 1, 1}, color, MatrixLookUp({0, 0, -1}, {1, 0, 0}), 100);
    generator.addHullBlock({0, 0, 0}, {1, 1, 1}, color, MatrixLookUp({0, 1, 0}, {0, 0, 1}));

    const std::vector<BlockPlanItem>& blocks = generator.getBlocks();
    ASSERT_EQ(blocks.size(), 3u);
    // The first block was added without orientation and type, so it shows the defaults: type 1,
    // looking along +Z with +Y up.
    EXPECT_EQ(blocks[0].block.blockIndex, 1);
    EXPECT_EQ(blocks[0].block.getType().name, "Hull");
    // Position and size are both multiplied by 20: 0.1 becomes 2, -0.2 becomes -4, and a size of
    // 0.05 becomes 1.
    EXPECT_EQ(blocks[0].block.box.position, glm::vec3(2.0f, -4.0f, 6.0f));
    EXPECT_EQ(blocks[0].block.box.size, glm::vec3(1.0f, 10.0f, 20.0f));
    EXPECT_EQ(blocks[0].block.color, color);
    EXPECT_EQ(blocks[0].parent, nullptr);
    EXPECT_EQ(blocks[0].block.box.look, Direction(DirectionType::PositiveZ));
    EXPECT_EQ(blocks[0].block.box.up, Direction(DirectionType::PositiveY));
    EXPECT_EQ(blocks[1].block.blockIndex, 100);
    EXPECT_EQ(blocks[1].block.box.look, Direction(DirectionType::NegativeZ));
    EXPECT_EQ(blocks[1].block.box.up, Direction(DirectionType::PositiveX));
    EXPECT_EQ(blocks[2].block.blockIndex, 1);
    EXPECT_EQ(blocks[2].block.box.look, Direction(DirectionType::PositiveY));
    EXPECT_EQ(blocks[2].block.box.up, Direction(DirectionType::PositiveZ));
    // The index and count given to the constructor come back unchanged after blocks were added.
    EXPECT_EQ(generator.getIndex(), 2);
    EXPECT_EQ(generator.getCount(), 3);
}

TEST(WeaponMeshGenerator, FrameMaskSelectsPiecesInTableOrder)
{
    const Weapon weapon = weaponOf(0, 1);
    const glm::vec3 c(1.0f, 2.0f, 3.0f);
    const float t = 0.05f;
    // The pieces are listed in the order addFrame emits them, which isn't the order of their bits.
    // The core measures 0.5 - 2 * 0.05 = 0.4 across, the top bar is centred at 2 + 0.2 - 0.025 =
    // 2.175, and the right bar at 1 + 0.25 - 0.025 = 1.225. Every piece keeps the full depth of
    // 0.3.
    struct Piece
    {
        int32_t bit;
        glm::vec3 centre;
        glm::vec3 size;
        int32_t type;
        DirectionType look;
        DirectionType up;
    };
    // A frame of size (0.5, 0.4, 0.3): bars 0.05 thick, half width 0.25, half height 0.2.
    const Piece pieces[] = {
        {0x001, {1.0f, 2.0f, 3.0f}, {0.4f, 0.3f, 0.3f}, 1, DirectionType::PositiveZ, DirectionType::PositiveY},
        {0x002, {1.0f, 2.175f, 3.0f}, {0.4f, 0.05f, 0.3f}, 1, DirectionType::PositiveZ, DirectionType::PositiveY},
        {0x010, {1.0f, 1.825f, 3.0f}, {0.4f, 0.05f, 0.3f}, 1, DirectionType::PositiveZ, DirectionType::PositiveY},
        {0x008, {1.225f, 2.0f, 3.0f}, {0.05f, 0.3f, 0.3f}, 1, DirectionType::PositiveZ, DirectionType::PositiveY},
        {0x004, {0.775f, 2.0f, 3.0f}, {0.05f, 0.3f, 0.3f}, 1, DirectionType::PositiveZ, DirectionType::PositiveY},
        {0x080, {1.225f, 2.175f, 3.0f}, {0.05f, 0.05f, 0.3f}, 100, DirectionType::NegativeX, DirectionType::PositiveY},
        {0x100, {0.775f, 2.175f, 3.0f}, {0.05f, 0.05f, 0.3f}, 100, DirectionType::PositiveX, DirectionType::PositiveY},
        {0x020, {1.225f, 1.825f, 3.0f}, {0.05f, 0.05f, 0.3f}, 100, DirectionType::NegativeX, DirectionType::NegativeY},
        {0x040, {0.775f, 1.825f, 3.0f}, {0.05f, 0.05f, 0.3f}, 100, DirectionType::PositiveX, DirectionType::NegativeY},
    };
    struct Case
    {
        int32_t mask;
        std::size_t blocks;
    };
    // -1 sets every bit; -2 clears the core; 0xFFEE clears the core and the bottom bar; -4 clears
    // the core and the top bar. 0x1000 matches no piece and is ignored, and 0x101 leaves the core
    // and one corner.
    const Case cases[] = {{-1, 9}, {-2, 8}, {0xFFEE, 7}, {-4, 7}, {0, 0}, {0x1000, 0}, {0x101, 2}};
    const Color color(0.3f, 0.3f, 0.3f);
    for (const Case& m : cases)
    {
        SCOPED_TRACE(m.mask);
        WeaponMeshGenerator generator(weapon, 0, 1);
        generator.addFrame(c, {0.5f, 0.4f, 0.3f}, t, color, m.mask);
        const std::vector<BlockPlanItem>& blocks = generator.getBlocks();
        ASSERT_EQ(blocks.size(), m.blocks);
        // Advances only for pieces the mask selects, so pieces left out must leave no gap in the
        // list.
        std::size_t next = 0;
        for (const Piece& piece : pieces)
        {
            if ((m.mask & piece.bit) == 0)
                continue;
            SCOPED_TRACE(piece.bit);
            const BlockPlanItem& item = blocks[next++];
            expectVec3Near(localCentre(item), piece.centre);
            expectVec3Near(localSize(item), piece.size);
            EXPECT_EQ(item.block.blockIndex, piece.type);
            EXPECT_EQ(item.block.color, color);
            // Only the type 100 corners have their orientation compared; for the core and the bars
            // the table's directions are not checked.
            if (piece.type == 100)
            {
                EXPECT_EQ(item.block.box.look, Direction(piece.look));
                EXPECT_EQ(item.block.box.up, Direction(piece.up));
            }
        }
    }
}

TEST(WeaponMeshGenerator, ThickFrameKeepsItsNegativeSizes)
{
    const Weapon weapon = weaponOf(0, 1);
    WeaponMeshGenerator generator(weapon, 0, 1);
    // The core is 0.1 - 2 * 0.1 = -0.1 in width and height. Sizes are not clamped, so a bar
    // thicker than half the frame gives a negative core that is stored as it is.
    generator.addFrame({0, 0, 0}, {0.1f, 0.1f, 0.1f}, 0.1f, Color(), WeaponMeshGenerator::Core);
    ASSERT_EQ(generator.getBlocks().size(), 1u);
    expectVec3Near(localSize(generator.getBlocks()[0]), {-0.1f, -0.1f, 0.1f});
}

TEST(WeaponMeshGenerator, SplitsGlowAndHullBlocksInListOrder)
{
    const Weapon weapon = weaponOf(0, 1);
    WeaponMeshGenerator generator(weapon, 0, 1);
    // Glowing and other types alternate, so a split that reordered blocks would show.
    const int32_t types[] = {1, 150, 100, 151, 154, 0};
    for (const int32_t type : types)
        generator.addBlock({0, 0, 0}, {1, 1, 1}, Color(), Matrix(), type);

    const std::vector<BlockPlanItem>& blocks = generator.getBlocks();
    // Comparing addresses proves that both lists refer to the generator's own blocks and not to
    // copies. Adding a block afterwards may reallocate that vector and leave such pointers
    // dangling.
    EXPECT_EQ(generator.getHullBlocks(), (std::vector<const BlockPlanItem*>{&blocks[0], &blocks[2], &blocks[5]}));
    EXPECT_EQ(generator.getGlowBlocks(), (std::vector<const BlockPlanItem*>{&blocks[1], &blocks[3], &blocks[4]}));
}

TEST(WeaponMeshGenerator, GeneratedWeaponsOfEveryKindGetAModelThatGlowsInTheirOwnColours)
{
    using Build = Weapon (WeaponGenerator::*)(float, const Material&, const Rarity&);
    // Pointers to member functions, so one loop can call every build function with the same
    // arguments. There are eleven of them for the ten appearances 0 to 9, so at least two kinds
    // have to share a model.
    const Build builds[] = {
        &WeaponGenerator::buildChainGun,     &WeaponGenerator::buildLaser,          &WeaponGenerator::buildMiningLaser,
        &WeaponGenerator::buildPlasmaGun,    &WeaponGenerator::buildRocketLauncher, &WeaponGenerator::buildCannon,
        &WeaponGenerator::buildRailGun,      &WeaponGenerator::buildRepairBeam,     &WeaponGenerator::buildBolter,
        &WeaponGenerator::buildLightningGun, &WeaponGenerator::buildForceGun,
    };
    Random random{Seed(uint64_t{31})};
    // One weapon generator serves the whole list, so what a build draws can depend on those before
    // it.
    WeaponGenerator weapons(random);
    const Color fallback(1.0f, 1.0f, 1.0f);
    for (const Build build : builds)
    {
        const Weapon weapon = (weapons.*build)(10.0f, Material(3), Rarity());
        SCOPED_TRACE(weapon.appearance);
        WeaponMeshGenerator generator(weapon, 0, 1);
        generator.generateWeaponMesh();
        EXPECT_FALSE(generator.getBlocks().empty());
        // White is the colour of a shot of the wrong kind; a generated weapon always has the right one.
        for (const BlockPlanItem* item : generator.getGlowBlocks())
            EXPECT_NE(item->block.color, fallback);
    }
}
