/*
 * Turns a seed and the sky's colour into a banded planet: the constructor draws the whole recipe
 * first, then paints it once into the surface cube that later renders sample. Of the recipe only
 * the colours are kept, because render tints with color0, while strength and permutation seed are
 * used up by the painting. The look hangs on the order of the random draws, so a draw added,
 * removed or moved changes the planet a seed gives.
 */
#include "GasGiant.h"

#include "PlanetSurfacePainter.h"

#include "Ildermoor/Rendering/Textures/CubeTexture.h"
#include "Ildermoor/Rendering/Shaders/Shader.h"
#include "Utilities/ColorHSV.h"
#include "Utilities/Random.h"

namespace
{

const float gasGiantGraininess = 2.0f;
const float gasGiantHaloShare = 0.5f;

} // namespace

GasGiant::BandColors GasGiant::drawBandColors(Random& random, const Color& skyColor)
{
    const float hue = skyColor.getHue();
    const float saturation = skyColor.getSaturation();
    BandColors colors;
    colors.hue = hue + random.getFloat(-80.0f, 80.0f);
    colors.color0 = ColorHSV(colors.hue, 0.5f * saturation, random.getFloat(0.3f, 0.75f));
    // Value and saturation are drawn in separate statements because C++ leaves the order of
    // evaluation of arguments open; two draws inside one call could swap between compilers.
    const float darkValue = random.getFloat(0.05f, 0.2f);
    const float darkSaturation = 0.5f * saturation + random.getFloat(-0.1f, 0.1f);
    colors.color1 = ColorHSV(colors.hue, darkSaturation, darkValue);
    const float thirdValue = random.getFloat(0.3f, 0.75f);
    const float thirdSaturation = saturation + random.getFloat(-0.1f, 0.1f);
    // Counts from the shifted hue, so color2 can lie up to 80 + 60 = 140 degrees from the sky's.
    const float thirdHue = colors.hue + random.getFloat(-60.0f, 60.0f);
    colors.color2 = ColorHSV(thirdHue, thirdSaturation, thirdValue);
    return colors;
}

GasGiant::Recipe GasGiant::drawRecipe(Random& random, const Color& skyColor)
{
    Recipe recipe;
    recipe.colors = drawBandColors(random, skyColor);
    recipe.strength = random.getFloat(0.25f);
    recipe.permutationSeed = random.createSeed();
    return recipe;
}

GasGiant::GasGiant(float size, const Seed& seed, const Color& skyColor) : Planet(size)
{
    Random random(seed);
    const Recipe recipe = drawRecipe(random, skyColor);
    colors = recipe.colors;

    const int edge = PlanetSurfacePainter::cubeEdge(PlanetSurfacePainter::gasGiantEdge);
    surfaceTexture = PlanetSurfacePainter::makeCube(edge);
    PlanetSurfacePainter painter(*this, edge, recipe.permutationSeed, false);

    Shader surface = painter.makeShader("gasgiantsurface", true);
    surface.setVector("color0", colors.color0.toVec3());
    surface.setVector("color1", colors.color1.toVec3());
    surface.setVector("color2", colors.color2.toVec3());
    surface.setFloat("displacementStrength", recipe.strength);
    surface.setFloat("graininess", gasGiantGraininess);
    painter.paint(surface, nullptr, nullptr, 0.0f, surfaceTexture.get());
    PlanetSurfacePainter::releaseFrameBuffers({surfaceTexture.get()});
}

GasGiant::~GasGiant() = default;

void GasGiant::render(const LightSetup& light)
{
    Shader shader("planet", "gasgiant");
    shader.setVector("atmosphereColor", colors.color0.toVec3() * gasGiantHaloShare);
    draw(shader, light);
}
