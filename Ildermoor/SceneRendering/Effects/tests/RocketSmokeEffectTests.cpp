/*
 * Makes one shot per case and compares the full list of scene calls, as text and in order. A
 * rocket gets two glows near and far and, within reach of the camera, dust puffs spread along its
 * flight. The glows' brightness is random, so a second generator with the same seed repeats the
 * draws; those in rocketGlows must therefore keep the effect's number and order.
 */
#include "Ildermoor/SceneRendering/tests/EffectTesting.h"

#include "Ildermoor/SceneRendering/Effects/RocketSmokeEffect.h"
#include "Scene/Projectile.h"
#include "Utilities/Random.h"
#include "Utilities/Seed.h"
#include "Utilities/ValueText.h"

#include <cstdint>
#include <glm/vec3.hpp>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <vector>

namespace
{

class RocketSmokeTest : public EffectTest
{
protected:
    RocketSmokeEffect effect{&scene};

    Projectile& shoot(const glm::vec3& position, float speed, float size, int shape = RocketSmokeEffect::rocketShape)
    {
        Projectile& shot = *scene.createProjectile();
        shot.position = position;
        shot.direction = glm::vec3(1, 0, 0);
        shot.velocity = speed;
        shot.size = size;
        shot.shape = shape;
        return shot;
    }

    // The two glows of a rocket of the size at the position, with their
    // brightness drawn from the twin.
    static std::vector<std::string> rocketGlows(Random& twin, const glm::vec3& position, float size)
    {
        const Color flame(0.8f, 0.6f, 0.0f);
        std::vector<std::string> glows;
        // The larger glow comes first and each has its own brightness draw, so swapping the
        // factors would mix up the colours as well.
        for (const float factor : {3.0f, 1.5f})
        {
            std::ostringstream color;
            color << std::hex << std::uppercase << (flame * twin.getFloat(0.7f, 1.3f)).toInt();
            glows.push_back("glow " + ut::toString(position) + " " + ut::toString(factor * size) + " #" + color.str());
        }
        return glows;
    }
};

} // namespace

TEST_F(RocketSmokeTest, RocketsGlowEverywhereAndSmokeOnlyNearTheCamera)
{
    struct Case
    {
        const char* name;
        glm::vec3 position;
        float speed;
        float size;
        // The first row's rocket is 151 units from the eye, just beyond the smoke limit, while the
        // others are 50 away. Puffs have twice the rocket's size, and six of them lie 10 / 6 =
        // 1.66667 apart.
        std::vector<std::string> smoke;
    };
    // The camera's eye is at (0, 0, -50); smoke is white, x 3 clamped.
    const Case cases[] = {
        {"beyond 150 units", {0, 0, 101}, 600.0f, 2.0f, {}},
        {"standing still", {0, 0, 0}, 0.0f, 1.0f, {"dust puff (0, 0, 0) 2 #FFFFFFFF 0.35"}},
        // One frame's flight of 10 units in int(1 + 10 / 2) = 6 puffs.
        {"flying",
         {0, 0, 0},
         600.0f,
         2.0f,
         {"dust puff (0, 0, 0) 4 #FFFFFFFF 0.35", "dust puff (1.66667, 0, 0) 4 #FFFFFFFF 0.35",
          "dust puff (3.33333, 0, 0) 4 #FFFFFFFF 0.35", "dust puff (5, 0, 0) 4 #FFFFFFFF 0.35",
          "dust puff (6.66667, 0, 0) 4 #FFFFFFFF 0.35", "dust puff (8.33333, 0, 0) 4 #FFFFFFFF 0.35"}},
        // No division by zero: the single puff of a rocket at rest.
        {"of size 0", {0, 0, 0}, 600.0f, 0.0f, {"dust puff (0, 0, 0) 0 #FFFFFFFF 0.35"}},
    };
    for (const Case& row : cases)
    {
        SCOPED_TRACE(row.name);
        scene.clear();
        shoot(row.position, row.speed, row.size);
        scene.calls.clear();
        // Seeded after the shot is made and right before the update, so that the effect's first
        // draw is also the twin's first.
        threadRandom().setSeed(Seed(uint64_t(151)));

        // The step is a thirtieth of a second, yet the flying rocket's puffs cover 600 / 60 = 10
        // units and not 20: their span does not follow the step.
        effect.update(1.0f / 30.0f);

        Random twin(Seed(uint64_t(151)));
        std::vector<std::string> expected = rocketGlows(twin, row.position, row.size);
        expected.insert(expected.end(), row.smoke.begin(), row.smoke.end());
        EXPECT_EQ(scene.calls, expected);
    }
}

TEST_F(RocketSmokeTest, OtherShotsMakeNoSmoke)
{
    shoot(glm::vec3(0.0f), 600.0f, 2.0f, 1);

    effect.update(1.0f / 60.0f);

    EXPECT_EQ(scene.calls, std::vector<std::string>{});
}
