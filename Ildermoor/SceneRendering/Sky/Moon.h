// A moon (kind 4): cratered grey heights, normals, a surface between a light
// grey and a quarter of it, night lights for about half the seeds; no
// atmosphere, so no halo; the sky's colour plays no part.
//
// Draws of the recipe (drawRecipe), from a Random of the seed, in order: a =
// 0.6 + getFloat(0.15); the noise's permutation seed createSeed; the night
// lights getBool: 3 raw values.
//
// Painting (cube edge 1024 x Background.PlanetResolutionFactor): heights
// ("moonheightmap": "permTexture"); normals ("waterLevel" 0, no permutation
// texture); the surface ("moonsurface": "dirt0", "dirt1", "permTexture", the
// heights as source); night lights from the heights.
//
// render: "planet" with "moon" ("nightMap", "normalMap"), then draw.
//
// GL names owned besides the Planet's: the two maps; destroy the moon while
// the context lives. Errors: std::runtime_error without a reachable
// Rendering. Threads: the thread of the GL context only.
#pragma once

#include "Planet.h"

#include "Utilities/Seed.h"

#include <cstdint>

#include <glm/vec3.hpp>
#include <memory>

class CubeTexture;
class Random;

class Moon final : public Planet
{
public:
    struct Recipe
    {
        glm::vec3 dirt1{0.0f}; // (a, a, a)
        glm::vec3 dirt0{0.0f}; // a quarter of dirt1
        Seed permutationSeed{uint64_t(0)};
        bool nightLights = false;
    };

    Moon(float size, const Seed& seed);
    ~Moon() override;

    static Recipe drawRecipe(Random& random);

    void render(const LightSetup& light) override;

    CubeTexture* getNormalMap() const { return normalMap.get(); }
    CubeTexture* getNightMap() const { return nightMap.get(); }
    const glm::vec3& getDirt0() const { return dirt0; }
    const glm::vec3& getDirt1() const { return dirt1; }

private:
    std::unique_ptr<CubeTexture> normalMap;
    std::unique_ptr<CubeTexture> nightMap;
    glm::vec3 dirt1{0.0f};
    glm::vec3 dirt0{0.0f};
};
