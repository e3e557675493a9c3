#include "Ildermoor/SceneRendering/tests/OcclusionTesting.h"

#include "Ildermoor/SceneRendering/Blocks/GameVertexData.h"
#include "Ildermoor/SceneRendering/Blocks/OcclusionDirections.h"
#include "Plans/Material.h"
#include "Utilities/Color.h"

#include <cmath>
#include <cstdint>
#include <glm/geometric.hpp>
#include <glm/vec3.hpp>
#include <gtest/gtest.h>
#include <vector>

namespace occlusionTesting
{
namespace
{

constexpr uint32_t opaqueWhite = 0xFFFFFFFFu;
constexpr uint32_t opaqueBlack = 0xFF000000u;
// Every channel scaled by 0, alpha included.
constexpr uint32_t whollyOccluded = 0x00000000u;

// One hand-made vertex, white, with the given light already in place.
GameVertexData occlusionVertexAt(const glm::vec3& position, const glm::vec3& normal,
                                 const glm::vec3& light = glm::vec3(0.0f))
{
    GameVertexData data;
    FullVertex& vertex = data.vertices.emplace_back();
    vertex.position = position;
    vertex.normal = normal;
    vertex.light = light;
    return data;
}

// Light values are sums of a few products of single-precision values.
void expectLightNear(const glm::vec3& actual, const glm::vec3& expected)
{
    EXPECT_LE(glm::distance(actual, expected), 1e-5f)
        << "light (" << actual.x << ", " << actual.y << ", " << actual.z << ")";
}

} // namespace

TEST(GameVertexDataOcclusion, ALoneCubeKeepsItsColoursAndGetsNoLight)
{
    const OcclusionTuningForTest tuning;
    const OcclusionScene scene({cubeOf(hull, glm::vec3(0.0f), glm::vec3(1.0f), Color(0xFF8040C0u))});
    const GameVertexData generated = scene.mesh();
    GameVertexData shaded = scene.mesh();
    shaded.computeOcclusion(scene.occluders, scene.lights, 32);

    ASSERT_EQ(shaded.vertices.size(), 24u);
    for (std::size_t k = 0; k < shaded.vertices.size(); ++k)
    {
        SCOPED_TRACE(k);
        EXPECT_EQ(shaded.vertices[k].color, generated.vertices[k].color);
        EXPECT_EQ(shaded.vertices[k].light, glm::vec3(0.0f));
    }
}

TEST(GameVertexDataOcclusion, TouchingCubesDarkenOnlyByTheirRays)
{
    // The second cube's −x face (y and z from −1 to 1) covers the first
    // cube's +x face with room to spare, so that face's rays all start
    // inside the neighbour. (A ray starting on the neighbour's edge and
    // leaving it counts as a miss.)
    const OcclusionTuningForTest tuning;
    const OcclusionScene scene({cubeOf(hull, glm::vec3(0.0f), glm::vec3(1.0f)),
                                cubeOf(hull, glm::vec3(1.0f, 0.0f, 0.0f), glm::vec3(1.0f, 2.0f, 2.0f))});
    GameVertexData data = scene.mesh();
    data.computeOcclusion(scene.occluders, scene.lights, 32);

    int contactVertices = 0;
    for (const FullVertex& vertex : data.vertices)
    {
        SCOPED_TRACE(testing::Message() << vertex.position.x << " " << vertex.position.y << " " << vertex.position.z
                                        << " facing " << vertex.normal.x << " " << vertex.normal.y << " "
                                        << vertex.normal.z);
        // The probe reaches back into the vertex's own cube, so the buried
        // test never paints a vertex opaque black here.
        EXPECT_NE(vertex.color.toInt(), opaqueBlack);
        if (vertex.position.x == 0.5f && vertex.normal.x == 1.0f)
        {
            // V = 0.
            ++contactVertices;
            EXPECT_EQ(vertex.color.toInt(), whollyOccluded);
        }
        else
        {
            EXPECT_NE(vertex.color.toInt(), whollyOccluded);
        }
    }
    EXPECT_EQ(contactVertices, 4);
}

TEST(GameVertexDataOcclusion, AProbeInsideACubeTakesItsGlowOrTurnsBlack)
{
    // The vertex sits at the origin facing +x; its probe spans x from −0.115
    // to 0.135 and y, z from −0.125 to 0.125. The cube reaches back, front
    // and side (on y and z) from the vertex; only a cube beyond the probe on
    // every side encloses it.
    const glm::vec3 keptLight(0.2f, 0.4f, 0.6f);
    const Color glowColor(0xFF336699u);
    struct Case
    {
        int typeId;
        float back, front, side;
        uint32_t color;
        glm::vec3 light;
    };
    const Case cases[] = {
        {hull, 0.12f, 0.14f, 0.13f, opaqueBlack, keptLight},
        // Not enclosed: the vertex's rays start inside the cube and all hit it.
        {hull, 0.11f, 0.14f, 0.13f, whollyOccluded, glm::vec3(0.0f)},
        {hull, 0.12f, 0.13f, 0.13f, whollyOccluded, glm::vec3(0.0f)},
        {hull, 0.12f, 0.14f, 0.12f, whollyOccluded, glm::vec3(0.0f)},
        {glow, 0.12f, 0.14f, 0.13f, opaqueWhite, glowColor.toVec3()},
        // The glow cube's centre lies behind the vertex: no light from it.
        {glow, 0.12f, 0.13f, 0.13f, whollyOccluded, glm::vec3(0.0f)},
    };
    const OcclusionTuningForTest tuning;
    for (const Case& row : cases)
    {
        SCOPED_TRACE(testing::Message() << row.typeId << " back " << row.back << " front " << row.front << " side "
                                        << row.side);
        const glm::vec3 centre((row.front - row.back) / 2.0f, 0.0f, 0.0f);
        const glm::vec3 size(row.front + row.back, 2.0f * row.side, 2.0f * row.side);
        const OcclusionScene scene({cubeOf(row.typeId, centre, size, glowColor)});
        GameVertexData data = occlusionVertexAt(glm::vec3(0.0f), glm::vec3(1.0f, 0.0f, 0.0f), keptLight);
        data.computeOcclusion(scene.occluders, scene.lights, 32);
        EXPECT_EQ(data.vertices[0].color.toInt(), row.color);
        expectLightNear(data.vertices[0].light, row.light);
    }
}

TEST(GameVertexDataOcclusion, AVertexWithoutDirectionsInItsHemisphereCountsAsOpen)
{
    const OcclusionTuningForTest tuning;
    // With one sample the list holds one direction; a cube 2 ahead of the
    // vertex blocks it when the vertex faces along it, and is not asked when
    // the vertex faces away.
    const glm::vec3 only = glm::normalize(prepareOcclusionDirections(1, 15.0f)[0]);
    struct Case
    {
        float facing;
        uint32_t color;
    };
    const Case cases[] = {{1.0f, whollyOccluded}, {-1.0f, opaqueWhite}};
    for (const Case& row : cases)
    {
        SCOPED_TRACE(row.facing);
        const glm::vec3 normal = row.facing * only;
        const OcclusionScene scene({cubeOf(hull, 2.0f * only, glm::vec3(1.0f))});
        GameVertexData data = occlusionVertexAt(glm::vec3(0.0f), normal);
        data.computeOcclusion(scene.occluders, scene.lights, 1);
        EXPECT_EQ(data.vertices[0].color.toInt(), row.color);
    }
}

TEST(GameVertexDataOcclusion, SystemBlocksShineWithHalfTheirTierColourWithinTheDarkRange)
{
    // The vertex's normal leans 0.8 towards +z; the generator's nearest
    // point lies straight above the ray origin at the given distance.
    const glm::vec3 normal(0.6f, 0.0f, 0.8f);
    const glm::vec3 origin = 0.01f * normal;
    const Material tier(3);
    struct Case
    {
        float distance;
        // Of the tier colour.
        float share;
    };
    const Case cases[] = {
        {5.0f, 0.0f},                // beyond the dark range of 4.5
        {2.0f, 0.5f * 0.8f / 4.0f},  // 0.5 x cosine / d²
        {0.5f, 0.5f * 0.8f / 1.0f},  // nearer than 1 counts as 1
    };
    const OcclusionTuningForTest tuning;
    for (const Case& row : cases)
    {
        SCOPED_TRACE(row.distance);
        Block::Block block = cubeOf(generator, origin + glm::vec3(0.0f, 0.0f, row.distance + 0.5f), glm::vec3(1.0f));
        block.material = tier;
        const OcclusionScene scene({block});
        GameVertexData data = occlusionVertexAt(glm::vec3(0.0f), normal);
        data.computeOcclusion(scene.occluders, scene.lights, 32);
        expectLightNear(data.vertices[0].light, tier.getColor().toVec3() * row.share);
    }
}

TEST(GameVertexDataOcclusion, EnginesLightTheHullBehindTheirExhaustFace)
{
    // An engine at the origin, a hull cube 3 behind it (−z) and one 3 in
    // front. Only the back cube's +z face lies behind the exhaust face
    // (z = −0.5) and faces the engine; its ray origins are 1.99 from the
    // engine's box, 0.5 off its axis in x and y.
    const Material tier(2);
    struct Case
    {
        glm::vec3 engineSize;
        float area;
    };
    const Case cases[] = {
        {{1.0f, 1.0f, 1.0f}, 1.0f},
        {{1.0f, 3.0f, 1.0f}, 2.0f}, // an exhaust face of 3 counts as 2
    };
    const float cosine = 2.49f / std::sqrt(0.25f + 0.25f + 2.49f * 2.49f);
    const OcclusionTuningForTest tuning;
    for (const Case& row : cases)
    {
        SCOPED_TRACE(row.area);
        Block::Block engineBlock = cubeOf(engine, glm::vec3(0.0f), row.engineSize);
        engineBlock.material = tier;
        const OcclusionScene scene({engineBlock, cubeOf(hull, glm::vec3(0.0f, 0.0f, -3.0f), glm::vec3(1.0f)),
                                    cubeOf(hull, glm::vec3(0.0f, 0.0f, 3.0f), glm::vec3(1.0f))});
        GameVertexData data;
        data.reserveForBlocks(std::vector<const BlockPlanItem*>{&scene.items[1], &scene.items[2]});
        data.computeOcclusion(scene.occluders, scene.lights, 32);

        int lit = 0;
        for (const FullVertex& vertex : data.vertices)
        {
            SCOPED_TRACE(testing::Message() << vertex.position.x << " " << vertex.position.y << " "
                                            << vertex.position.z << " facing " << vertex.normal.z);
            const bool facesEngineFromBehind = vertex.position.z == -2.5f && vertex.normal.z == 1.0f;
            lit += facesEngineFromBehind ? 1 : 0;
            const float share = facesEngineFromBehind ? row.area * cosine / (1.99f * 1.99f) : 0.0f;
            expectLightNear(vertex.light, tier.getColor().toVec3() * share);
        }
        EXPECT_EQ(lit, 4);
    }
}

TEST(GameVertexDataOcclusion, ALightShinesThroughItsOwnBlockButNotThroughOthers)
{
    // The vertex faces +z at the origin. The glow cube's nearest point lies
    // level with the ray origin, so its centre is asked, and the way there
    // crosses the glow cube itself; a hull cube on that way blocks it.
    const Color glowColor(0xFF20C040u);
    const glm::vec3 glowCentre(3.0f, 0.0f, 0.5f);
    const glm::vec3 toCentre = glowCentre - glm::vec3(0.0f, 0.0f, 0.01f);
    const glm::vec3 seen = glowColor.toVec3() * (toCentre.z / glm::length(toCentre)) / (2.5f * 2.5f);
    struct Case
    {
        bool blocked;
        glm::vec3 light;
    };
    const Case cases[] = {{false, seen}, {true, glm::vec3(0.0f)}};
    const OcclusionTuningForTest tuning;
    for (const Case& row : cases)
    {
        SCOPED_TRACE(row.blocked);
        std::vector<Block::Block> blocks = {cubeOf(glow, glowCentre, glm::vec3(1.0f), glowColor)};
        if (row.blocked)
            blocks.push_back(cubeOf(hull, glm::vec3(1.5f, 0.0f, 0.25f), glm::vec3(0.4f)));
        const OcclusionScene scene(blocks);
        GameVertexData data = occlusionVertexAt(glm::vec3(0.0f), glm::vec3(0.0f, 0.0f, 1.0f));
        data.computeOcclusion(scene.occluders, scene.lights, 32);
        expectLightNear(data.vertices[0].light, row.light);
    }
}

TEST(GameVertexDataOcclusion, LightOfLuminanceThreeKeepsTheFullColourInTheDark)
{
    // The vertex lies on the floor of a closed room, so every ray hits
    // (V = 0); five white glow cubes within a unit of it light it with a
    // luminance above 3. Without them it ends wholly dark.
    std::vector<Block::Block> room = {
        cubeOf(hull, glm::vec3(0.0f, 0.0f, -0.5f), glm::vec3(8.0f, 8.0f, 1.0f)), // floor
        cubeOf(hull, glm::vec3(0.0f, 0.0f, 3.5f), glm::vec3(8.0f, 8.0f, 1.0f)),  // ceiling
        cubeOf(hull, glm::vec3(3.5f, 0.0f, 1.5f), glm::vec3(1.0f, 8.0f, 3.0f)),
        cubeOf(hull, glm::vec3(-3.5f, 0.0f, 1.5f), glm::vec3(1.0f, 8.0f, 3.0f)),
        cubeOf(hull, glm::vec3(0.0f, 3.5f, 1.5f), glm::vec3(8.0f, 1.0f, 3.0f)),
        cubeOf(hull, glm::vec3(0.0f, -3.5f, 1.5f), glm::vec3(8.0f, 1.0f, 3.0f)),
    };
    const OcclusionTuningForTest tuning;
    {
        const OcclusionScene scene(room);
        GameVertexData data = occlusionVertexAt(glm::vec3(0.0f), glm::vec3(0.0f, 0.0f, 1.0f));
        data.computeOcclusion(scene.occluders, scene.lights, 32);
        EXPECT_EQ(data.vertices[0].color.toInt(), whollyOccluded);
    }
    for (const glm::vec3& centre : {glm::vec3(0.0f, 0.0f, 0.6f), glm::vec3(0.6f, 0.0f, 0.6f),
                                    glm::vec3(-0.6f, 0.0f, 0.6f), glm::vec3(0.0f, 0.6f, 0.6f),
                                    glm::vec3(0.0f, -0.6f, 0.6f)})
        room.push_back(cubeOf(glow, centre, glm::vec3(0.5f)));
    const OcclusionScene scene(room);
    GameVertexData data = occlusionVertexAt(glm::vec3(0.0f), glm::vec3(0.0f, 0.0f, 1.0f));
    data.computeOcclusion(scene.occluders, scene.lights, 32);
    const glm::vec3& light = data.vertices[0].light;
    EXPECT_GE(0.299f * light.r + 0.587f * light.g + 0.114f * light.b, 3.0f);
    EXPECT_EQ(data.vertices[0].color.toInt(), opaqueWhite);
}

TEST(GameVertexDataOcclusion, TheDirectionListIsRebuiltOnlyForAnotherCount)
{
    const OcclusionTuningForTest tuning;
    const OcclusionScene scene(std::vector<Block::Block>{});
    GameVertexData empty;
    struct Case
    {
        int count;
        float rayLength;
        // The length the list's directions have afterwards.
        float listLength;
    };
    const Case cases[] = {
        {48, 15.0f, 15.0f},
        {32, 15.0f, 15.0f},
        {48, 15.0f, 15.0f},
        // The same count keeps the list, made with the earlier length.
        {48, 10.0f, 15.0f},
        {32, 10.0f, 10.0f},
    };
    std::vector<glm::vec3> list48;
    for (const Case& row : cases)
    {
        SCOPED_TRACE(testing::Message() << row.count << " at " << row.rayLength);
        tuning.settings().OcclusionRayLength = row.rayLength;
        empty.computeOcclusion(scene.occluders, scene.lights, row.count);
        const std::vector<glm::vec3>& list = threadOcclusionDirections();
        ASSERT_EQ(list.size(), std::size_t(row.count));
        for (const glm::vec3& direction : list)
            ASSERT_NEAR(glm::length(direction), row.listLength, 1e-4f);
        if (row.count == 48 && list48.empty())
            list48 = list;
        if (row.count == 32 && row.rayLength == 15.0f)
        {
            EXPECT_EQ(list, std::vector<glm::vec3>(list48.begin(), list48.begin() + 32));
        }
    }
}

} // namespace occlusionTesting
