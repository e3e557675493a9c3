// A barren planet of rock and dust (kind 1) under a thin atmosphere: rough
// heights, normals, a surface mixed of two dusty colours near the sky's hue,
// clouds and city lights each for about half the seeds, and a halo of the
// atmosphere's colour drawn once (by draw).
//
// Draws of the recipe (drawRecipe), from a Random of the seed, in order: the
// hue shift h = hue + getFloat(-80, 80); dirt0's value getFloat(0.1, 0.75);
// dirt1's value getFloat(0.1, 0.75), saturation 0.5 s + getFloat(-0.1, 0.1)
// and hue h + getFloat(-120, 120); shininess getFloat(0, 1); the heights'
// "size" getFloat(1, 2); the clouds getBool; the night lights getBool: 9 raw
// values. The noise's permutation comes from the seed itself.
//
// Painting (cube edge 1024 x Background.PlanetResolutionFactor): heights
// ("rockyheightmap": "permTexture", "size"); normals ("waterLevel" 0,
// "permTexture"); the surface ("rockysurface": "shininess", "dirt0", "dirt1",
// "permTexture", with normalMap and the heights as sources); clouds or a
// transparent cloud map; night lights from the heights.
//
// render: "planet" with "rockyplanet" ("normalMap", "nightMap", "cloudMap",
// "atmosphereColor" 0.3 of the halo's colour), then draw.
//
// GL names owned besides the Planet's: the three maps; destroy the planet
// while the context lives. Errors: std::runtime_error without a reachable
// Rendering. Threads: the thread of the GL context only.
#pragma once

#include "Planet.h"

#include "Utilities/Color.h"

#include <memory>

class CubeTexture;
class Random;
class Seed;

class RockyPlanet final : public Planet
{
public:
    struct Recipe
    {
        Color dirt0;
        Color dirt1;
        Color atmosphere; // ColorHSV(h, s, 0.8)
        float shininess = 0.0f;
        float heightSize = 0.0f;
        bool clouds = false;
        bool nightLights = false;
    };

    RockyPlanet(float size, const Seed& seed, const Color& skyColor);
    ~RockyPlanet() override;

    // dirt0 = ColorHSV(h, 0.5 s, its value); dirt1 = ColorHSV(its hue, its
    // saturation, its value), for the sky colour's saturation s.
    static Recipe drawRecipe(Random& random, const Color& skyColor);

    void render(const LightSetup& light) override;

    CubeTexture* getNormalMap() const { return normalMap.get(); }
    CubeTexture* getNightMap() const { return nightMap.get(); }
    CubeTexture* getCloudMap() const { return cloudMap.get(); }

private:
    std::unique_ptr<CubeTexture> normalMap;
    std::unique_ptr<CubeTexture> nightMap;
    std::unique_ptr<CubeTexture> cloudMap;
};
