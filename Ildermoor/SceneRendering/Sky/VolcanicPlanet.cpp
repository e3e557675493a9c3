/*
 * Draws a small recipe from the seed, paints the surface, normal and glow cubes once in the
 * constructor, and hands these maps to the planet shader at each render. The heights come first,
 * since the surface and the glow both read the height cube.
 */
#include "VolcanicPlanet.h"

#include "PlanetSurfacePainter.h"

#include "Ildermoor/Rendering/Textures/CubeTexture.h"
#include "Ildermoor/Rendering/Shaders/Shader.h"
#include "Utilities/ColorHSV.h"
#include "Utilities/Random.h"
#include "Utilities/Seed.h"

namespace
{

const float volcanicBaseHue = 240.0f;
const float volcanicHaloShare = 0.5f;

} // namespace

VolcanicPlanet::Recipe VolcanicPlanet::drawRecipe(Random& random)
{
    Recipe recipe;
    // This one draw sets the brightness of both the rock and the haze: 0.05 gives the tone that
    // value and the atmosphere a blue of 0.25.
    recipe.value = random.getFloat(0.0f, 0.1f);
    // The hue stays between 210 and 270.
    recipe.hue = volcanicBaseHue + random.getFloat(-30.0f, 30.0f);
    recipe.tone = ColorHSV(recipe.hue, 1.0f, recipe.value).toVec3();
    recipe.lavaExponent = random.getFloat(0.5f, 5.0f);
    recipe.atmosphere = Color(0.5f, 0.3f, recipe.value + 0.2f);
    return recipe;
}

VolcanicPlanet::VolcanicPlanet(float size, const Seed& seed) : Planet(size)
{
    Random random(seed);
    const Recipe recipe = drawRecipe(random);
    hasAtmosphere = true;
    atmosphereColor = recipe.atmosphere;

    const int edge = PlanetSurfacePainter::cubeEdge(PlanetSurfacePainter::surfaceEdge);
    PlanetSurfacePainter::makeCubes(edge, {&surfaceTexture, &normalMap, &glowMap});
    PlanetSurfacePainter painter(*this, edge, seed, true);

    Shader heights = painter.makeShader("volcanicheightmap", true);
    heights.setFloat("size", 1.0f);
    painter.paintHeights(heights);
    painter.paintNormals(normalMap.get(), 0.0f, true);

    Shader surface = painter.makeShader("volcanicsurface", true);
    surface.setVector("tone", recipe.tone);
    painter.paint(surface, normalMap.get(), painter.getHeightCube(), PlanetSurfacePainter::defaultDisplacement,
                  surfaceTexture.get());

    Shader glow = painter.makeShader("volcanicglow", true);
    glow.setVector("tone", recipe.tone);
    glow.setFloat("lavaExponent", recipe.lavaExponent);
    // The glow reads the heights alone: there is no second source, and the displacement is 0 where
    // the surface takes the default.
    painter.paint(glow, painter.getHeightCube(), nullptr, 0.0f, glowMap.get());
    // This comes after the last paint, as the painting above targets these cubes.
    PlanetSurfacePainter::releaseFrameBuffers({surfaceTexture.get(), normalMap.get(), glowMap.get()});
}

VolcanicPlanet::~VolcanicPlanet() = default;

void VolcanicPlanet::render(const LightSetup& light)
{
    Shader shader("planet", "volcanic");
    shader.setVector("atmosphereColor", atmosphereColor.toVec3() * volcanicHaloShare);
    shader.setTexture("normalMap", normalMap.get());
    shader.setTexture("glowMap", glowMap.get());
    renderAtmosphere(light, atmosphereColor);
    draw(shader, light);
}
