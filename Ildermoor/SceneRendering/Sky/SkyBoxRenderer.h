// The backdrop of a scene, built once from a sector's coordinates and seed:
// the star and nebula cube map, the sun, the planets with their asteroid
// belts, three small cube maps for reflection, ambient light and fog, and the
// scene's LightSetup. Afterwards it only draws the result each frame and
// turns the planets. The same sector and seed always give the same sky:
// every random value comes from one Random of the sky seed (makeSkyBoxSeed)
// in a fixed order, or from generators seeded with seeds drawn from it.
//
// Construction, in this order: the three lighting cubes (512, 2 and 32
// texels a face, GL_RGBA); the sky cube mesh (edge 5) and the background cube
// (edge 2048 x Background.BackgroundResolutionFactor, truncated; see the
// mend below); the generator of the sky seed; hue, saturation and value of
// mainColor (= secondColor), the hue shift of shiftedColor; the light
// intensity; the light colour (pickStarColor x intensity) and direction
// (getDirection); the sun size 0.015 + 0.035 x clamp((intensity -
// LightMinValue) / (LightMaxValue - LightMinValue), 0, 1), 0.015 when the two
// keys are equal; the dust table (applyDustLevel); backgroundSeed =
// createSeed; the sun; the background (renderBackground); with planets, per
// planet entry of the sector in order: a seed, the planet of its kind (0
// terrestrial, 1 rocky, 2 gas giant, 3 smooth, 4 moon, 5 volcanic; the first
// four tinted by mainColor) at its position and, with the belt flag, a seed
// and the belt; the reflection, ambient and fog cubes; the texture pointers
// of the light setup; the cubes' frame buffers released. The sector's planet
// list is flat: a moon is an entry of its own, and an entry's moons are not
// read.
//
// Painting passes: each draws into the six faces of the cube it is given,
// from the origin through the cube-face cameras (createCubeFaceCamera), and
// takes every random value from the generator it is handed, in the order
// stated at each pass. Each pass sets the blend mode it needs and leaves it
// set; it gives render target and camera back as it found them, leaves face
// culling on and the depth test as it was, and builds and releases its own
// streams, shaders and temporary textures. The textures are files of the
// data folder: data/textures/particle.bmp (star points), bg0.png to bg9.png
// (nebulas), star0.bmp to star2.bmp (large stars).
//
// Colours: mainColor is the sector's colour, secondColor equals it,
// shiftedColor is it with the hue shifted; the nebulas run from secondColor to
// shiftedColor, the star field is darkened in mainColor and its noise
// brightened in shiftedColor.
//
// Hand-edited or scripted values that would break the sky are mended, each
// with one warning line on the console: a dust level outside 0 to 3 is
// clamped into that range (it would leave an opaque overlay over the whole
// sky), a background cube edge below 4 becomes 4 (the ambient halving chain
// needs its first texture) and one above 16384 becomes 16384.
//
// Errors: a planet kind outside 0 to 5 throws std::runtime_error
// "SkyBoxRenderer::SkyBoxRenderer(): unknown planet type: <kind>"; what was
// built so far is released. Construction and the passes throw
// std::runtime_error without a reachable Rendering, before any GL call;
// shader build failures go to the Shader error handler. Construction leaves
// render target, camera and depth state as it found them.
//
// GL names owned: the cubes, the cube mesh, the sun's and the planets';
// destroy the renderer while the context lives.
//
// Threads: the thread of the GL context only.
#pragma once

#include "LightSetup.h"

#include "Ildermoor/Rendering/Geometry/ParticleVertex.h"
#include "Utilities/Color.h"
#include "Utilities/Coordinates.h"
#include "Utilities/Seed.h"

#include <functional>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <list>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class BackgroundObject;
class Camera;
class CubeTexture;
class Mesh;
class NebulaCloud;
class Planet;
class PlanetSpecifics;
class Random;
class SectorSpecifics;
class Sun;

