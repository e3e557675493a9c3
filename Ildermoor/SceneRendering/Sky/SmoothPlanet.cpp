/*
 * Paints the planet's look into cube maps once, in the constructor, so that render only has to
 * bind the results. drawRecipe turns the seed's generator into plain values and needs no GL; the
 * constructor then creates the cubes, paints the surface and derives the other maps. The order of
 * draws in drawRecipe decides what a seed looks like.
 */
#include "SmoothPlanet.h"

#include "PlanetSurfacePainter.h"

#include "Ildermoor/Rendering/Textures/CubeTexture.h"
#include "Ildermoor/Rendering/Shaders/Shader.h"
#include "Utilities/ColorHSV.h"
#include "Utilities/Random.h"

namespace
{

const float smoothHaloShare = 0.3f;

} // namespace

SmoothPlanet::Recipe SmoothPlanet::drawRecipe(Random& random, const Color& skyColor)
{
    const float saturation = skyColor.getSaturation();
    Recipe recipe;
    recipe.colors = GasGiant::drawBandColors(random, skyColor);
    // The halo shares the hue of the bands, so the colours must be drawn first. Its saturation is
    // half the sky's: 0.8 gives 0.4.
    recipe.atmosphere = ColorHSV(recipe.colors.hue, 0.5f * saturation, random.getFloat(0.6f, 0.75f));
    recipe.permutationSeed = random.createSeed();
    recipe.graininess = random.getFloat(1.0f, 2.5f);
    recipe.clouds = random.getBool();
    recipe.nightLights = random.getBool();
    return recipe;
}

SmoothPlanet::SmoothPlanet(float size, const Seed& seed, const Color& skyColor) : Planet(size)
{
    Random random(seed);
    const Recipe recipe = drawRecipe(random, skyColor);
    colors = recipe.colors;
    atmosphereColor = recipe.atmosphere;

    const int edge = PlanetSurfacePainter::cubeEdge(PlanetSurfacePainter::surfaceEdge);
    // The cubes must exist before the painting below, which takes their raw pointers.
    PlanetSurfacePainter::makeCubes(edge, {&surfaceTexture, &nightMap, &cloudMap});
    PlanetSurfacePainter painter(*this, edge, recipe.permutationSeed, false);

    Shader surface = painter.makeShader("gasgiantsurface", true);
    surface.setVector("color0", colors.color0.toVec3());
    surface.setVector("color1", colors.color1.toVec3());
    surface.setVector("color2", colors.color2.toVec3());
    surface.setFloat("displacementStrength", displacementStrength);
    surface.setFloat("graininess", recipe.graininess);
    painter.paint(surface, nullptr, nullptr, PlanetSurfacePainter::defaultDisplacement, surfaceTexture.get());

    // Called even when the recipe has no clouds, since render binds the cloud map in either case.
    painter.paintClouds(recipe.clouds, cloudMap.get());
    // Reads the surface texture, so it has to follow the surface's painting.
    painter.paintNightLights(recipe.nightLights, surfaceTexture.get(), 0.0f, nightMap.get());
    hasAtmosphere = true;
    PlanetSurfacePainter::releaseFrameBuffers({surfaceTexture.get(), nightMap.get(), cloudMap.get()});
}

SmoothPlanet::~SmoothPlanet() = default;

void SmoothPlanet::render(const LightSetup& light)
{
    Shader shader("planet", "smoothplanet");
    shader.setTexture("nightMap", nightMap.get());
    shader.setTexture("cloudMap", cloudMap.get());
    shader.setVector("atmosphereColor", atmosphereColor.toVec3() * smoothHaloShare);
    draw(shader, light);
}
