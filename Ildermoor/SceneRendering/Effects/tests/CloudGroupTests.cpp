/*
 * Checks the layered puff clouds of DustGroup and ExplosionGroup, from the puffs that an emission
 * adds to the pixels drawn. Emission and the tests themselves put puffs into a layer's particle
 * list; update then ages, moves and erases them and writes the survivors as billboards and stream
 * vertices, which a draw reads. A test must therefore call update between adding a puff and
 * looking at billboards, vertex counts or pixels. Explosions take random numbers from the thread's
 * generator, so the test that counts them seeds it first.
 */
#include "Ildermoor/SceneRendering/tests/ParticleGroupTesting.h"

#include "Ildermoor/Rendering/GL/Rendering.h"
#include "Ildermoor/Rendering/Textures/Texture.h"
#include "Ildermoor/SceneRendering/Effects/DustGroup.h"
#include "Ildermoor/SceneRendering/Effects/ExplosionGroup.h"
#include "Utilities/Random.h"
#include "Utilities/Seed.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <glm/geometric.hpp>
#include <glm/vec4.hpp>
#include <gtest/gtest.h>
#include <set>
#include <string>
#include <vector>

namespace
{

using CloudGroupTest = ParticleGroupTest;

const Color dustBrown(0.8f, 0.6f, 0.4f);

// The puffs of each layer, by layer.
std::vector<std::size_t> puffsPerLayer(const CloudGroup& group)
{
    std::vector<std::size_t> counts;
    for (int i = 0; i < CloudGroup::layerCount; ++i)
        counts.push_back(group.getLayer(i).getParticles().size());
    return counts;
}

// Position, velocity and age keep CloudParticle's defaults. The tests count on age starting at 0,
// since the steps they pass to update are chosen to reach exact ages.
CloudParticle puffAtOrigin(float size, float lifetime)
{
    CloudParticle puff;
    puff.size = size;
    puff.lifetime = lifetime;
    puff.color = glm::vec4(1.0f);
    return puff;
}

// Reads GL state that the last draw left behind, so the result means something just after a draw,
// and before other code binds a texture.
GLint boundCloudTexture()
{
    GLint name = 0;
    ::glGetIntegerv(GL_TEXTURE_BINDING_2D, &name);
    return name;
}

} // namespace

TEST_F(CloudGroupTest, ADustCloudAddsOnePuffToEveryLayerAndTwoMoreToEach)
{
    DustGroup group(&player);
    group.addDustCloud({0, 0, 0}, 10.0f, dustBrown);
    // One puff plus two more make 3 in each of 10 layers, 30 in all. Comparing the whole vector
    // also pins the number of layers.
    EXPECT_EQ(puffsPerLayer(group), std::vector<std::size_t>(10, 3));
    for (int i = 0; i < CloudGroup::layerCount; ++i)
        for (const CloudParticle& puff : group.getLayer(i).getParticles())
        {
            EXPECT_EQ(puff.color, dustBrown.toVec4());
            EXPECT_EQ(puff.age, 0.0f);
            EXPECT_LE(std::abs(puff.position.x), 2.5f); // 0.25 of the size
        }
}

TEST_F(CloudGroupTest, ADustPuffWithoutLifetimeIsGoneAfterTheNextUpdate)
{
    DustGroup group(&player);
    // With a lifetime of 0 the first positive time step already carries the age past it, so the
    // puff never survives an update.
    group.addDust({5, 0, 0}, 2.0f, dustBrown, 0.0f);
    ASSERT_EQ(group.countParticles(), 1u);
    group.update(frameTime);
    EXPECT_EQ(group.countParticles(), 0u);
}

TEST_F(CloudGroupTest, APuffAtTheEndOfItsLifetimeIsDrawnFadedOutAndErasedWhenItPassesIt)
{
    DustGroup group(&player);
    CloudLayer& layer = group.getLayer(3);
    CloudParticle puff = puffAtOrigin(2.0f, 0.5f);
    puff.color = glm::vec4(1.0f, 0.5f, 0.25f, 1.0f);
    layer.getParticles().push_back(puff);

    // Age 0.25 of 0.5 is 50 percent of the lifetime, below the 60 percent at which the fade
    // begins.
    group.update(0.25f); // half of its lifetime: full colour
    ASSERT_EQ(layer.getBillboards().size(), 1u);
    EXPECT_EQ(layer.getBillboards()[0].color, glm::vec4(1.0f, 0.5f, 0.25f, 1.0f));
    EXPECT_EQ(layer.getStream().getNumVerticesUsed(), 4u);

    // 0.25 + 0.25 is exact in binary floating point, so the age equals the lifetime without
    // rounding. Erasure must compare strictly: a puff at exactly its lifetime still takes its four
    // vertices, though its colour is zero.
    group.update(0.25f); // age equals lifetime: still drawn, fade 0
    ASSERT_EQ(layer.getBillboards().size(), 1u);
    EXPECT_EQ(layer.getBillboards()[0].color, glm::vec4(0.0f));
    EXPECT_EQ(layer.getStream().getNumVerticesUsed(), 4u);

    group.update(0.25f);
    EXPECT_TRUE(layer.getParticles().empty());
    EXPECT_EQ(layer.getStream().getNumVerticesUsed(), 0u);
}

TEST_F(CloudGroupTest, ALayerDrawsAtMostTwentyThousandPuffsAndKeepsTheRest)
{
    DustGroup group(&player);
    CloudLayer& layer = group.getLayer(0);
    // One puff more than the layer has quads for. The limit applies to the vertices written, four
    // per quad, and must not shorten the particle list.
    layer.getParticles().assign(CloudLayer::quadCapacity + 1, puffAtOrigin(1.0f, 10.0f));
    group.update(frameTime);
    EXPECT_EQ(layer.getParticles().size(), CloudLayer::quadCapacity + 1);
    EXPECT_EQ(layer.getStream().getNumVerticesUsed(), 4 * CloudLayer::quadCapacity);
}

