// The common frame in which every planet kind paints its cube maps in its
// constructor: the cubes' edge, the permutation texture of its noise, the
// temporary height cube, and the passes that several kinds share (normals,
// night lights, clouds). Each pass goes through Planet::renderToCubeMap with a
// Shader of "basic3D" and the pass's fragment program, which sees every
// direction of the planet once and writes what lies there.
//
// What the cubes hold: a height cube the height (0 to 1) in red, green and
// blue; a normal map the unit normal of the surface in the planet's own frame
// as rgb x 0.5 + 0.5; a surface cube the colour and in alpha the surface's
// shininess; night lights and glow the light they give; the cloud cover white
// with the cover as alpha. All are GL_RGBA, alpha 255 where nothing else is
// said.
//
// The painter sets blend mode Opaque when it is made, so that a planet paints
// the same whatever the drawing before it left, and releases the permutation
// texture and the height cube when it goes.
//
// Errors: std::runtime_error without a reachable Rendering, before any GL
// call; shader build failures go to the Shader error handler.
//
// Threads: the thread of the GL context only.
#pragma once

#include "Ildermoor/Rendering/Shaders/Shader.h"

#include <initializer_list>
#include <memory>
#include <string>

class CubeTexture;
class PermutationTexture;
class Planet;
class Seed;

class PlanetSurfacePainter
{
public:
    // The displacement of the noise (the yaw, pitch and roll of "mDisplace1")
    // in every pass that states none.
    static constexpr float defaultDisplacement = 3.5f;
    // Cube edges before Background.PlanetResolutionFactor.
    static constexpr int surfaceEdge = 1024;
    static constexpr int gasGiantEdge = 512;

    // fullEdge times Background.PlanetResolutionFactor, truncated; at least
    // 4, with one warning line otherwise (backdropTextureEdge).
    static int cubeEdge(int fullEdge);
    // A GL_RGBA cube of the edge cleared to opaque black.
    static std::unique_ptr<CubeTexture> makeCube(int edge);
    // Makes each of the cubes in list order as makeCube does.
    static void makeCubes(int edge, std::initializer_list<std::unique_ptr<CubeTexture>*> cubes);
    // Releases the per-face frame buffers of the painted cubes.
    static void releaseFrameBuffers(std::initializer_list<CubeTexture*> cubes);

    // A height cube of the edge is made only when asked for.
    PlanetSurfacePainter(Planet& planet, int edge, const Seed& permutationSeed, bool withHeightCube);
    ~PlanetSurfacePainter();
    PlanetSurfacePainter(const PlanetSurfacePainter&) = delete;
    PlanetSurfacePainter& operator=(const PlanetSurfacePainter&) = delete;

    // "basic3D" with the fragment program, and the permutation texture as
    // "permTexture" when asked for.
    Shader makeShader(const std::string& fragmentName, bool withPermutation) const;
    // The target painted through the shader from up to two source cubes
    // ("texCube0", "texCube1"; "texCube2" stays empty).
    void paint(Shader& shader, CubeTexture* source0, CubeTexture* source1, float displacement, CubeTexture* target);
    // The height cube painted through the shader, with the default displacement.
    void paintHeights(Shader& shader);
    // "normalmapcube": "texelSize" 1 / edge, "waterLevel", the height cube as
    // "texCube0", "permTexture" when asked for.
    void paintNormals(CubeTexture* normalMap, float waterLevel, bool withPermutation);
    // "planetnightmap" with displacement 0: "waterLevel", "permTexture", the
    // source as "texCube0". Nothing when not taken: the map stays as made.
    void paintNightLights(bool taken, CubeTexture* source, float waterLevel, CubeTexture* nightMap);
    // Planet::renderClouds when taken; otherwise the map is cleared to
    // transparent black.
    void paintClouds(bool taken, CubeTexture* cloudMap);

    CubeTexture* getHeightCube() const { return heightCube.get(); }

private:
    Planet& planet;
    int edge;
    std::unique_ptr<PermutationTexture> permutation;
    std::unique_ptr<CubeTexture> heightCube;
};
