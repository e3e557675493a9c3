/*
 * Checks how the models of several weapons are merged into one plain and one glowing geometry on
 * an entity. The expected result is rebuilt per weapon from the mesh generator, scaled by twice
 * the turret's size and moved to the weapon's position, then compared with the static
 * buildGeometry. ArmedEntity runs the same weapons through the component's start-up, whose mesh
 * and bounds must agree with that geometry. The remaining tests cover the bounds when one or both
 * geometries are empty, and entities that have nothing to draw.
 */
#include "Components/Entity.h"
#include "Components/Turret.h"
#include "Components/Weapons.h"
#include "Ildermoor/Rendering/Geometry/Mesh.h"
#include "Ildermoor/Rendering/Geometry/MeshSubSet.h"
#include "Ildermoor/SceneRendering/Blocks/GameVertexData.h"
#include "Ildermoor/SceneRendering/Craft/WeaponMesh.h"
#include "Ildermoor/SceneRendering/Craft/WeaponMeshGenerator.h"
#include "Ildermoor/SceneRendering/tests/WeaponMeshTesting.h"

#include <cstddef>
#include <glm/common.hpp>
#include <glm/vec3.hpp>
#include <gtest/gtest.h>
#include <limits>
#include <optional>
#include <vector>

namespace
{

// Starts inside out, so the first block sets both corners. An empty list leaves it that way, so
// callers need at least one block. The upper corner starts at lowest(), as min() is the smallest
// positive float and would be wrong for blocks at negative coordinates.
struct WeaponBlockExtent
{
    glm::vec3 lower{std::numeric_limits<float>::max()};
    glm::vec3 upper{std::numeric_limits<float>::lowest()};
};

// The extent of the blocks (in the generator's block units) of one kind.
WeaponBlockExtent extentOf(const std::vector<const BlockPlanItem*>& blocks)
{
    WeaponBlockExtent extent;
    for (const BlockPlanItem* item : blocks)
    {
        extent.lower = glm::min(extent.lower, item->block.box.getLower());
        extent.upper = glm::max(extent.upper, item->block.box.getUpper());
    }
    return extent;
}

void expectBoxNear(const Box& box, const glm::vec3& lower, const glm::vec3& upper)
{
    for (int axis = 0; axis < 3; ++axis)
    {
        EXPECT_NEAR(box.getLower()[axis], lower[axis], 1e-4f) << "axis " << axis;
        EXPECT_NEAR(box.getUpper()[axis], upper[axis], 1e-4f) << "axis " << axis;
    }
}

// An entity outside any scene with the weapons, a turret of the size when
// one is given, and the weapon mesh, started up.
struct ArmedEntity
{
    ArmedEntity(const std::vector<Weapon>& weapons, std::optional<float> turretSize) : entity(nullptr)
    {
        // Without a size the entity gets no turret at all, which is the case where the mesh must
        // fall back to size 1.
        if (turretSize)
        {
            cp::Turret turret;
            turret.size = *turretSize;
            entity.addComponent(turret);
        }
        cp::Weapons held;
        for (const Weapon& weapon : weapons)
            held.addWeapon(weapon);
        entity.addComponent(held);
        entity.addComponent(cp::WeaponMesh());
        // Has to come last: the mesh is built from the weapons and the turret's size, so these
        // must be on the entity before it starts up.
        entity.initializeComponents();
    }

    const cp::WeaponMesh& mesh() { return entity.get<cp::WeaponMesh>(); }

    Entity entity;
};

Weapon weaponAt(int32_t appearance, int32_t visualSeed, const glm::vec3& localPosition)
{
    Weapon weapon = weaponMeshTesting::weaponOf(appearance, visualSeed);
    weapon.localPosition = localPosition;
    return weapon;
}

} // namespace

