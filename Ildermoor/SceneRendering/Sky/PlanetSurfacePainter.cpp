/*
 * Makes the cube maps of a planet and runs the passes that fill them. The passes go through paint
 * into Planet::renderToCubeMap, apart from the clouds, which use Planet::renderClouds or a plain
 * clear. paintHeights fills the shared height cube that paintNormals reads, so it has to run
 * first. The static helpers frame the passes: the edge is chosen and the cubes are made before
 * them, and the frame buffers are released after the last.
 */
#include "PlanetSurfacePainter.h"

#include "BackdropTextureEdge.h"
#include "Planet.h"

#include "Ildermoor/Rendering/Textures/CubeTexture.h"
#include "Ildermoor/Rendering/GL/OpenGL.h"
#include "Ildermoor/Rendering/Textures/PermutationTexture.h"
#include "Ildermoor/Rendering/GL/Rendering.h"
#include "Ildermoor/Rendering/GL/RequireRendering.h"
#include "Ildermoor/Settings/GraphicsTuning.h"
#include "Utilities/Color.h"
#include "Utilities/Seed.h"

int PlanetSurfacePainter::cubeEdge(int fullEdge)
{
    return backdropTextureEdge(fullEdge, GraphicsTuning::instance().PlanetResolutionFactor, "planet surface");
}

std::unique_ptr<CubeTexture> PlanetSurfacePainter::makeCube(int edge)
{
    auto cube = std::make_unique<CubeTexture>(edge, GL_RGBA);
    cube->clear(Color(0, 0, 0));
    return cube;
}

void PlanetSurfacePainter::makeCubes(int edge, std::initializer_list<std::unique_ptr<CubeTexture>*> cubes)
{
    for (std::unique_ptr<CubeTexture>* cube : cubes)
        *cube = makeCube(edge);
}

void PlanetSurfacePainter::releaseFrameBuffers(std::initializer_list<CubeTexture*> cubes)
{
    for (CubeTexture* cube : cubes)
        cube->discardFrameBuffers();
}

// Without a height cube the pointer stays null: paintHeights then ends in the
// std::invalid_argument of Planet::renderToCubeMap, and paintNormals hands over a null source.
PlanetSurfacePainter::PlanetSurfacePainter(Planet& planet, int edge, const Seed& permutationSeed, bool withHeightCube)
    : planet(planet), edge(edge)
{
    Rendering& rendering = requireRendering("PlanetSurfacePainter");
    if (withHeightCube)
        heightCube = makeCube(edge);
    rendering.setBlendMode(Rendering::BlendMode::Opaque);
    permutation = std::make_unique<PermutationTexture>(permutationSeed);
}

PlanetSurfacePainter::~PlanetSurfacePainter() = default;

Shader PlanetSurfacePainter::makeShader(const std::string& fragmentName, bool withPermutation) const
{
    Shader shader("basic3D", fragmentName);
    if (withPermutation)
        shader.setTexture("permTexture", permutation.get());
    return shader;
}

void PlanetSurfacePainter::paint(Shader& shader, CubeTexture* source0, CubeTexture* source1, float displacement,
                                 CubeTexture* target)
{
    planet.renderToCubeMap(source0, source1, nullptr, displacement, target, shader);
}

void PlanetSurfacePainter::paintHeights(Shader& shader)
{
    paint(shader, nullptr, nullptr, defaultDisplacement, heightCube.get());
}

void PlanetSurfacePainter::paintNormals(CubeTexture* normalMap, float waterLevel, bool withPermutation)
{
    Shader shader = makeShader("normalmapcube", withPermutation);
    // One texel as a share of the height cube's edge: for an edge of 1024 it is about 0.00098.
    shader.setFloat("texelSize", 1.0f / float(edge));
    shader.setFloat("waterLevel", waterLevel);
    paint(shader, heightCube.get(), nullptr, defaultDisplacement, normalMap);
}

void PlanetSurfacePainter::paintNightLights(bool taken, CubeTexture* source, float waterLevel, CubeTexture* nightMap)
{
    if (!taken)
        return;
    Shader shader = makeShader("planetnightmap", true);
    shader.setFloat("waterLevel", waterLevel);
    paint(shader, source, nullptr, 0.0f, nightMap);
}

// A map that is not taken cannot stay as makeCube left it: that black is opaque, and since alpha
// holds the cover, it would read as full cloud.
void PlanetSurfacePainter::paintClouds(bool taken, CubeTexture* cloudMap)
{
    if (taken)
        planet.renderClouds(cloudMap);
    else
        cloudMap->clear(Color(0, 0, 0, 0));
}
