// The glare of the sector's sun over the finished frame: a halo around the
// sun's direction whose strength falls when craft, stations or the sector's
// planets stand between the camera and the sun, and falls further the dustier
// the sector is. The sky box also paints it once into its star cube at a
// fixed strength.
//
// Visibility (computeVisibility, 0 hidden to 1 clear): on the first call 25
// sample directions are drawn from the calling thread's generator
// (threadRandom, getDirection each: 75 raw values) and kept, so the glare does
// not flicker; a sample points along (r x 0.4 x sunSize - lightDir) x 10000,
// a cone of about 0.4 x sunSize radians around the sun. From the current
// camera's eye, visibility = 1 - (blocked samples + 10 if the central ray
// along -lightDir x 10000 is blocked) / 35. A new light setup turns the kept
// samples with the light (setLighting).
//
// A ray is blocked (isOccluded) when the scene's hull test finds an entity
// on its segment (10000 units long), or when its infinite line passes closer
// than z x 50000 to p x 100000 for an occluder planet of size z at position
// p: planets count on either side of the eye, or when the segment meets the
// hull of the occluding entity (a craft shown outside any scene, as behind a
// menu; null for none). Without scene, occluders and occluding entity nothing
// blocks.
//
// render draws with visibility x the dust factor: 0.85, 0.5, 0.2, 0.1 for
// dust levels 0 to 3, 1 for any other level. draw places a copy of the camera
// at the origin looking the same way and draws a cube of edge 5 around it
// with "basic3D" and "lensflare": "lightDir", "lightColor" (the light's
// colour normalised, zero for zero), "haloIntensity", "mWorld" (identity),
// "permTexture" (the permutation texture of seed 1337) and
// "mWorldViewProjection". Camera, depth-buffer pair, culling and depth test
// are pushed and popped around it; the blend mode stays Additive.
//
// GL names owned: the cube mesh and the permutation texture, made by every
// constructor; destroy the renderer while the context lives. Errors: the
// constructors, render, draw and computeVisibility throw std::runtime_error
// without a reachable Rendering; the scene constructor throws
// std::invalid_argument for a null scene. Shader build failures go to the
// Shader error handler.
//
// Threads: the thread of the GL context only.
#pragma once

#include "LightSetup.h"

#include "Generation/PlanetSpecifics.h"
#include "Utilities/Ray.h"

#include <glm/vec3.hpp>
#include <memory>
#include <vector>

class Coordinates;
class Entity;
class Mesh;
class PermutationTexture;
class Scene;
class Seed;

class LensFlareRenderer
{
public:
    static constexpr int sampleCount = 25;
    // The central ray counts as many samples.
    static constexpr int centralWeight = 10;
    // The length of every ray, and the scale of occluder positions and radii.
    static constexpr float rayLength = 10000.0f;
    static constexpr float occluderDistanceScale = 100000.0f;
    static constexpr float occluderRadiusScale = 50000.0f;

    // Nothing can occlude: no scene, no occluders.
    LensFlareRenderer(float sunSize, const LightSetup& lighting, int dustLevel);
    // The scene's entities and the planets of the scene's sector for the
    // galaxy seed (SectorSpecifics, moons as entries of their own) occlude.
    LensFlareRenderer(Scene* scene, const Seed& galaxySeed, float sunSize, const LightSetup& lighting, int dustLevel);
    // The planets of that sector occlude; no scene.
    LensFlareRenderer(const Coordinates& sector, const Seed& seed, float sunSize, const LightSetup& lighting,
                      int dustLevel);
    ~LensFlareRenderer();
    LensFlareRenderer(const LensFlareRenderer&) = delete;
    LensFlareRenderer& operator=(const LensFlareRenderer&) = delete;

    void render();
    void draw(float haloIntensity);
    float computeVisibility();
    bool isOccluded(const Ray& ray) const;

    // The owner's new light setup after it rebuilt its sky; kept samples
    // follow the new light direction.
    void setLighting(const LightSetup& newLighting);
    // Not owned; it must outlive the renderer or be replaced first. An
    // entity without cp::Intersection blocks nothing.
    void setOccludingEntity(Entity* entity) { occludingEntity = entity; }

    // The strength factor of a dust level.
    static float dustFactor(int dustLevel);

    const LightSetup& getLighting() const { return lighting; }
    Entity* getOccludingEntity() const { return occludingEntity; }
    const std::vector<Ray>& getRays() const { return rays; }
    const std::vector<PlanetSpecifics>& getOccluders() const { return occluders; }

private:
    Scene* scene = nullptr;
    Entity* occludingEntity = nullptr;
    std::shared_ptr<Mesh> mesh;
    float sunSize;
    LightSetup lighting;
    int dustLevel;
    // Empty until the first visibility test.
    std::vector<Ray> rays;
    // The drawn part of each sample direction, r x 0.4 x sunSize.
    std::vector<glm::vec3> rayOffsets;
    std::vector<PlanetSpecifics> occluders;
    std::shared_ptr<PermutationTexture> permTexture;

    void aimRays();
};