TEST(WeaponMesh, PlacesEachWeaponsModelAtTwiceTheTurretsSize)
{
    struct Case
    {
        const char* turret;
        std::optional<float> size;
        // Block units to turret units: 0.05 from the generator times 2 x size.
        float scale;
    };
    // Size 2 gives 0.05 * 2 * 2 = 0.2. No turret gives the same scale as a turret of size 1.
    const Case cases[] = {
        {"size 1", 1.0f, 0.1f},
        {"size 2", 2.0f, 0.2f},
        {"none", std::nullopt, 0.1f},
    };
    // A plasma gun glows; the chaingun's barrels come second in the data.
    const std::vector<Weapon> weapons = {weaponAt(3, 11, {1.0f, 2.0f, 3.0f}), weaponAt(0, 5, {-2.0f, 0.0f, 0.5f})};

    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.turret);
        const cp::WeaponMesh::Geometry geometry = cp::WeaponMesh::buildGeometry(weapons, c.size.value_or(1.0f));
        ArmedEntity armed(weapons, c.size);

        // Where the current weapon's vertices begin in the merged data; it grows by each model's
        // vertex count.
        std::size_t plainVertices = 0;
        for (std::size_t i = 0; i < weapons.size(); ++i)
        {
            SCOPED_TRACE(i);
            WeaponMeshGenerator generator(weapons[i], int32_t(i), int32_t(weapons.size()));
            generator.generateWeaponMesh();
            // Its vertices follow those of the weapons before it, as its
            // generator's hull data scaled and then moved.
            GameVertexData model = generator.makeHullVertexData();
            // Scaling must come before moving, or the weapon's position would be scaled too: at
            // size 2 an offset of 1 would become 4.
            model.scale(2.0f * c.size.value_or(1.0f));
            model.translate(weapons[i].localPosition);
            const std::size_t count = model.vertices.size();
            ASSERT_GT(count, 0u);
            VertexData own;
            own.vertices.assign(geometry.plain.vertices.begin() + std::ptrdiff_t(plainVertices),
                                geometry.plain.vertices.begin() + std::ptrdiff_t(plainVertices + count));
            // Exact equality, as the same steps on the same data must give the same floats.
            for (std::size_t k = 0; k < count; ++k)
                ASSERT_EQ(own.vertices[k].position, model.vertices[k].position) << k;
            plainVertices += count;
            const WeaponBlockExtent blocks = extentOf(generator.getHullBlocks());
            // A second check that doesn't rely on vertex scaling: the extent comes from the block
            // boxes themselves, converted by the case's factor.
            expectBoxNear(own.getBoundingBox(), blocks.lower * c.scale + weapons[i].localPosition,
                          blocks.upper * c.scale + weapons[i].localPosition);
        }
        // Nothing may follow the last weapon's vertices.
        EXPECT_EQ(geometry.plain.vertices.size(), plainVertices);

        // Only the plasma gun glows.
        WeaponMeshGenerator plasma(weapons[0], 0, 2);
        plasma.generateWeaponMesh();
        const WeaponBlockExtent glowBlocks = extentOf(plasma.getGlowBlocks());
        ASSERT_FALSE(plasma.getGlowBlocks().empty());
        // The box spans the whole glow geometry, so glow from the chaingun, which sits elsewhere,
        // would widen it and fail here.
        expectBoxNear(geometry.glow.getBoundingBox(), glowBlocks.lower * c.scale + weapons[0].localPosition,
                      glowBlocks.upper * c.scale + weapons[0].localPosition);

        const Mesh* mesh = armed.mesh().getMesh();
        ASSERT_NE(mesh, nullptr);
        ASSERT_NE(mesh->getSubSet(cp::WeaponMesh::plainSlot), nullptr);
        ASSERT_NE(mesh->getSubSet(cp::WeaponMesh::glowSlot), nullptr);
        // The entity's mesh is compared by index counts only; the positions were checked on the
        // geometry above.
        EXPECT_EQ(mesh->getSubSet(cp::WeaponMesh::plainSlot)->getNumIndices(), geometry.plain.indices.size());
        EXPECT_EQ(mesh->getSubSet(cp::WeaponMesh::glowSlot)->getNumIndices(), geometry.glow.indices.size());
        const Box both = cp::WeaponMesh::boundsOf(geometry.plain, geometry.glow);
        expectBoxNear(armed.mesh().getBounds(), both.getLower(), both.getUpper());
    }
}

TEST(WeaponMesh, BoundsCoverWhicheverGeometryHasVertices)
{
    VertexData plain;
    plain.createCube(2.0f, 2.0f, 2.0f, 1.0f);
    VertexData glow;
    glow.createCube(1.0f, 1.0f, 1.0f, 1.0f);
    glow.translate({3.0f, 0.0f, 0.0f});
    const VertexData none;

    struct Case
    {
        const char* name;
        const VertexData& plain;
        const VertexData& glow;
        glm::vec3 lower;
        glm::vec3 upper;
    };
    // The glow cube reaches 0.5 to either side of x = 3, so 2.5 to 3.5; joined with the plain
    // cube's -1 to 1 that makes -1 to 3.5. With no vertices at all the bounds must be a zero box
    // at the origin.
    const Case cases[] = {
        {"both", plain, glow, {-1.0f, -1.0f, -1.0f}, {3.5f, 1.0f, 1.0f}},
        {"glow only", none, glow, {2.5f, -0.5f, -0.5f}, {3.5f, 0.5f, 0.5f}},
        {"plain only", plain, none, {-1.0f, -1.0f, -1.0f}, {1.0f, 1.0f, 1.0f}},
        {"neither", none, none, {0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const Box bounds = cp::WeaponMesh::boundsOf(c.plain, c.glow);
        expectBoxNear(bounds, c.lower, c.upper);
        EXPECT_EQ(bounds.type, Box::Cube);
    }
}

TEST(WeaponMesh, NoWeaponsGiveTwoEmptySubsetsAndZeroBounds)
{
    // The second list does hold a weapon, but appearance 10 has no builder and gives no blocks.
    // Its position of (1, 1, 1) must not show up in the bounds.
    for (const std::vector<Weapon>& weapons : {std::vector<Weapon>{}, std::vector<Weapon>{weaponAt(10, 1, {1, 1, 1})}})
    {
        SCOPED_TRACE(weapons.size());
        ArmedEntity armed(weapons, 1.0f);

        const Mesh* mesh = armed.mesh().getMesh();
        ASSERT_NE(mesh, nullptr);
        // Both subsets have to exist even when empty, so a slot can be looked up without regard to
        // what the entity carries.
        ASSERT_NE(mesh->getSubSet(cp::WeaponMesh::plainSlot), nullptr);
        ASSERT_NE(mesh->getSubSet(cp::WeaponMesh::glowSlot), nullptr);
        EXPECT_TRUE(mesh->isEmpty(cp::WeaponMesh::plainSlot));
        EXPECT_TRUE(mesh->isEmpty(cp::WeaponMesh::glowSlot));
        EXPECT_EQ(armed.mesh().getBounds().position, glm::vec3(0.0f));
        EXPECT_EQ(armed.mesh().getBounds().size, glm::vec3(0.0f));
    }
}
