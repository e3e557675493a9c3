// A gas giant (kind 2): bands of three colours near the sky's hue, wound
// into eddies by noise, on a cube of half the other kinds' edge; no
// atmosphere halo, no clouds, no lights.
//
// Draws of the recipe (drawRecipe), from a Random of the seed, in order: the
// band colours (drawBandColors, 7 raw values); strength getFloat(0.25); the
// noise's permutation seed createSeed: 9 raw values.
//
// Painting (cube edge 512 x Background.PlanetResolutionFactor), in blend mode
// Opaque like every kind, so that one seed gives one planet wherever it is
// built: the surface ("gasgiantsurface" with displacement 0: "color0",
// "color1", "color2", "displacementStrength" the strength, "graininess" 2,
// "permTexture").
//
// render: "planet" with "gasgiant" ("atmosphereColor" half of color0), then
// draw.
//
// GL names: the Planet's only; destroy the planet while the context lives.
// Errors: std::runtime_error without a reachable Rendering. Threads: the
// thread of the GL context only.
#pragma once

#include "Planet.h"

#include "Utilities/Color.h"
#include "Utilities/Seed.h"

#include <cstdint>

class Random;

class GasGiant final : public Planet
{
public:
    // The colours of a banded planet (the gas giant's and the smooth planet's).
    struct BandColors
    {
        // The sky's hue shifted by the first draw, in degrees.
        float hue = 0.0f;
        Color color0;
        Color color1;
        Color color2;
    };

    struct Recipe
    {
        BandColors colors;
        float strength = 0.0f;
        Seed permutationSeed{uint64_t(0)};
    };

    GasGiant(float size, const Seed& seed, const Color& skyColor);
    ~GasGiant() override;

    // For the sky colour's hue and saturation s, in this order: hue h = hue +
    // getFloat(-80, 80); color0 = ColorHSV(h, 0.5 s, getFloat(0.3, 0.75));
    // color1's value getFloat(0.05, 0.2) and saturation 0.5 s + getFloat(-0.1,
    // 0.1) at hue h; color2's value getFloat(0.3, 0.75), saturation s +
    // getFloat(-0.1, 0.1) and hue h + getFloat(-60, 60). 7 raw values.
    static BandColors drawBandColors(Random& random, const Color& skyColor);
    static Recipe drawRecipe(Random& random, const Color& skyColor);

    void render(const LightSetup& light) override;

    const Color& getColor0() const { return colors.color0; }
    const Color& getColor1() const { return colors.color1; }
    const Color& getColor2() const { return colors.color2; }

private:
    BandColors colors;
};