class SkyBoxRenderer
{
public:
    // Sector coordinates per galaxy-model unit: the star points of a sector
    // are seen from (x, 0, y) times this.
    static constexpr float galaxyScale = 0.04f;
    // Of the ten nebula streams, 0 to 8 are drawn when their draw is at least
    // this, the last one always.
    static constexpr float nebulaLayerChance = 0.7f;
    static constexpr int nebulaLayerCount = 10;
    static constexpr int starBillboardTextureCount = 3;
    static constexpr int fullBackgroundEdge = 2048;
    static constexpr int skyTextureEdge = 512;
    static constexpr int ambientTextureEdge = 2;
    static constexpr int fogTextureEdge = 32;
    static constexpr float smallestSunSize = 0.015f;
    static constexpr float sunSizeRange = 0.035f;
    static constexpr int highestDustLevel = 3;

    // The whole backdrop of the sector for the galaxy seed: its specifics
    // (SectorSpecifics) run first.
    SkyBoxRenderer(const Coordinates& sector, const Seed& seed, bool withPlanets);
    // The same from specifics already run (their coordinates and seed).
    SkyBoxRenderer(const SectorSpecifics& specifics, bool withPlanets);
    // A painter of the sector's sky in the given colours (secondColor takes
    // mainColor); it makes nothing until a pass is run, and draws nothing.
    SkyBoxRenderer(const Coordinates& coordinates, const Color& mainColor, const Color& shiftedColor);
    // Releases, in this order, the cube mesh, the background cube, the
    // generator, the reflection, ambient and fog cubes, the sun and the
    // planets (each with its belt).
    ~SkyBoxRenderer();
    SkyBoxRenderer(const SkyBoxRenderer&) = delete;
    SkyBoxRenderer& operator=(const SkyBoxRenderer&) = delete;

    // Turns every planet by the time step in seconds.
    void update(float dt);
    // Draws the backdrop for the current camera into the current render
    // target, first in a frame: the background cube (the ambient cube while
    // F7 is held) around a copy of the camera at the origin, the sun between
    // two depth clears, the planets (renderObjects), face culling and the
    // depth buffer on, the fog overlay over the whole target when it is not
    // transparent, and a last depth clear. The camera is given back; blend
    // mode and depth state are left as drawn. A painter draws nothing.
    void render();
    // The sun's size, 0.015 to 0.05 (0 for a painter).
    float getSunSize() const;

    // The background cube of the sky's own generator of backgroundSeed:
    // stars (starCount of the sector, sizes 2 to 5, brightness 0 to 1),
    // darkened star field, nebulas, star noise, dark nebulas and, at dust
    // levels 0 and 1 only, two more star passes of int(e x 2500) stars (e
    // of starCount) and the star billboards (450 a texture, sizes 0.001 to
    // 0.015); then the sun's glare of flareStrength in each face. The depth
    // test is off meanwhile and on afterwards.
    void renderBackground();
    // The reflection cube: each face rendered by render through its face
    // camera, with the light colour zero meanwhile.
    void renderSkyTexture();
    // The 2 x 2 ambient cube: the sky without overlay, rendered into a
    // temporary cube of the reflection cube's edge, then per face drawn with
    // the planets into a 2D texture of half the background edge and halved
    // texture by texture down to 2 x 2, which goes into the face.
    void renderAmbientTexture();
    // The 32 x 32 fog cube: the nebula passes of renderBackground with the
    // same random values (the star passes painted and cleared again, so the
    // stars are left out), then the fog overlay over each face when it is not
    // transparent.
    void renderFogTexture();
    // The cube around the viewer with "basic3D" and "skybox" ("lightDir",
    // "lightColor", "mWorld" identity, "skyTexture", "mWorldViewProjection"
    // view then projection), face culling and depth test off meanwhile.
    void drawSkyCube(const CubeTexture& cube);
    // Every planet drawn with a copy of the camera moved to its position x
    // 0.00001 (the target along), near plane 0.01, far plane 10000, depth
    // buffer and face culling on meanwhile: the planets show almost no
    // parallax. Camera, depth and culling state are given back.
    void renderObjects(const Camera& camera);

