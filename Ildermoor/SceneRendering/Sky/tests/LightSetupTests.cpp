/*
 * Pins down the two states a light takes without outside input: freshly constructed, and after a
 * reset that must overwrite what was there. Both tests finish in one shared helper, because fog
 * and textures are absent in either state.
 */
#include "Ildermoor/Rendering/Textures/CubeTexture.h"
#include "Ildermoor/Rendering/GL/OpenGL.h"
#include "Ildermoor/SceneRendering/Sky/LightSetup.h"

#include <glm/geometric.hpp>
#include <glm/vec3.hpp>
#include <gtest/gtest.h>

namespace
{

// What both the new and the standard light lack: fog and sky textures.
void expectNoFogAndNoSky(const LightSetup& light)
{
    EXPECT_EQ(light.fogColor, glm::vec3(0.0f));
    EXPECT_EQ(light.maxFogginess, 0.0f);
    EXPECT_EQ(light.skyTexture, nullptr);
    EXPECT_EQ(light.ambientTexture, nullptr);
    EXPECT_EQ(light.fogTexture, nullptr);
}

} // namespace

TEST(LightSetup, StartsDarkWithAFaintAmbientLight)
{
    const LightSetup light;
    EXPECT_EQ(light.lightDir, glm::vec3(0.0f));
    EXPECT_EQ(light.lightColor, glm::vec3(0.0f));
    EXPECT_EQ(light.maxViewDistance, 0.0f);
    EXPECT_EQ(light.ambient, 0.025f);
    expectNoFogAndNoSky(light);
}

TEST(LightSetup, MakeDefaultResetsEveryFieldToTheStandardLight)
{
    // Only its address matters: with the pointers non-null beforehand, the reset is seen to clear
    // them.
    CubeTexture sky(2, GL_RGBA);
    LightSetup light;
    light.fogColor = glm::vec3(0.5f);
    light.maxFogginess = 0.9f;
    light.skyTexture = &sky;
    light.ambientTexture = &sky;
    light.fogTexture = &sky;

    light.makeDefault();

    // The vector's length is the root of 189, about 13.75, so the direction is roughly (-0.58,
    // -0.73, -0.36); rounding calls for a tolerance.
    const glm::vec3 expected = glm::normalize(glm::vec3(-8.0f, -10.0f, -5.0f));
    for (int axis = 0; axis < 3; ++axis)
        EXPECT_NEAR(light.lightDir[axis], expected[axis], 1e-6f) << axis;
    EXPECT_NEAR(glm::length(light.lightDir), 1.0f, 1e-6f);
    EXPECT_EQ(light.lightColor, glm::vec3(1.0f, 0.9f, 0.8f));
    EXPECT_EQ(light.maxViewDistance, 10000.0f);
    EXPECT_EQ(light.ambient, 0.125f);
    expectNoFogAndNoSky(light);
}
