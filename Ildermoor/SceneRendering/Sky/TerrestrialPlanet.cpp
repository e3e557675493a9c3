/*
 * Paints a planet's cube maps once, in the constructor, and hands them to the planet shader at
 * each render. A short recipe drawn from the seed fixes water level, colours and night lights; a
 * painter then fills the height cube first, because the surface and the night lights read it. The
 * atmosphere's colour is derived from the water's and kept for rendering.
 */
#include "TerrestrialPlanet.h"

#include "PlanetSurfacePainter.h"

#include "Ildermoor/Rendering/Textures/CubeTexture.h"
#include "Ildermoor/Rendering/Shaders/Shader.h"
#include "Utilities/ColorHSV.h"
#include "Utilities/Random.h"
#include "Utilities/Seed.h"

#include <glm/vec3.hpp>

namespace
{

const float terrestrialSeaValue = 0.3f;
const float terrestrialAtmosphereFactor = 2.0f;
const float terrestrialHaloShare = 0.5f;

} // namespace

// Each shift is drawn in a statement of its own, so the order of the draws is fixed; moving one
// would change the planet a seed gives.
TerrestrialPlanet::Recipe TerrestrialPlanet::drawRecipe(Random& random, const Color& skyColor)
{
    const float hue = skyColor.getHue();
    const float saturation = skyColor.getSaturation();
    Recipe recipe;
    recipe.waterLevel = random.getFloat(0.1f, 0.9f);
    // Drawn and not used, so that the draws after it stay in their places.
    random.getFloat(0.5f, 3.5f);
    // A sky hue of 200 gives water between 140 and 260, and grass, with its smaller shift, between
    // 170 and 230.
    recipe.water =
        glm::vec4(ColorHSV(hue + random.getFloat(-60.0f, 60.0f), saturation, terrestrialSeaValue).toVec3(), 1.0f);
    recipe.grass =
        glm::vec4(ColorHSV(hue + random.getFloat(-30.0f, 30.0f), saturation, terrestrialSeaValue).toVec3(), 0.0f);
    recipe.nightLights = random.getBool();
    return recipe;
}

TerrestrialPlanet::TerrestrialPlanet(float size, const Seed& seed, const Color& skyColor) : Planet(size)
{
    Random random(seed);
    const Recipe recipe = drawRecipe(random, skyColor);
    hasAtmosphere = true;
    waterLevel = recipe.waterLevel;

    const int edge = PlanetSurfacePainter::cubeEdge(PlanetSurfacePainter::surfaceEdge);
    // The maps must exist before the painting below takes their pointers as targets.
    PlanetSurfacePainter::makeCubes(edge, {&surfaceTexture, &normalMap, &nightMap, &cloudMap});
    PlanetSurfacePainter painter(*this, edge, seed, true);

    Shader heights = painter.makeShader("terrestrialheightmap", true);
    heights.setFloat("waterLevel", waterLevel);
    heights.setFloat("size", 1.0f);
    painter.paintHeights(heights);
    painter.paintNormals(normalMap.get(), waterLevel, true);

    // A water channel of 0.3 becomes 0.6 here, and the halo share in render brings it back to 0.3
    // for the planet shader.
    atmosphereColor = Color(glm::vec3(recipe.water) * terrestrialAtmosphereFactor);
    Shader surface = painter.makeShader("terrestrialsurface", true);
    surface.setFloat("waterLevel", waterLevel);
    surface.setVector("grass", recipe.grass);
    surface.setVector("dirt", dirt);
    surface.setVector("rock", rock);
    surface.setVector("water", recipe.water);
    // The product goes channel by channel: 0.3 becomes 0.09, a darker shade, while alpha 1 stays
    // 1.
    surface.setVector("turq", recipe.water * recipe.water);
    painter.paint(surface, normalMap.get(), painter.getHeightCube(), PlanetSurfacePainter::defaultDisplacement,
                  surfaceTexture.get());

    painter.paintClouds(true, cloudMap.get());
    painter.paintNightLights(recipe.nightLights, painter.getHeightCube(), waterLevel, nightMap.get());
    PlanetSurfacePainter::releaseFrameBuffers({surfaceTexture.get(), normalMap.get(), nightMap.get(), cloudMap.get()});
}

TerrestrialPlanet::~TerrestrialPlanet() = default;

void TerrestrialPlanet::render(const LightSetup& light)
{
    Shader shader("planet", "terrestrial");
    shader.setVector("atmosphereColor", atmosphereColor.toVec3() * terrestrialHaloShare);
    shader.setTexture("normalMap", normalMap.get());
    shader.setTexture("nightMap", nightMap.get());
    shader.setTexture("cloudMap", cloudMap.get());
    renderAtmosphere(light, atmosphereColor);
    draw(shader, light);
}
