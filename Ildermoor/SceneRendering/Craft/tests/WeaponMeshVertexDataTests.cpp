/*
 * Checks the vertex data that WeaponMeshGenerator makes from its hull and glow blocks. Blocks
 * added by hand, or by generateWeaponMesh, are turned into one GameVertexData per kind, and the
 * tests compare these with the generator's own block lists. A shared helper relies on both having
 * the same order, so vertex k belongs to block k / 24.
 */
#include "Ildermoor/SceneRendering/Blocks/GameVertexData.h"
#include "Ildermoor/SceneRendering/Craft/WeaponMeshGenerator.h"
#include "Ildermoor/SceneRendering/tests/WeaponMeshTesting.h"

#include <cmath>
#include <cstddef>
#include <glm/vec3.hpp>
#include <gtest/gtest.h>
#include <vector>

namespace
{

// Every vertex of the data, 24 per block in list order, is a corner of its
// block's box brought back to weapon-local units.
void expectCornersOfBlocks(const GameVertexData& data, const std::vector<const BlockPlanItem*>& blocks)
{
    // Six faces of four vertices and two triangles make 24 vertices and 36 indices per block. The
    // check must stop the helper, because the loop below uses the vertex number to index the block
    // list.
    ASSERT_EQ(data.vertices.size(), 24 * blocks.size());
    ASSERT_EQ(data.indices.size(), 36 * blocks.size());
    for (std::size_t k = 0; k < data.vertices.size(); ++k)
    {
        SCOPED_TRACE(k);
        const Box& box = blocks[k / 24]->block.box;
        // A box unit is 0.05 weapon units, so a box 2 units wide must have its corners 0.05 from
        // its centre. The absolute value accepts either side on each axis.
        const glm::vec3 offset = data.vertices[k].position - box.position * 0.05f;
        for (int axis = 0; axis < 3; ++axis)
            EXPECT_NEAR(std::abs(offset[axis]), box.size[axis] * 0.05f * 0.5f, 1e-6f);
    }
}

} // namespace

TEST(WeaponMeshVertexData, KeepsEveryBlockOfBothKindsBackInWeaponUnits)
{
    const Weapon weapon = weaponMeshTesting::weaponOf(0, 1);
    WeaponMeshGenerator generator(weapon, 0, 1);
    const Color grey(0.5f, 0.5f, 0.5f);
    // Every generated block has index 0: keeping ranges by index would leave one.
    generator.addHullBlock({0.0f, 0.0f, 0.0f}, {0.1f, 0.2f, 0.3f}, grey);
    // Both kinds are added in turn, so the data is right only if the generator separates them and
    // keeps the order within each kind.
    generator.addBlock({0.0f, 1.0f, 0.0f}, {0.2f, 0.2f, 0.2f}, grey, Matrix(), WeaponMeshGenerator::glowType);
    generator.addHullBlock({0.5f, 0.0f, 0.0f}, {0.1f, 0.1f, 0.1f}, grey);
    generator.addBlock({0.0f, 2.0f, 0.0f}, {0.4f, 0.1f, 0.1f}, grey, Matrix(), WeaponMeshGenerator::glowType);
    generator.addHullBlock({0.0f, 0.0f, -1.0f}, {0.3f, 0.1f, 0.5f}, grey);

    const GameVertexData hull = generator.makeHullVertexData();
    const GameVertexData glow = generator.makeGlowVertexData();

    // Three hull blocks give 3 * 24 = 72 vertices, two glow blocks 2 * 24 = 48.
    EXPECT_EQ(hull.vertices.size(), 72u);
    EXPECT_EQ(glow.vertices.size(), 48u);
    {
        SCOPED_TRACE("hull");
        expectCornersOfBlocks(hull, generator.getHullBlocks());
    }
    {
        SCOPED_TRACE("glow");
        expectCornersOfBlocks(glow, generator.getGlowBlocks());
    }
    EXPECT_TRUE(hull.blockRanges.empty());
}

TEST(WeaponMeshVertexData, AnAppearanceWithoutBuilderGivesEmptyData)
{
    for (const int32_t appearance : {-1, 10})
    {
        SCOPED_TRACE(appearance);
        const Weapon weapon = weaponMeshTesting::weaponOf(appearance, 7);
        WeaponMeshGenerator generator(weapon, 0, 1);
        generator.generateWeaponMesh();
        EXPECT_TRUE(generator.makeHullVertexData().isEmpty());
        EXPECT_TRUE(generator.makeGlowVertexData().isEmpty());
    }
}
