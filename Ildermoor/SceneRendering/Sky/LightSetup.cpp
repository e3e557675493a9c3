/*
 * Fills in the standard light, setting every field so that nothing of an earlier setup remains.
 */
#include "LightSetup.h"

void LightSetup::makeDefault()
{
    lightDir = glm::vec3(-0.5819144f, -0.7273929f, -0.3636965f);
    lightColor = glm::vec3(1.0f, 0.9f, 0.8f);
    fogColor = glm::vec3(0.0f);
    maxFogginess = 0.0f;
    maxViewDistance = 10000.0f;
    ambient = 0.125f;
    skyTexture = nullptr;
    ambientTexture = nullptr;
    fogTexture = nullptr;
}
