/*
 * Runs six kinds of particle group through one frame with nothing to show, and checks that no
 * vertex is used and the middle of the target stays black. The groups are updated and drawn
 * through their common base, then their streams are read by concrete type, because the cloud
 * groups have one stream per layer and the others a single one.
 */
#include "Ildermoor/SceneRendering/tests/ParticleGroupTesting.h"

#include "Ildermoor/SceneRendering/Effects/DustGroup.h"
#include "Ildermoor/SceneRendering/Effects/ExplosionGroup.h"
#include "Ildermoor/SceneRendering/Effects/GlowGroup.h"
#include "Ildermoor/SceneRendering/Effects/ProjectileParticleGroup.h"
#include "Ildermoor/SceneRendering/Effects/SparkGroup.h"
#include "Ildermoor/SceneRendering/Effects/SpeedParticleGroup.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <vector>

namespace
{

using EmptyParticleGroupTest = ParticleGroupTest;

// Adds up the layers, since a vertex left in any one of them would be drawn.
uint32_t usedCloudVertices(CloudGroup& group)
{
    uint32_t used = 0;
    for (int i = 0; i < CloudGroup::layerCount; ++i)
        used += group.getLayer(i).getStream().getNumVerticesUsed();
    return used;
}

} // namespace

TEST_F(EmptyParticleGroupTest, AGroupWithoutParticlesUploadsNoVertexAndDrawsNothing)
{
    // The player's craft stands still: the speed streaks have motes but no streak.
    giveThePlayerACraft();

    GlowGroup glows;
    SparkGroup sparks(&scene);
    ProjectileParticleGroup trails(&scene);
    SpeedParticleGroup streaks(&player);
    DustGroup dust(&player);
    ExplosionGroup explosions(&player);
    const std::vector<ParticleGroup*> groups = {&glows, &sparks, &trails, &streaks, &dust, &explosions};
    for (ParticleGroup* group : groups)
    {
        // Update comes first because it fills the streams that the draw reads.
        group->update(frameTime);
        const std::vector<Color> pixels = drawnBy(*group);
        EXPECT_EQ(redAt(pixels, 32, 32), 0);
    }
    EXPECT_EQ(glows.getStream().getNumVerticesUsed(), 0u);
    EXPECT_EQ(sparks.getStream().getNumVerticesUsed(), 0u);
    EXPECT_EQ(trails.getStream().getNumVerticesUsed(), 0u);
    // Shows that the zero below comes from the craft standing still and not from a lack of motes.
    EXPECT_FALSE(streaks.getParticles().empty());
    EXPECT_EQ(streaks.getStream().getNumVerticesUsed(), 0u);
    EXPECT_EQ(usedCloudVertices(dust), 0u);
    EXPECT_EQ(usedCloudVertices(explosions), 0u);
}
