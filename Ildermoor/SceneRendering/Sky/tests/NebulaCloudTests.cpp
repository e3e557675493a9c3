/*
 * Checks how a cloud turns random draws into coloured records and then into billboard quads around
 * the origin. Construction settles the colours, and scattering afterwards settles positions and
 * sizes and writes the quads to a stream. The tests follow along with a second generator in the
 * same state, repeating the draws in the expected order, so a draw added, dropped or moved shows
 * up as a mismatch. Counting the values consumed closes each test.
 */
#include "BackdropTesting.h"
#include "SkyPaintingTesting.h"

#include "Ildermoor/Rendering/Drawing/BillboardStream.h"
#include "Ildermoor/SceneRendering/Sky/NebulaCloud.h"
#include "Utilities/Random.h"
#include "Utilities/Seed.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <glm/geometric.hpp>
#include <gtest/gtest.h>
#include <vector>

namespace
{

using NebulaCloudTest = BackdropTest;

void expectNebulaVectorNear(const glm::vec3& actual, const glm::vec3& expected, float tolerance)
{
    for (int axis = 0; axis < 3; ++axis)
        EXPECT_NEAR(actual[axis], expected[axis], tolerance) << "axis " << axis;
}

} // namespace

TEST(NebulaCloud, ACountOfZeroOrBelowGivesAnEmptyCloudWithoutADraw)
{
    for (const int count : {0, -3})
    {
        SCOPED_TRACE(count);
        Random random{Seed(uint64_t(4))};
        const NebulaCloud cloud(Color(255, 0, 0), Color(0, 0, 255), 0.5f, count, random);
        EXPECT_TRUE(cloud.getRecords().empty());
        // A negative count must behave like zero here too: the generator stays where its seed put
        // it.
        expectSkipped(random, Random{Seed(uint64_t(4))}, 0);
    }
}

TEST(NebulaCloud, ARecordsColourLiesBetweenTheTwoColoursByItsDraw)
{
    // The channels run in different directions, so swapped colours would show. On the byte scale,
    // a draw of 0.25 takes red from 255 to 191.25 and blue from 51 to 102.
    const Color first(255, 0, 51);
    const Color second(0, 102, 255);
    Random random{Seed(uint64_t(9))};
    Random twin{Seed(uint64_t(9))};
    const NebulaCloud cloud(first, second, 0.125f, 6, random);

    ASSERT_EQ(cloud.getRecords().size(), 6u);
    for (const ParticleVertex& record : cloud.getRecords())
    {
        // One draw per record, shared by the three channels; alpha comes from the constructor's
        // argument instead.
        const float u = twin.getFloat(0.0f, 1.0f);
        expectNebulaVectorNear(glm::vec3(record.color), first.toVec3() + u * (second.toVec3() - first.toVec3()), 1e-6f);
        EXPECT_EQ(record.color.a, 0.125f);
        EXPECT_EQ(record.position, glm::vec3(0.0f));
        EXPECT_EQ(record.size, 0.0f);
    }
    expectSkipped(random, Random{Seed(uint64_t(9))}, 6);
}

TEST_F(NebulaCloudTest, ScatterPutsTheCloudOnTheUnitSphereAsOneClusterOfQuadsFacingTheOrigin)
{
    // Colours use their own generator, so the draws made by the constructor don't shift those of
    // the scattering.
    Random colours{Seed(uint64_t(1))};
    NebulaCloud cloud(Color(255, 255, 255), Color(255, 255, 255), 1.0f, 5, colours);
    BillboardStream stream(5 * 4);
    Random random{Seed(uint64_t(77))};
    // Must be copied before scattering, while both generators still stand at the same value.
    Random twin = random;

    cloud.scatter(stream, random);

    ASSERT_EQ(stream.getNumVerticesUsed(), 20u);
    // The centre is drawn once, ahead of the records, which all add their own offset to it; this
    // is what keeps them in one cluster.
    const glm::vec3 centre = twin.getVector(-3.0f, 3.0f);
    const std::vector<ParticleVertex>& vertices = stream.lock();
    for (std::size_t i = 0; i < 5; ++i)
    {
        SCOPED_TRACE(i);
        const ParticleVertex& record = cloud.getRecords()[i];
        const glm::vec3 offset = twin.getVector(-3.0f, 3.0f);
        EXPECT_EQ(record.size, twin.getFloat(0.75f, 1.5f));
        expectNebulaVectorNear(record.position, glm::normalize(centre + offset), 1e-6f);
        EXPECT_NEAR(glm::length(record.position), 1.0f, 1e-5f);

        const ParticleVertex* quad = &vertices[i * 4];
        // Centred on the record, square with edges of its size, in the plane
        // across the direction, corners counter-clockwise as the origin sees them.
        expectNebulaVectorNear((quad[0].position + quad[2].position) / 2.0f, record.position, 1e-5f);
        EXPECT_NEAR(glm::distance(quad[0].position, quad[1].position), record.size, 1e-5f);
        EXPECT_NEAR(glm::distance(quad[1].position, quad[2].position), record.size, 1e-5f);
        for (int corner = 0; corner < 4; ++corner)
        {
            // A record on the unit sphere is also the normal of its quad's plane, so each corner's
            // offset from it has to be perpendicular to it.
            EXPECT_NEAR(glm::dot(quad[corner].position - record.position, record.position), 0.0f, 1e-5f);
            EXPECT_EQ(quad[corner].color, record.color);
            EXPECT_EQ(quad[corner].size, 0.0f);
        }
        // The cross product is the normal of triangle (0, 2, 1); a negative product with the
        // outward direction means it points inwards.
        const glm::vec3 turn = glm::cross(quad[2].position - quad[0].position, quad[1].position - quad[0].position);
        EXPECT_LT(glm::dot(turn, record.position), 0.0f) << "the drawn triangle (0, 2, 1) faces the origin";
        EXPECT_EQ(quad[0].texcoord, glm::vec2(0, 0));
        EXPECT_EQ(quad[1].texcoord, glm::vec2(0, 1));
        EXPECT_EQ(quad[2].texcoord, glm::vec2(1, 1));
        EXPECT_EQ(quad[3].texcoord, glm::vec2(1, 0));
    }
    // The centre, an offset and a size per record, a direction per quad.
    expectSkipped(random, twin, 5 * 3);
}

TEST_F(NebulaCloudTest, AStreamTooSmallForTheCloudGetsTheQuadsThatFitAndTheirDirectionsOnly)
{
    Random colours{Seed(uint64_t(1))};
    NebulaCloud cloud(Color(255, 0, 0), Color(0, 255, 0), 0.5f, 5, colours);
    BillboardStream stream(2 * 4);
    Random random{Seed(uint64_t(3))};

    cloud.scatter(stream, random);

    EXPECT_EQ(stream.getNumVerticesUsed(), 8u);
    EXPECT_EQ(stream.getNumUsedIndices(), 12u);
    // All five records are still placed, but only two quads take a direction: 3 + 20 + 6 = 29
    // values.
    expectSkipped(random, Random{Seed(uint64_t(3))}, 3 + 5 * 4 + 2 * 3);
}
