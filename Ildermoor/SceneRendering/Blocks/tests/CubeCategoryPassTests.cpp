/*
 * Checks what single cubes of different block types write into texcoord and util0, the fields that
 * vary with the type. Each mesh has 24 vertices in a fixed order that the tests rely on: k / 8
 * gives the x, y or z face pair, and k % 4 the corner within a face.
 */
#include "BlockMeshTesting.h"

#include "Ildermoor/SceneRendering/Blocks/GameVertexData.h"
#include "Plans/Block.h"
#include "Plans/Material.h"
#include "Utilities/ValueText.h"

#include <cstddef>
#include <glm/common.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <gtest/gtest.h>

using namespace blockMeshTesting;

namespace
{

const glm::vec2 quadCorners[4] = {{1, 1}, {1, 0}, {0, 0}, {0, 1}};

GameVertexData cubeOfTier(int typeId, const glm::vec3& size, MaterialType tier)
{
    // The material has to be set before the mesh is made, because its colour goes into the
    // vertices.
    Block::Block block = blockOf(typeId, size);
    block.material = Material(tier);
    return meshOf(block);
}

} // namespace

TEST(CubeCategoryPass, FrameworkRepeatsStrutsAndShrinks)
{
    const GameVertexData data = meshOf(blockOf(framework, {0.2f, 1.3f, 2.0f}));
    ASSERT_EQ(data.vertices.size(), 24u);
    // Repeat counts (1, 3, 4): 0.4 rounds to 0 and becomes 1, 2.6 rounds to 3.
    const glm::vec2 faceRepeats[3] = {{4, 3}, {1, 4}, {1, 3}};
    // The counts (1, 3, 4) are paired per face: (z, y) = (4, 3), (x, z) = (1, 4) and (x, y) = (1,
    // 3).
    for (std::size_t k = 0; k < 24; ++k)
    {
        SCOPED_TRACE(k);
        EXPECT_EQ(data.vertices[k].texcoord, faceRepeats[k / 8] * quadCorners[k % 4]);
        // Half of each edge, drawn in by 0.5 percent. The absolute value folds the eight corners
        // into one.
        EXPECT_EQ(glm::abs(data.vertices[k].position), glm::vec3(0.1f, 0.65f, 1.0f) * 0.995f);
    }
}

TEST(CubeCategoryPass, EngineMarksOnlyItsBackPlate)
{
    const GameVertexData data = cubeOfTier(engine, {1, 1, 1}, MaterialType::Doredir);
    const glm::vec4 tierColor = Material(MaterialType::Doredir).getColor().toVec4();
    const glm::vec2 plate[4] = {{-1, 1}, {-1, -1}, {1, -1}, {1, 1}};
    // The qualified name is needed, since a plain hull would mean the variable being declared
    // here.
    const GameVertexData hull = meshOf(blockOf(blockMeshTesting::hull, {1, 1, 1}));
    for (std::size_t k = 0; k < 24; ++k)
    {
        SCOPED_TRACE(k);
        // The last four vertices form the second z face. Its texcoords run from -1 to 1, and the
        // other faces match the hull's.
        const bool onPlate = k >= 20;
        EXPECT_EQ(data.vertices[k].util0, onPlate ? tierColor : glm::vec4(0.0f));
        EXPECT_EQ(data.vertices[k].texcoord, onPlate ? plate[k - 20] : hull.vertices[k].texcoord);
    }
}

TEST(CubeCategoryPass, DockMarksTheFacesAlongItsLook)
{
    const GameVertexData data =
        meshOf(blockOf(dock, {1, 1, 1}, {0, 0, 0}, DirectionType::PositiveZ, DirectionType::PositiveY));
    // The usual corners with the first coordinate mirrored; only the z pair, from vertex 16 on,
    // gets them.
    const glm::vec2 marks[4] = {{0, 1}, {0, 0}, {1, 0}, {1, 1}};
    for (std::size_t k = 0; k < 24; ++k)
        EXPECT_EQ(data.vertices[k].texcoord, k >= 16 ? marks[k % 4] : glm::vec2(0.0f)) << k;
}

TEST(CubeCategoryPass, FaceExtentsAndTierColours)
{
    struct Case
    {
        int typeId;
        glm::vec3 size;
        // util0 on the x, y and z face pairs.
        glm::vec4 faceData[3];
    };
    // Every case is built with this tier, yet only the generator may show its colour; the hull's
    // util0 has to stay zero.
    const glm::vec4 tierColor = Material(MaterialType::Dizovo).getColor().toVec4();
    const Case cases[] = {
        // Extents (z, y), (x, z), (x, y), then the detail spacing of the size.
        {thruster, {4, 1, 1}, {{1, 1, 0.8f, 0}, {4, 1, 0.8f, 0}, {4, 1, 0.8f, 0}}},
        {thruster, {1, 1, 1}, {{1, 1, 0.4f, 0}, {1, 1, 0.4f, 0}, {1, 1, 0.4f, 0}}},
        {solarPanel, {4, 1, 2}, {{2, 1, 0, 0}, {4, 2, 0, 0}, {4, 1, 0, 0}}},
        {generator, {2, 3, 4}, {tierColor, tierColor, tierColor}},
        {hull, {2, 3, 4}, {glm::vec4(0.0f), glm::vec4(0.0f), glm::vec4(0.0f)}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "type " << c.typeId << ", size " << c.size);
        const GameVertexData data = cubeOfTier(c.typeId, c.size, MaterialType::Dizovo);
        for (std::size_t k = 0; k < 24; ++k)
            EXPECT_EQ(data.vertices[k].util0, c.faceData[k / 8]) << k;
    }
}
