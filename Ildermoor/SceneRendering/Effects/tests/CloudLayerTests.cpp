/*
 * Checks CloudLayer::advance on plain vectors of puffs, without a group, a player or a GL context.
 * One call moves, ages and grows the puffs, erases the expired ones in place and, for explosions,
 * recolours them.
 */
#include "Ildermoor/SceneRendering/Effects/CloudLayer.h"

#include <cmath>
#include <glm/vec4.hpp>
#include <gtest/gtest.h>
#include <vector>

namespace
{

// The marker travels as the x velocity, which advance leaves alone, so a puff can be recognised
// after others were erased.
CloudParticle cloudPuff(float lifetime, float marker)
{
    CloudParticle puff;
    puff.size = 1.0f;
    puff.lifetime = lifetime;
    puff.velocity = glm::vec3(marker, 0.0f, 0.0f);
    puff.color = glm::vec4(1.0f, 0.5f, 0.25f, 1.0f);
    return puff;
}

} // namespace

TEST(CloudLayer, PuffsMoveAgeAndGrowByOnePercentPerUpdateWhateverTheTimeStep)
{
    std::vector<CloudParticle> puffs = {cloudPuff(100.0f, 2.0f)};
    // Alternating steps of 0.01 and 0.1 add up to 30 x 0.11 = 3.3 seconds, so x reaches 6.6.
    // Growth counts calls and not seconds: 1.01 to the power 60.
    for (int update = 0; update < 60; ++update)
        CloudLayer::advance(puffs, update % 2 == 0 ? 0.01f : 0.1f, CloudKind::Dust);

    ASSERT_EQ(puffs.size(), 1u);
    EXPECT_NEAR(puffs[0].size, std::pow(1.01, 60), 2e-5); // about 1.817
    EXPECT_NEAR(puffs[0].age, 30 * 0.11f, 1e-4f);
    EXPECT_NEAR(puffs[0].position.x, 2.0f * 30 * 0.11f, 1e-4f);
    // Dust keeps its stored colour; its fade appears in the billboard's colour instead.
    EXPECT_EQ(puffs[0].color, glm::vec4(1.0f, 0.5f, 0.25f, 1.0f));
}

TEST(CloudLayer, ErasesPuffsPastTheirLifetimeAndKeepsTheOrderOfTheOthers)
{
    // Marked 0 to 5 by their speed; at age 0.5 those of lifetime 0.2 and
    // 0.3 are past it, the one of 0.5 is not.
    std::vector<CloudParticle> puffs = {cloudPuff(1.0f, 0), cloudPuff(0.2f, 1), cloudPuff(1.0f, 2),
                                        cloudPuff(0.5f, 3), cloudPuff(0.3f, 4), cloudPuff(2.0f, 5)};
    CloudLayer::advance(puffs, 0.5f, CloudKind::Dust);

    std::vector<float> kept;
    for (const CloudParticle& puff : puffs)
        kept.push_back(puff.velocity.x);
    // The order matters as well as the set: erasing by swapping in the last puff would give 0, 5,
    // 2, 3 or the like.
    EXPECT_EQ(kept, (std::vector<float>{0, 2, 3, 5}));
}

TEST(CloudLayer, ExplosionPuffsGlowOrangeByTheFadeOfTheirNewAge)
{
    std::vector<CloudParticle> puffs = {cloudPuff(1.0f, 0)};
    // The fade is taken after the age was advanced; with the old age of 0 it would be 1 and the
    // colour twice as bright.
    CloudLayer::advance(puffs, 0.8f, CloudKind::Explosion); // fade 0.5
    ASSERT_EQ(puffs.size(), 1u);
    EXPECT_NEAR(puffs[0].color.r, 0.25f, 1e-6f);
    EXPECT_NEAR(puffs[0].color.g, 0.175f, 1e-6f);
    EXPECT_NEAR(puffs[0].color.b, 0.1f, 1e-6f);
    EXPECT_NEAR(puffs[0].color.a, 0.5f, 1e-6f);
}