TEST_F(CloudGroupTest, AnExplosionAdds200PuffsAndHalfOfTheTimeAFlatRingOf360)
{
    std::set<std::size_t> counts;
    // Tries seeds until both outcomes have been seen, 40 at the most. The group is new for each
    // seed, so the counts do not add up across explosions.
    for (uint64_t seed = 1; seed <= 40 && counts.size() < 2; ++seed)
    {
        threadRandom().setSeed(Seed(seed));
        ExplosionGroup group(&player);
        group.addExplosion({10, 20, 30}, 5.0f);
        const std::size_t count = group.countParticles();
        counts.insert(count);
        // 20 puffs in each of 10 layers give 200; the ring's 36 more per layer give 56 and so 560.
        ASSERT_TRUE(count == 200 || count == 560) << count;
        if (count == 200)
            continue;

        // Per layer: 5 puffs of the first burst, 15 of the second, then 36 of the ring.
        std::vector<glm::vec3> ring;
        for (int i = 0; i < CloudGroup::layerCount; ++i)
        {
            const std::vector<CloudParticle>& puffs = group.getLayer(i).getParticles();
            ASSERT_EQ(puffs.size(), 56u);
            // Skips the 5 + 15 burst puffs. This relies on the ring being appended after both
            // bursts; another order of emission would compare burst puffs with the ring's values.
            for (std::size_t k = 20; k < puffs.size(); ++k)
            {
                const glm::vec3 offset = puffs[k].position - glm::vec3(10, 20, 30);
                // For size 5 the offset bound is a tenth of the size per axis, a box and not a
                // sphere, and the puff size of 2 is 0.4 of it.
                EXPECT_LE(std::max({std::abs(offset.x), std::abs(offset.y), std::abs(offset.z)}), 0.5f);
                EXPECT_EQ(puffs[k].size, 2.0f);
                EXPECT_EQ(puffs[k].color, glm::vec4(0.0f, 0.0f, 0.0f, 1.0f));
                EXPECT_NEAR(glm::length(puffs[k].velocity), 55.0f, 1e-3f); // 11 times the size
                ring.push_back(puffs[k].velocity);
            }
        }
        // Two velocities of layer 0 span the plane, and those of the other layers must lie in it
        // too: the ring is one flat ring shared by the layers, not one per layer. The two must not
        // be parallel, or the normal could not be normalised.
        const glm::vec3 normal = glm::normalize(glm::cross(ring[0], ring[1]));
        for (const glm::vec3& velocity : ring)
            EXPECT_NEAR(glm::dot(velocity, normal), 0.0f, 1e-3f);
    }
    EXPECT_EQ(counts, (std::set<std::size_t>{200, 560}));
}

TEST_F(CloudGroupTest, ExplosionPuffsGlowOrangeAfterTheUpdate)
{
    ExplosionGroup group(&player);
    CloudLayer& layer = group.getLayer(7);
    layer.getParticles().push_back(puffAtOrigin(2.0f, 1.0f));
    // Age 0.8 of 1 gives (1 - 0.8) / 0.4 = 0.5. The white set by puffAtOrigin is replaced by (0.5,
    // 0.35, 0.2, 1) times that fade, which gives the four numbers below.
    group.update(0.8f); // fade 0.5
    ASSERT_EQ(layer.getBillboards().size(), 1u);
    const glm::vec4 color = layer.getBillboards()[0].color;
    EXPECT_NEAR(color.r, 0.25f, 1e-6f);
    EXPECT_NEAR(color.g, 0.175f, 1e-6f);
    EXPECT_NEAR(color.b, 0.1f, 1e-6f);
    EXPECT_NEAR(color.a, 0.5f, 1e-6f);
}

TEST_F(CloudGroupTest, EachLayerDrawsWithItsOwnFogTexture)
{
    DustGroup dust(&player);
    ExplosionGroup explosions(&player);
    for (CloudGroup* group : std::vector<CloudGroup*>{&dust, &explosions})
        for (int i = 0; i < CloudGroup::layerCount; ++i)
        {
            SCOPED_TRACE(testing::Message() << (group == &dust ? "dust" : "explosions") << ", layer " << i);
            // One puff in layer i only: the other layers draw nothing.
            for (int other = 0; other < CloudGroup::layerCount; ++other)
                group->getLayer(other).getParticles().clear();
            // With a single puff in the group, the texture bound after the draw can only be the
            // one that layer i used.
            group->getLayer(i).getParticles().push_back(puffAtOrigin(4.0f, 10.0f));
            group->update(frameTime);

            const std::vector<Color> pixels = drawnBy(*group);
            int brightest = 0;
            for (const Color& pixel : pixels)
                brightest = std::max(brightest, int(pixel.r));
            // A loose bound: the puff is dimmed by its fog texture, so the test asks for clearly
            // visible, not for an exact value.
            EXPECT_GT(brightest, 40);
            EXPECT_EQ(redAt(pixels, 2, 2), 0); // beyond the puff

            const std::string path = "data/textures/fog" + std::to_string(i) + ".bmp";
            const Texture* texture = rendering->getTexture(path);
            EXPECT_EQ(texture->getPath().generic_string(), path); // the file itself, not the stand-in
            EXPECT_EQ(boundCloudTexture(), GLint(texture->getName()));
        }
}
