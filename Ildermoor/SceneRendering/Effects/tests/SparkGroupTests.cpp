/*
 * Adds sparks to a group, updates it and reads back the points of their streaks. An update ages
 * and moves a spark, drops it when its lifetime is over, and writes points from the spark
 * backwards along its flight. The streak's length is speed times streak time, and its count is
 * int(length / size x 2 + 1). Sparks tied to an entity live in its local space and are placed in
 * the world for drawing.
 */
#include "Ildermoor/SceneRendering/tests/ParticleGroupTesting.h"

#include "Components/Position.h"
#include "Ildermoor/Rendering/tests/GeometryTesting.h"
#include "Ildermoor/SceneRendering/Effects/SparkGroup.h"
#include "Utilities/Transforms.h"

#include <glm/gtc/constants.hpp>
#include <glm/vec4.hpp>
#include <gtest/gtest.h>
#include <vector>

namespace
{

using SparkGroupTest = ParticleGroupTest;

const Color sparkRed(1.0f, 0.0f, 0.0f);

constexpr float sparkTolerance = 1e-4f;

} // namespace

TEST(SparkGroup, ShowsStreaksOfTwiceTheFrameTimeWithinAHundredthAndAFiftiethOfASecond)
{
    struct Case
    {
        float dt;
        float streak;
    };
    // 1 / 200 is the row between the limits: 0.005 s gives 0.015 s, three times the step. The
    // others end at 0.01 or 0.02, so even a step of 0 leaves a moving spark with a streak.
    const Case cases[] = {
        {1.0f / 60.0f, 0.02f}, {1.0f / 300.0f, 0.01f}, {1.0f / 200.0f, 0.015f}, {0.0f, 0.01f}, {1.0f, 0.02f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.dt);
        EXPECT_FLOAT_EQ(SparkGroup::streakTime(c.dt), c.streak);
    }
}

TEST(Spark, MovesAtItsOldSpeedBeforeSlowingAndStandsStillWithoutVelocity)
{
    // The position uses the speed from before the damping: 3 + 20 x 0.1 = 5. Then the speed loses
    // 0.5 x 0.1 of itself, from 20 to 19.
    Spark spark({1, 2, 3}, {0, 0, 20}, 1.0f, 5.0f, Color(), 0.5f);
    EXPECT_EQ(spark.direction, glm::vec3(0, 0, 1));
    spark.update(0.1f);
    expectNear(spark.position, {1, 2, 5}, sparkTolerance);
    EXPECT_FLOAT_EQ(spark.speed, 19.0f);
    EXPECT_FLOAT_EQ(spark.age, 0.1f);

    // A zero velocity has no direction to normalise; it must stay zero, as dividing by its length
    // would give NaN and spoil the position.
    Spark still({1, 2, 3}, glm::vec3(0.0f), 1.0f, 5.0f, Color(), 0.1f);
    EXPECT_EQ(still.direction, glm::vec3(0.0f));
    still.update(0.1f);
    EXPECT_EQ(still.position, glm::vec3(1, 2, 3));
}

TEST_F(SparkGroupTest, DrawsAWorldSparkAsAStreakBehindItInTheColourOfItsFade)
{
    SparkGroup group(&scene);
    group.addSpark({0, 0, 0}, {100, 0, 0}, 1.0f, 1.0f, sparkRed);

    // Age 0.8 of 1: fade 0.5. The spark moved 80 at speed 100, then lost
    // 0.8 * 0.1 of it: speed 92, streak 92 * 0.02 = 1.84, int(3.68 + 1) = 4
    // points 0.46 apart.
    group.update(0.8f);

    const std::vector<ParticleVertex> written = usedVertices(group.getStream());
    ASSERT_EQ(written.size(), 4u);
    for (int k = 0; k < 4; ++k)
    {
        SCOPED_TRACE(k);
        expectNear(written[k].position, {80.0f - 0.46f * float(k), 0, 0}, sparkTolerance);
        EXPECT_EQ(written[k].size, 1.0f);
        EXPECT_NEAR(written[k].color.r, 0.5f, 1e-6f);
        EXPECT_EQ(written[k].color.g, 0.0f);
        EXPECT_NEAR(written[k].color.a, 0.5f, 1e-6f);
    }
}

