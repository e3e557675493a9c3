// The backdrop of a scene: the star and nebula cube map of a sector, painted
// once from the sector's coordinates and colours.
//
// The painting passes each draw into the six faces of the cube they are
// given, from the origin through the cube-face cameras (createCubeFaceCamera),
// and take every random value from the generator they are handed, in the
// order stated at each pass, so that one seed paints one sky. Each pass sets
// the blend mode it needs and leaves it set; it gives render target and
// camera back as it found them, leaves face culling on and the depth test
// as it was, and builds and releases its own streams, shaders and
// temporary textures. The textures are files of the data folder:
// data/textures/particle.bmp (star points), bg0.png to bg9.png (nebulas),
// star0.bmp to star2.bmp (large stars).
//
// Colours: mainColor is the sector's colour, secondColor equals it,
// shiftedColor is it with the hue shifted; the nebulas run from secondColor to
// shiftedColor, the star field is darkened in mainColor and its noise
// brightened in shiftedColor.
//
// Errors: a pass throws std::runtime_error without a reachable Rendering,
// before any GL call; shader build failures go to the Shader error handler.
//
// Threads: the thread of the GL context only.
#pragma once

#include "Ildermoor/Rendering/ParticleVertex.h"
#include "Utilities/Color.h"
#include "Utilities/Coordinates.h"

#include <functional>
#include <glm/vec3.hpp>
#include <optional>
#include <string>
#include <vector>

class CubeTexture;
class NebulaCloud;
class Random;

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

    // A painter of the sector's sky in the given colours (secondColor takes
    // mainColor); it makes nothing until a pass is run.
    SkyBoxRenderer(const Coordinates& coordinates, const Color& mainColor, const Color& shiftedColor);
    SkyBoxRenderer(const SkyBoxRenderer&) = delete;
    SkyBoxRenderer& operator=(const SkyBoxRenderer&) = delete;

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

private:
    Coordinates coordinates;
    Color mainColor;
    Color secondColor;
    Color shiftedColor;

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
