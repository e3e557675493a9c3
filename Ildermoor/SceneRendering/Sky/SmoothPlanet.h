// A smooth planet (kind 3): the banded surface of a gas giant on a full-size
// cube, calmer and finer grained, under an atmosphere whose halo draw
// draws once; clouds and night lights each for about half the seeds.
//
// Draws of the recipe (drawRecipe), from a Random of the seed, in order: the
// band colours (GasGiant::drawBandColors, 7 raw values); the atmosphere's
// value getFloat(0.6, 0.75); the noise's permutation seed createSeed;
// graininess getFloat(1, 2.5); the clouds getBool; the night lights getBool:
// 12 raw values.
//
// Painting (cube edge 1024 x Background.PlanetResolutionFactor): the surface
// ("gasgiantsurface": the three colours, "displacementStrength" 1.5,
// "graininess", "permTexture"; no sources); clouds or a transparent cloud
// map; night lights from the surface ("waterLevel" 0).
//
// render: "planet" with "smoothplanet" ("nightMap", "cloudMap",
// "atmosphereColor" 0.3 of the halo's colour), then draw.
//
// GL names owned besides the Planet's: the two maps; destroy the planet while
// the context lives. Errors: std::runtime_error without a reachable
// Rendering. Threads: the thread of the GL context only.
#pragma once

#include "GasGiant.h"
#include "Planet.h"

#include "Utilities/Color.h"
#include "Utilities/Seed.h"

#include <cstdint>

#include <memory>

class CubeTexture;
class Random;

class SmoothPlanet final : public Planet
{
public:
    struct Recipe
    {
        GasGiant::BandColors colors;
        Color atmosphere; // ColorHSV(h, 0.5 s, its value)
        Seed permutationSeed{uint64_t(0)};
        float graininess = 0.0f;
        bool clouds = false;
        bool nightLights = false;
    };

    static constexpr float displacementStrength = 1.5f;

    SmoothPlanet(float size, const Seed& seed, const Color& skyColor);
    ~SmoothPlanet() override;

    static Recipe drawRecipe(Random& random, const Color& skyColor);

    void render(const LightSetup& light) override;

    CubeTexture* getNightMap() const { return nightMap.get(); }
    CubeTexture* getCloudMap() const { return cloudMap.get(); }
    const Color& getColor0() const { return colors.color0; }
    const Color& getColor1() const { return colors.color1; }
    const Color& getColor2() const { return colors.color2; }

private:
    std::unique_ptr<CubeTexture> cloudMap;
    std::unique_ptr<CubeTexture> nightMap;
    GasGiant::BandColors colors;
};
