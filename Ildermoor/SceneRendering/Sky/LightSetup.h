// The light of a scene: one directional light (the sun), an ambient factor,
// the fog values and the three small cube textures of the sky. The sky box
// fills one per sector; the planets, belts and sun of the backdrop, the lens
// flare, the scene, turret and shield renderers, the shadow maps and the
// icons read it. The field names are those of the shader uniforms that the
// scene renderers fill from them.
//
// A plain value. Readers keep a pointer to the sky box's instance, whose
// address stays fixed for the sky box's life; the textures belong to the sky
// box as well and die with it, so nobody keeps a setup beyond that.
//
// Threads: a value; the main thread uses it.
#pragma once

#include <glm/vec3.hpp>

class CubeTexture;

class LightSetup
{
public:
    // Every vector and float 0 except ambient, 0.025; no textures.
    LightSetup() = default;

    // The standard light of icons and the starting point of every sky: light
    // travelling along the normalised (-8, -10, -5), colour (1, 0.9, 0.8), no
    // fog, view distance 10000, ambient 0.125, no textures.
    void makeDefault();

    // Unit direction in which the sunlight travels; the sun stands at minus it.
    glm::vec3 lightDir = glm::vec3(0.0f);
    // Colour times intensity; components may exceed 1.
    glm::vec3 lightColor = glm::vec3(0.0f);
    // Already multiplied by the fog's opacity.
    glm::vec3 fogColor = glm::vec3(0.0f);
    // The largest fog factor, reached at maxViewDistance (world units).
    float maxFogginess = 0.0f;
    float maxViewDistance = 0.0f;
    float ambient = 0.025f;
    // Not owned: the finished sky for reflections (edge 512), the sky averaged
    // down for ambient colour (edge 2), nebulas and fog without stars (edge 32).
    CubeTexture* skyTexture = nullptr;
    CubeTexture* ambientTexture = nullptr;
    CubeTexture* fogTexture = nullptr;
};
