/*
 * Places projectiles in the fake scene, runs a group update and reads back the vertices it used.
 * The group works from the projectiles in the scene at the time of the update, so they must be
 * made before it. The shape selects the trail: 0 gives sprites of one size leading ahead, 1 gives
 * sprites that shrink back from the point ahead, and 2 gives none.
 */
#include "Ildermoor/SceneRendering/tests/ParticleGroupTesting.h"

#include "Ildermoor/SceneRendering/Effects/ProjectileParticleGroup.h"
#include "Scene/Projectile.h"

#include <cmath>
#include <glm/vec4.hpp>
#include <gtest/gtest.h>
#include <vector>

namespace
{

class ProjectileTrailTest : public ParticleGroupTest
{
protected:
    ProjectileParticleGroup group{&scene};

    // A projectile at (1, 2, 3) flying along +x.
    Projectile& projectile(int shape, float velocity, float size)
    {
        Projectile& made = *scene.createProjectile();
        made.position = glm::vec3(1, 2, 3);
        made.direction = glm::vec3(1, 0, 0);
        made.shape = shape;
        made.velocity = velocity;
        made.size = size;
        made.color = Color(0xFF336699u);
        return made;
    }
};

} // namespace

TEST_F(ProjectileTrailTest, ShapeZeroTrailsEvenlySpacedSpritesAheadOfItsPosition)
{
    // d = 600 / 60 = 10: int(10 / 5 * 2 + 1) = 5 sprites 2 apart.
    projectile(0, 600.0f, 5.0f);
    group.update(frameTime);

    const std::vector<ParticleVertex> written = usedVertices(group.getStream());
    ASSERT_EQ(written.size(), 5u);
    for (int k = 0; k < 5; ++k)
    {
        SCOPED_TRACE(k);
        EXPECT_EQ(written[k].position, glm::vec3(1.0f + 2.0f * float(k), 2, 3));
        EXPECT_EQ(written[k].size, 5.0f);
        EXPECT_EQ(written[k].color, Color(0xFF336699u).toVec4());
        EXPECT_EQ(written[k].texcoord, glm::vec2(0.0f));
    }
}

TEST_F(ProjectileTrailTest, ShapeOneTrailsShrinkingSpritesBackFromItsFlightAhead)
{
    // d = 10: int(10 / 5 * 4 + 1) = 9 sprites 10 / 9 apart, from 10 ahead back.
    projectile(1, 600.0f, 5.0f);
    group.update(frameTime);

    const std::vector<ParticleVertex> written = usedVertices(group.getStream());
    ASSERT_EQ(written.size(), 9u);
    float size = 5.0f;
    for (int k = 0; k < 9; ++k)
    {
        SCOPED_TRACE(k);
        EXPECT_NEAR(written[k].position.x, 11.0f - 10.0f / 9.0f * float(k), 1e-4f);
        EXPECT_FLOAT_EQ(written[k].size, size);
        // A sprite is 3% smaller than the one before it: 5, 4.85, 4.7045 and so on, so the largest
        // is the one farthest ahead.
        size *= 0.97f;
    }
}

TEST_F(ProjectileTrailTest, OtherShapesLeaveNoTrailAndTheStreamFollowsTheLiveProjectiles)
{
    projectile(2, 600.0f, 5.0f);
    group.update(frameTime);
    EXPECT_EQ(group.getStream().getNumVerticesUsed(), 0u);

    // The shape 2 projectile is still in the scene, so the 5 vertices come from the new one alone.
    projectile(0, 600.0f, 5.0f);
    group.update(frameTime);
    EXPECT_EQ(group.getStream().getNumVerticesUsed(), 5u);
}

TEST_F(ProjectileTrailTest, NeverConvertsAPointCountThatIsNotFiniteOrTooLarge)
{
    struct Case
    {
        const char* what;
        int shape;
        float velocity;
        float size;
        unsigned points;
    };
    // With size 0 the count is 10 / 0, infinite, or 0 / 0 at rest; both fall back to one sprite.
    // At 3e38 the flight of one frame is 5e36, so the count is finite but far above the capacity,
    // which caps it.
    const Case cases[] = {
        {"size 0", 0, 600.0f, 0.0f, 1},
        {"size 0, tapered", 1, 600.0f, 0.0f, 1},
        {"at rest, size 0", 0, 0.0f, 0.0f, 1},
        {"huge speed", 0, 3e38f, 1.0f, ProjectileParticleGroup::capacity},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        scene.clear();
        const Projectile& shot = projectile(c.shape, c.velocity, c.size);
        group.update(frameTime);
        const std::vector<ParticleVertex> written = usedVertices(group.getStream());
        ASSERT_EQ(written.size(), c.points);
        EXPECT_TRUE(std::isfinite(written[0].position.x));
        EXPECT_EQ(written[0].size, shot.size);
    }
}
