/*
 * Moves the camera and the craft and reads the streaks drawn at motes around the camera. The motes
 * fill a cube of cells about the camera's cell and are carried along when that cell changes; for
 * exact positions a test swaps in its own motes. For a visible mote in range an update writes
 * points along the craft's velocity, their number set by the speed. Without a craft or velocity it
 * leaves the stream as it was.
 */
#include "Ildermoor/SceneRendering/tests/ParticleGroupTesting.h"

#include "Components/Velocity.h"
#include "Ildermoor/SceneRendering/Effects/SpeedParticleGroup.h"

#include <glm/vec4.hpp>
#include <gtest/gtest.h>
#include <utility>
#include <vector>

namespace
{

// Speed streaks whose motes a test places itself.
class PlacedMotes final : public SpeedParticleGroup
{
public:
    using SpeedParticleGroup::SpeedParticleGroup;
    void place(std::vector<glm::vec3> motes) { particles = std::move(motes); }
};

// The player flies a craft; the camera looks along -z from (0, 0, 10).
class SpeedStreakTest : public ParticleGroupTest
{
protected:
    Entity* craft;
    PlacedMotes group{&player};

    SpeedStreakTest() : craft(giveThePlayerACraft())
    {
        // The first update fills the cube around the camera; the motes
        // placed afterwards stay while the camera keeps its cell.
        group.update(frameTime);
    }

    void fly(const glm::dvec3& velocity) { craft->get<cp::Velocity>().setVelocity(velocity); }
};

} // namespace

TEST(SpeedParticleGroup, StreaksLengthenWithSpeedAndHaveNoPointBelowOnePointTwo)
{
    struct Case
    {
        float speed;
        float length;
        float points;
    };
    // The count is int(length / 0.3), so the first point needs a length of 0.3, a quarter of speed
    // 1.2. The rows up to speed 5 have a quarter of the speed as length; at 15 it is less.
    const Case cases[] = {
        {5.0f, 1.25f, 4.0f},  // int(4.17)
        {15.0f, 2.25f, 7.0f}, // int(7.4999999)
        {2.0f, 0.5f, 1.0f},   // int(1.67)
        {1.1f, 0.275f, 0.0f}, // int(0.92)
        {0.0f, 0.0f, 0.0f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.speed);
        EXPECT_FLOAT_EQ(SpeedParticleGroup::streakLength(c.speed), c.length);
        EXPECT_EQ(SpeedParticleGroup::streakPoints(c.speed), c.points);
    }
}

TEST_F(SpeedStreakTest, CarriesTheMotesAlongWithTheCamerasCell)
{
    EXPECT_TRUE(group.hasCell());
    EXPECT_EQ(group.getCurrentCell(), glm::ivec3(0));
    // Eight cells either side of the camera's own make 17 per axis, and the bounds allow one to
    // two motes per cell on average.
    const auto cells = size_t(17 * 17 * 17);
    EXPECT_GE(group.getParticles().size(), cells);
    EXPECT_LE(group.getParticles().size(), 2 * cells);

    camera.lookAt({80, 0, -80}, {80, 0, -90}, {0, 1, 0});
    group.update(frameTime);
    EXPECT_EQ(group.getCurrentCell(), glm::ivec3(1, 0, -1));
    // From cell 1 the cube reaches down to cell -7, so motes of the old plane at -8 must be gone.
    for (const glm::vec3& mote : group.getParticles())
        ASSERT_GE(mote.x, -7.0f * 75.0f);
}

TEST_F(SpeedStreakTest, DrawsVisibleMotesWithin450UnitsAsStreaksAlongTheCraftsVelocity)
{
    group.place({
        {0, 0, -90},  // 100 ahead
        {0, 0, -420}, // 430 ahead: fade 1 - 55 / 75
        {0, 0, -445}, // 455 ahead: too far
        {0, 0, 20},   // behind the camera
        {200, 0, 0},  // beside it, out of view
    });
    fly({0, 5, 0});
    group.update(frameTime);

    // Speed 5: 4 points 1.25 / 4 apart along +y per mote.
    const std::vector<ParticleVertex> written = usedVertices(group.getStream());
    ASSERT_EQ(written.size(), 8u);
    // Fading starts 75 units before the limit of 450: 430 - 375 = 55, which leaves about 0.27.
    const float farFade = 1.0f - 55.0f / 75.0f;
    for (int k = 0; k < 4; ++k)
    {
        SCOPED_TRACE(k);
        EXPECT_EQ(written[k].position, glm::vec3(0, 0.3125f * float(k), -90));
        EXPECT_EQ(written[k].size, 0.3f);
        EXPECT_EQ(written[k].color, glm::vec4(0.3f));
        EXPECT_EQ(written[4 + k].position, glm::vec3(0, 0.3125f * float(k), -420));
        EXPECT_NEAR(written[4 + k].color.a, 0.3f * farFade, 1e-5f);
    }

    // At speed 1 the length is 0.25, too short for a point. The stream is emptied here, not left
    // as it was.
    fly({0, 1, 0});
    group.update(frameTime);
    EXPECT_EQ(group.getStream().getNumVerticesUsed(), 0u);
}

TEST_F(SpeedStreakTest, WithoutACraftOrVelocityTheLastFramesStreaksStay)
{
    group.place({{0, 0, -90}});
    fly({15, 0, 0});
    group.update(frameTime);
    const std::vector<ParticleVertex> before = usedVertices(group.getStream());
    ASSERT_EQ(before.size(), 7u);

    // Two motes would give 14 points at the old speed, so a stream still 7 long was not rewritten.
    group.place({{0, 0, -50}, {0, 0, -60}});
    player.setCraft(nullptr);
    group.update(frameTime);
    const std::vector<ParticleVertex> after = usedVertices(group.getStream());
    ASSERT_EQ(after.size(), before.size());
    EXPECT_EQ(after[6].position, before[6].position);

    // This craft has no velocity component, which must leave the stream alone as well.
    player.setCraft(scene.createEntity(blockEntityAt(2, glm::vec3(0.0f))));
    group.update(frameTime);
    EXPECT_EQ(group.getStream().getNumVerticesUsed(), 7u);
}

TEST_F(SpeedStreakTest, NeverConvertsAPointCountThatIsNotFiniteOrTooLarge)
{
    struct Case
    {
        const char* what;
        double speed;
        unsigned points;
    };
    // 1e30 gives a finite count, cut to the capacity; 1e300 does not fit in a float, so the count
    // is not finite and falls back to one point.
    const Case cases[] = {
        {"huge speed", 1e30, SpeedParticleGroup::capacity},
        {"speed beyond float", 1e300, 1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        group.place({{0, 0, -90}});
        fly({c.speed, 0, 0});
        group.update(frameTime);
        const std::vector<ParticleVertex> written = usedVertices(group.getStream());
        ASSERT_EQ(written.size(), c.points);
        EXPECT_EQ(written[0].position, glm::vec3(0, 0, -90));
    }
}
