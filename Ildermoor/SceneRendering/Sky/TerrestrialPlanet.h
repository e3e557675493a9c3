// A planet of seas and continents (kind 0): heights with a water level,
// normals, a surface of water, grass, dirt and rock in hues near the sky's,
// clouds always, city lights on land at night for half the seeds, and an
// atmosphere of twice the water's colour whose halo is drawn twice (once by
// render, once by draw).
//
// Draws of the recipe (drawRecipe), from a Random of the seed, in order:
// waterLevel = getFloat(0.1, 0.9); getFloat(0.5, 3.5), whose value is not
// used; the water's hue shift getFloat(-60, 60); the grass's getFloat(-30,
// 30); the night lights getBool: 5 raw values. The noise's permutation comes
// from the seed itself.
//
// Painting (cube edge 1024 x Background.PlanetResolutionFactor): heights
// ("terrestrialheightmap": "permTexture", "waterLevel", "size" 1) into the
// painter's height cube; normals ("permTexture", "waterLevel"); the surface
// ("terrestrialsurface": "permTexture", "waterLevel" and the vec4 colours
// "grass", "dirt", "rock", "water", "turq", with normalMap and the heights as
// sources); clouds; night lights from the heights.
//
// render: "planet" with "terrestrial" ("atmosphereColor" half the halo's
// colour, "normalMap", "nightMap", "cloudMap"), the halo, then draw.
//
// GL names owned besides the Planet's: the three maps; destroy the planet
// while the context lives. Errors: std::runtime_error without a reachable
// Rendering. Threads: the thread of the GL context only.
#pragma once

#include "Planet.h"

#include "Utilities/Color.h"

#include <glm/vec4.hpp>
#include <memory>

class CubeTexture;
class Random;
class Seed;

class TerrestrialPlanet final : public Planet
{
public:
    struct Recipe
    {
        float waterLevel = 0.0f;
        // Colours as rgba floats; the alpha is the shininess of the surface.
        glm::vec4 water{0.0f};
        glm::vec4 grass{0.0f};
        bool nightLights = false;
    };

    // The dirt and rock of every terrestrial planet.
    inline static const glm::vec4 dirt{0.25f, 0.15f, 0.1f, 0.0f};
    inline static const glm::vec4 rock{0.1f, 0.1f, 0.1f, 0.0f};

    TerrestrialPlanet(float size, const Seed& seed, const Color& skyColor);
    ~TerrestrialPlanet() override;

    // water = ColorHSV(h + shift, s, 0.3) with alpha 1, grass the same with
    // its own shift and alpha 0, for the sky colour's hue h and saturation s.
    static Recipe drawRecipe(Random& random, const Color& skyColor);

    void render(const LightSetup& light) override;

    float getWaterLevel() const { return waterLevel; }
    CubeTexture* getNormalMap() const { return normalMap.get(); }
    CubeTexture* getNightMap() const { return nightMap.get(); }
    CubeTexture* getCloudMap() const { return cloudMap.get(); }

private:
    std::unique_ptr<CubeTexture> normalMap;
    std::unique_ptr<CubeTexture> nightMap;
    std::unique_ptr<CubeTexture> cloudMap;
    float waterLevel = 0.0f;
};
