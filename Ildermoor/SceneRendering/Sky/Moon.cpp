/*
 * Builds a moon from its seed in one go: the constructor draws the recipe, paints heights, and
 * derives the normals, the surface and the night lights from them. The heights live in the painter
 * and go with it, while the three finished cubes stay for render to bind.
 */
#include "Moon.h"

#include "PlanetSurfacePainter.h"

#include "Ildermoor/Rendering/Textures/CubeTexture.h"
#include "Ildermoor/Rendering/Shaders/Shader.h"
#include "Utilities/Random.h"

namespace
{

const float moonBaseGrey = 0.6f;
const float moonGreyRange = 0.15f;

} // namespace

Moon::Recipe Moon::drawRecipe(Random& random)
{
    Recipe recipe;
    const float a = moonBaseGrey + random.getFloat(moonGreyRange);
    // A draw of 0.1 gives a = 0.7, so dirt1 is 0.7 and dirt0 0.175 in all three channels; equal
    // channels keep the moon grey.
    recipe.dirt1 = glm::vec3(a);
    recipe.dirt0 = glm::vec3(a / 4.0f);
    recipe.permutationSeed = random.createSeed();
    recipe.nightLights = random.getBool();
    return recipe;
}

Moon::Moon(float size, const Seed& seed) : Planet(size)
{
    Random random(seed);
    const Recipe recipe = drawRecipe(random);
    dirt1 = recipe.dirt1;
    dirt0 = recipe.dirt0;

    const int edge = PlanetSurfacePainter::cubeEdge(PlanetSurfacePainter::surfaceEdge);
    PlanetSurfacePainter::makeCubes(edge, {&surfaceTexture, &nightMap, &normalMap});
    PlanetSurfacePainter painter(*this, edge, recipe.permutationSeed, true);

    // Must come first, since the steps below read the painter's height cube.
    Shader heights = painter.makeShader("moonheightmap", true);
    painter.paintHeights(heights);
    painter.paintNormals(normalMap.get(), 0.0f, false);

    Shader surface = painter.makeShader("moonsurface", true);
    surface.setVector("dirt0", dirt0);
    surface.setVector("dirt1", dirt1);
    painter.paint(surface, painter.getHeightCube(), nullptr, PlanetSurfacePainter::defaultDisplacement,
                  surfaceTexture.get());

    // The flag is passed on instead of skipping the call, because render binds the night map for
    // every moon.
    painter.paintNightLights(recipe.nightLights, painter.getHeightCube(), 0.0f, nightMap.get());
    PlanetSurfacePainter::releaseFrameBuffers({surfaceTexture.get(), nightMap.get(), normalMap.get()});
}

Moon::~Moon() = default;

void Moon::render(const LightSetup& light)
{
    Shader shader("planet", "moon");
    shader.setTexture("nightMap", nightMap.get());
    shader.setTexture("normalMap", normalMap.get());
    draw(shader, light);
}
