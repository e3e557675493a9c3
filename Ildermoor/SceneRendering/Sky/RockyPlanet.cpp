/*
 * Turns a seed and a sky colour into the look of a planet, then paints that look into cube maps
 * once, in the constructor. The recipe is drawn in full before the painting starts. Heights come
 * first, then normals, then the surface, since each of these passes reads what the earlier ones
 * wrote. After that, render only binds the finished maps and leaves the drawing to draw.
 */
#include "RockyPlanet.h"

#include "PlanetSurfacePainter.h"

#include "Ildermoor/Rendering/Textures/CubeTexture.h"
#include "Ildermoor/Rendering/Shaders/Shader.h"
#include "Utilities/ColorHSV.h"
#include "Utilities/Random.h"
#include "Utilities/Seed.h"

namespace
{

const float rockyAtmosphereValue = 0.8f;
const float rockyHaloShare = 0.3f;

} // namespace

RockyPlanet::Recipe RockyPlanet::drawRecipe(Random& random, const Color& skyColor)
{
    const float saturation = skyColor.getSaturation();
    // The hue is not wrapped here: a sky hue of 20 with a shift of -80 hands -60 to ColorHSV, and
    // dirt1 may lie up to 200 from the sky's hue.
    const float hue = skyColor.getHue() + random.getFloat(-80.0f, 80.0f);
    Recipe recipe;
    recipe.dirt0 = ColorHSV(hue, 0.5f * saturation, random.getFloat(0.1f, 0.75f));
    // These draws have statements of their own because C++ does not fix the order in which
    // arguments are evaluated; inside one ColorHSV call, the same seed could give different
    // colours on another platform.
    const float dirtValue = random.getFloat(0.1f, 0.75f);
    const float dirtSaturation = 0.5f * saturation + random.getFloat(-0.1f, 0.1f);
    const float dirtHue = hue + random.getFloat(-120.0f, 120.0f);
    recipe.dirt1 = ColorHSV(dirtHue, dirtSaturation, dirtValue);
    recipe.atmosphere = ColorHSV(hue, saturation, rockyAtmosphereValue);
    recipe.shininess = random.getFloat(0.0f, 1.0f);
    recipe.heightSize = random.getFloat(1.0f, 2.0f);
    recipe.clouds = random.getBool();
    recipe.nightLights = random.getBool();
    return recipe;
}

RockyPlanet::RockyPlanet(float size, const Seed& seed, const Color& skyColor) : Planet(size)
{
    Random random(seed);
    const Recipe recipe = drawRecipe(random, skyColor);
    hasAtmosphere = true;
    atmosphereColor = recipe.atmosphere;

    const int edge = PlanetSurfacePainter::cubeEdge(PlanetSurfacePainter::surfaceEdge);
    PlanetSurfacePainter::makeCubes(edge, {&surfaceTexture, &normalMap, &nightMap, &cloudMap});
    // Declared before the shaders and so destroyed after them, which keeps the permutation texture
    // alive as long as they are. The height cube goes with the painter too, so the release list
    // below leaves it out.
    PlanetSurfacePainter painter(*this, edge, seed, true);

    Shader heights = painter.makeShader("rockyheightmap", true);
    heights.setFloat("size", recipe.heightSize);
    painter.paintHeights(heights);
    painter.paintNormals(normalMap.get(), 0.0f, true);

    Shader surface = painter.makeShader("rockysurface", true);
    surface.setFloat("shininess", recipe.shininess);
    surface.setVector("dirt0", recipe.dirt0.toVec3());
    surface.setVector("dirt1", recipe.dirt1.toVec3());
    painter.paint(surface, normalMap.get(), painter.getHeightCube(), PlanetSurfacePainter::defaultDisplacement,
                  surfaceTexture.get());

    painter.paintClouds(recipe.clouds, cloudMap.get());
    painter.paintNightLights(recipe.nightLights, painter.getHeightCube(), 0.0f, nightMap.get());
    PlanetSurfacePainter::releaseFrameBuffers({surfaceTexture.get(), normalMap.get(), nightMap.get(), cloudMap.get()});
}

RockyPlanet::~RockyPlanet() = default;

void RockyPlanet::render(const LightSetup& light)
{
    Shader shader("planet", "rockyplanet");
    shader.setTexture("normalMap", normalMap.get());
    shader.setTexture("nightMap", nightMap.get());
    shader.setTexture("cloudMap", cloudMap.get());
    // Only this shader gets the dimmed colour; draw passes the full atmosphereColor to the halo.
    shader.setVector("atmosphereColor", atmosphereColor.toVec3() * rockyHaloShare);
    draw(shader, light);
}