    // Stars of a sector: int(10000 x e) with e = 4 - 3.5 x clamp(g, 0, 1), g =
    // 0.002 x the sector's distance from the galaxy's centre.
    static float starDensity(const Coordinates& sector);
    static int starCount(const Coordinates& sector);
    // The sun size of a light intensity for the tuning's light range.
    static float sunSizeFor(float intensity, float lightMinValue, float lightMaxValue);

    // Star points, additively: count vertices (none for a count of 0 or
    // below) from makeStarParticles for the sector's galaxy position, drawn
    // as points with "stars" ("starTexture" the particle texture,
    // "mWorldViewProjection") through each face camera with far plane 1000,
    // moved by the galaxy position.
    void renderStarParticles(CubeTexture& target, Random& random, int count, float minimumSize, float maximumSize,
                             float minimumBrightness, float maximumBrightness);
    // The star field darkened by noise in mainColor ("darkenstarfield") and
    // brightened by noise in shiftedColor ("starnoise"), blend mode None:
    // a temporary cube of the target's edge, cleared to opaque black, is
    // painted through a unit sphere (10 x 10 divisions, every vertex in the
    // colour) behind "basic3D" with "permTexture" (a PermutationTexture of
    // createSeed, 1 raw value) and "starTexture" (the target as it is), with
    // culling off; the target then takes the temporary cube's texture over
    // and the old one is deleted.
    void darkenStarField(CubeTexture& target, Random& random);
    void addStarNoise(CubeTexture& target, Random& random);
    // Nebulas, additively: n = getInt(Background.BackgroundMinNebulasPerType,
    // ...MaxNebulasPerType) (no draw when the two are equal), alpha =
    // getFloat(...MinNebulaIntensity, ...MaxNebulaIntensity); a NebulaCloud
    // from secondColor to shiftedColor; ten streams of n quads, each
    // scattered from the cloud as it is made; then the layers (drawLayers).
    void renderNebulas(CubeTexture& target, Random& random);
    // Dark nebulas, subtractively: as renderNebulas with the dark counts of
    // the tuning, no alpha draw, a black cloud of alpha 0.01 and "darknebula".
    void renderDarkNebulas(CubeTexture& target, Random& random);
    // Large stars, additively: for each of star0 to star2 the records of
    // makeStarBillboardRecords written by fillBillboards facing the origin
    // (up +y) and drawn with "backgroundsun" and that texture.
    void renderStarBillboards(CubeTexture& target, Random& random, int count, float minimumSize, float maximumSize);

    // The star points of renderStarParticles around the galaxy position g.
    // The first count / 2 lie in the galaxy's disc, each drawn in this order:
    // test(0.5) for radius range 15 and height range 5, else a second
    // test(0.5) for 25 and 2.5, else 7.5 and 7.5; r = getFloat(-radius range,
    // radius range), angle = getFloat(-3.14159, 3.14159), y = getFloat(-height
    // range, height range) for the position (r sin(angle), y, r cos(angle));
    // size = minimumSize + getFloat(maximumSize - minimumSize); brightness =
    // getFloat(minimumBrightness, maximumBrightness); colour = pickStarColor
    // times brightness / the distance from g, alpha 1. The others stand
    // around the viewer at g + getDirection(), with size and brightness drawn
    // alike and colour pickStarColor times brightness.
    static std::vector<ParticleVertex> makeStarParticles(Random& random, int count, float minimumSize,
                                                         float maximumSize, float minimumBrightness,
                                                         float maximumBrightness, const glm::vec3& galaxyPosition);
    // count records (none for 0 or below), each: c = getFloat(0.75, 1),
    // position normalise(getVector(-1, 1)) (zero when zero), size
    // getFloat(minimumSize, maximumSize), colour (c, c, c, c). 5 raw values each.
    static std::vector<ParticleVertex> makeStarBillboardRecords(Random& random, int count, float minimumSize,
                                                                float maximumSize);

