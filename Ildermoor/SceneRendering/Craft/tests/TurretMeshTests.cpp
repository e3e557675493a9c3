/*
 * Checks the turret's geometry without drawing it. The first test asks for the base of a given
 * size, cuts its vertices into three runs of 24 and compares each run's bounding box and part
 * number with a table. The second puts the turret, weapon and mesh components on an entity,
 * initialises it and looks at the mesh that results.
 */
#include "Components/Entity.h"
#include "Components/Turret.h"
#include "Components/Weapons.h"
#include "Ildermoor/Rendering/Geometry/Mesh.h"
#include "Ildermoor/Rendering/Geometry/MeshSubSet.h"
#include "Ildermoor/Rendering/Geometry/VertexData.h"
#include "Ildermoor/SceneRendering/Craft/TurretMesh.h"
#include "Plans/Box.h"

#include <cstdint>
#include <glm/vec3.hpp>
#include <gtest/gtest.h>
#include <vector>

namespace
{

// The part's 24 vertices as data of their own.
VertexData turretPart(const VertexData& base, uint32_t part)
{
    VertexData one;
    // Part p owns vertices 24p to 24p + 23, so part 2 is 48 to 71. The slice has no range check:
    // the base must hold at least 24 * (part + 1) vertices. The indices are left empty, as only
    // the vertices are looked at.
    one.vertices.assign(base.vertices.begin() + 24 * part, base.vertices.begin() + 24 * (part + 1));
    return one;
}

} // namespace

TEST(TurretMesh, BaseOfASizeTwoTurretStandsOnItsMountWithTaggedParts)
{
    struct Case
    {
        const char* part;
        glm::vec3 lower;
        glm::vec3 upper;
    };
    // Twice the unit base: the plate's top at 0.4, the column on it, the
    // cradle around the origin.
    const Case cases[] = {
        {"mount plate", {-1.0f, 0.0f, -1.0f}, {1.0f, 0.4f, 1.0f}},
        {"column", {-0.4f, 0.3f, -0.4f}, {0.4f, 1.3f, 0.4f}},
        {"cradle", {-0.7f, -0.2f, -0.3f}, {0.7f, 0.2f, 0.3f}},
    };

    const VertexData base = cp::TurretMesh::baseGeometry(2.0f);

    // Stops the test on a wrong count, because turretPart would otherwise slice past the end. 72
    // is 3 cubes of 24 vertices, and the 108 indices are 3 times 36.
    ASSERT_EQ(base.vertices.size(), 72u);
    EXPECT_EQ(base.indices.size(), 108u);
    for (uint32_t part = 0; part < 3; ++part)
    {
        const Case& c = cases[part];
        SCOPED_TRACE(c.part);
        const VertexData vertices = turretPart(base, part);
        const Box box = vertices.getBoundingBox();
        for (int axis = 0; axis < 3; ++axis)
        {
            EXPECT_NEAR(box.getLower()[axis], c.lower[axis], 1e-6f);
            EXPECT_NEAR(box.getUpper()[axis], c.upper[axis], 1e-6f);
        }
        for (const FullVertex& vertex : vertices.vertices)
            EXPECT_EQ(vertex.index, part);
    }
    // Each cube's indices name its own vertices.
    EXPECT_EQ(base.indices[36], base.indices[0] + 24);
}

TEST(TurretMesh, BuildsOneIndexedSubSetOfTheTurretsSizeAtStartUp)
{
    Entity entity(nullptr);
    cp::Turret turret;
    turret.size = 1.5f;
    entity.addComponent(turret);
    entity.addComponent(cp::Weapons());
    entity.addComponent(cp::TurretMesh());

    entity.initializeComponents();

    const Mesh* mesh = entity.get<cp::TurretMesh>().getMesh().get();
    ASSERT_NE(mesh, nullptr);
    ASSERT_NE(mesh->getSubSet(0), nullptr);
    EXPECT_EQ(mesh->getSubSet(0)->getNumIndices(), 108u);
    EXPECT_EQ(mesh->getSubSet(1), nullptr);
}
