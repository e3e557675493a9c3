// A volcanic planet (kind 5): dark rock in a deep bluish tone, seamed with
// glowing lava in the low ground, under a hazy atmosphere whose halo is
// drawn twice (once by render, once by draw); the sky's colour plays no part.
//
// Draws of the recipe (drawRecipe), from a Random of the seed, in order:
// value getFloat(0, 0.1); hue 240 + getFloat(-30, 30); lavaExponent
// getFloat(0.5, 5): 3 raw values. tone = ColorHSV(hue, 1, value); the
// atmosphere rgb (0.5, 0.3, value + 0.2). The noise's permutation comes from
// the seed itself.
//
// Painting (cube edge 1024 x Background.PlanetResolutionFactor): heights
// ("volcanicheightmap": "permTexture", "size" 1); normals ("permTexture",
// "waterLevel" 0); the surface ("volcanicsurface": "permTexture", "tone",
// with normalMap and the heights as sources); the glow ("volcanicglow" with
// displacement 0: "permTexture", "tone", "lavaExponent", the heights as
// source).
//
// render: "planet" with "volcanic" ("atmosphereColor" half the halo's colour,
// "normalMap", "glowMap"), the halo, then draw.
//
// GL names owned besides the Planet's: the two maps; destroy the planet while
// the context lives. Errors: std::runtime_error without a reachable
// Rendering. Threads: the thread of the GL context only.
#pragma once

#include "Planet.h"

#include "Utilities/Color.h"

#include <glm/vec3.hpp>
#include <memory>

class CubeTexture;
class Random;
class Seed;

class VolcanicPlanet final : public Planet
{
public:
    struct Recipe
    {
        float value = 0.0f;
        float hue = 0.0f;
        glm::vec3 tone{0.0f};
        float lavaExponent = 0.0f;
        Color atmosphere;
    };

    VolcanicPlanet(float size, const Seed& seed);
    ~VolcanicPlanet() override;

    static Recipe drawRecipe(Random& random);

    void render(const LightSetup& light) override;

    CubeTexture* getNormalMap() const { return normalMap.get(); }
    CubeTexture* getGlowMap() const { return glowMap.get(); }

private:
    std::unique_ptr<CubeTexture> normalMap;
    std::unique_ptr<CubeTexture> glowMap;
};