TEST_F(SparkGroupTest, RemovesASparkOfNoLifetimeInItsFirstUpdate)
{
    SparkGroup group(&scene);
    group.addSpark({0, 0, 0}, {1, 0, 0}, 1.0f, 0.0f, sparkRed);
    group.update(frameTime);
    // The list of world sparks has to stay in place when it empties, or at() would throw.
    EXPECT_TRUE(group.getSparks().at(SparkGroup::worldSparks).empty());
    EXPECT_EQ(group.getStream().getNumVerticesUsed(), 0u);
}

TEST_F(SparkGroupTest, SparksOfAnEntityFollowItsMotionAndRotationAndCountAsWorldSparksOnceItIsGone)
{
    Entity* entity = scene.createEntity(blockEntityAt(7, {100, 0, 0}));
    auto& place = entity->get<cp::Position>();
    // Turned a quarter about +y: the entity's +z points along world +x.
    place.jumpRotation(rotate(Matrix(), glm::half_pi<float>(), glm::vec3(0, 1, 0)));
    SparkGroup group(&scene);
    // Moving along its local +z at 10 per second without damping: after
    // 0.1 s it is at local (0, 0, 2); its streak of 10 * 0.02 = 0.2 has
    // int(0.2 / 0.1 * 2 + 1) = 5 points 0.04 apart.
    group.addSpark({0, 0, 1}, {0, 0, 10}, 0.1f, 10.0f, sparkRed, 0.0f, 7);

    group.update(0.1f);
    std::vector<ParticleVertex> written = usedVertices(group.getStream());
    ASSERT_EQ(written.size(), 5u);
    expectNear(written[0].position, {102, 0, 0}, sparkTolerance);
    expectNear(written[1].position, {101.96f, 0, 0}, sparkTolerance);

    // The spark has moved on to local z 3; with the turn that is 3 along x from the entity's new
    // place.
    place.jumpTo(glm::vec3(0, 50, 0));
    group.update(0.1f);
    written = usedVertices(group.getStream());
    ASSERT_EQ(written.size(), 5u);
    expectNear(written[0].position, {3, 50, 0}, sparkTolerance);

    // Once the entity is gone, the local coordinates are read as world ones, without its last turn
    // or place: local (0, 0, 4) is drawn at (0, 0, 4).
    scene.deleteEntityNow(entity);
    group.update(0.1f);
    written = usedVertices(group.getStream());
    ASSERT_EQ(written.size(), 5u);
    expectNear(written[0].position, {0, 0, 4}, sparkTolerance);
    expectNear(written[1].position, {0, 0, 3.96f}, sparkTolerance);
}

TEST_F(SparkGroupTest, NeverConvertsAPointCountThatIsNotFiniteOrTooLarge)
{
    struct Case
    {
        const char* what;
        glm::vec3 velocity;
        float size;
        unsigned points;
    };
    const Case cases[] = {
        {"size 0", {10, 0, 0}, 0.0f, 1},                           // count infinite
        {"size 0 at rest", {0, 0, 0}, 0.0f, 1},                    // count 0 / 0
        {"huge speed", {1e30f, 0, 0}, 1.0f, SparkGroup::capacity}, // count ~4e28
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        SparkGroup group(&scene);
        group.addSpark({1, 2, 3}, c.velocity, c.size, 10.0f, sparkRed);
        // A step of 0 leaves the spark at its start, so the first point can be compared exactly,
        // whatever the count.
        group.update(0.0f);
        const std::vector<ParticleVertex> written = usedVertices(group.getStream());
        ASSERT_EQ(written.size(), c.points);
        EXPECT_EQ(written[0].position, glm::vec3(1, 2, 3));
    }
}