    // (x, 0, y) of the sector times galaxyScale.
    glm::vec3 getGalaxyPosition() const;
    const Coordinates& getCoordinates() const { return coordinates; }
    const Color& getMainColor() const { return mainColor; }
    const Color& getSecondColor() const { return secondColor; }
    const Color& getShiftedColor() const { return shiftedColor; }
    const Color& getOverlayColor() const { return overlayColor; }
    // Its address stays fixed for the renderer's life.
    const LightSetup& getLighting() const { return lighting; }
    int getDustLevel() const { return dustLevel; }
    float getFlareStrength() const { return flareStrength; }
    float getFogNebulas() const { return fogNebulas; }
    bool hasPlanets() const { return withPlanets; }
    const Seed& getBackgroundSeed() const { return backgroundSeed; }
    const std::list<std::unique_ptr<BackgroundObject>>& getObjects() const { return objects; }
    const Sun* getSun() const { return sun.get(); }
    const CubeTexture* getBackgroundCube() const { return backgroundCube.get(); }
    const CubeTexture* getSkyTexture() const { return skyTexture.get(); }
    const CubeTexture* getAmbientTexture() const { return ambientTexture.get(); }
    const CubeTexture* getFogTexture() const { return fogTexture.get(); }

private:
    Seed backgroundSeed;
    std::unique_ptr<CubeTexture> backgroundCube;
    std::unique_ptr<CubeTexture> skyTexture;
    std::unique_ptr<CubeTexture> ambientTexture;
    std::unique_ptr<CubeTexture> fogTexture;
    std::unique_ptr<Mesh> cubeMesh;
    std::unique_ptr<Random> random;
    bool withPlanets = false;
    Coordinates coordinates;
    LightSetup lighting;
    int dustLevel = 0;
    std::list<std::unique_ptr<BackgroundObject>> objects;
    std::unique_ptr<Sun> sun;
    float flareStrength = 0.0f;
    Color mainColor;
    Color secondColor;
    Color shiftedColor;
    Color overlayColor;
    float fogNebulas = 0.0f;

    void build(const SectorSpecifics& specifics);
    // Colours, light and direction from the generator; the sun size.
    float drawColorsAndLight();
    // The fog and flare values of the dust level (clamped into 0 to 3 with a
    // warning).
    void applyDustLevel(int level);
    void createPlanets(const SectorSpecifics& specifics);
    std::unique_ptr<Planet> createPlanet(const PlanetSpecifics& entry);
    void releaseFrameBuffers();
    // The star and nebula passes that the background and the fog cube share,
    // each from the generator handed on.
    void paintStarsAndNebulas(CubeTexture& target, Random& r, bool clearStars);
    void drawOverlay(const glm::vec2& size);

    // Ten BillboardStreams of count quads (none below 0), each scattered from
    // the cloud right after it is made; then for i = 0 to 9 the layer i with
    // "data/textures/bg<i>.png", drawn into each face unless i < 9 and
    // getFloat() < nebulaLayerChance.
    static void drawNebulaLayers(CubeTexture& target, Random& random, NebulaCloud& cloud, int count,
                                 const std::string& fragmentName);
    static void paintStarNoise(CubeTexture& target, Random& random, const std::string& fragmentName,
                               const Color& color);
    // Each face of the target in turn as render target with its face camera
    // (the far plane replaced when one is given, position and target moved by
    // offset) as the current camera, then draw; render target and camera are
    // given back afterwards.
    static void drawIntoFaces(CubeTexture& target, const glm::vec3& offset, std::optional<float> farPlane,
                              const std::function<void()>& draw);
};
