// The nebula passes of the sky box: bright nebulas added, dark ones subtracted.
#include "NebulaCloud.h"
#include "SkyBoxRenderer.h"

#include "Ildermoor/Rendering/Drawing/BillboardRenderer.h"
#include "Ildermoor/Rendering/Drawing/BillboardStream.h"
#include "Ildermoor/Rendering/GL/Rendering.h"
#include "Ildermoor/Rendering/GL/RequireRendering.h"
#include "Ildermoor/Settings/GraphicsTuning.h"
#include "Utilities/Random.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace
{

// The dark nebulas' colour: 0.001 becomes the byte 0, so they are black.
const float darkNebulaShade = 0.001f;
const float darkNebulaAlpha = 0.01f;

} // namespace

// The count and the alpha are drawn in statements of their own, which fixes their order; as
// arguments of one call their order would be up to the compiler, and the same seed could give
// another sky.
void SkyBoxRenderer::renderNebulas(CubeTexture& target, Random& random)
{
    requireRendering("SkyBoxRenderer::renderNebulas").setBlendMode(Rendering::BlendMode::Additive);
    const GraphicsTuning& tuning = GraphicsTuning::instance();
    const int count = random.getInt(int(tuning.BackgroundMinNebulasPerType), int(tuning.BackgroundMaxNebulasPerType));
    const float alpha = random.getFloat(tuning.BackgroundMinNebulaIntensity, tuning.BackgroundMaxNebulaIntensity);
    NebulaCloud cloud(secondColor, shiftedColor, alpha, count, random);
    drawNebulaLayers(target, random, cloud, count, "nebula");
}

void SkyBoxRenderer::renderDarkNebulas(CubeTexture& target, Random& random)
{
    requireRendering("SkyBoxRenderer::renderDarkNebulas").setBlendMode(Rendering::BlendMode::Subtractive);
    const GraphicsTuning& tuning = GraphicsTuning::instance();
    const int count =
        random.getInt(int(tuning.BackgroundMinDarkNebulasPerType), int(tuning.BackgroundMaxDarkNebulasPerType));
    const Color dark(darkNebulaShade, darkNebulaShade, darkNebulaShade);
    // Both ends of the colour run are the same, so the cloud has no colour change, unlike the one
    // in renderNebulas.
    NebulaCloud cloud(dark, dark, darkNebulaAlpha, count, random);
    drawNebulaLayers(target, random, cloud, count, "darknebula");
}

// Two loops are needed: all the layers are scattered before the first choice of what to draw, so a
// skipped layer has still used its random values. Merging the loops would mix the two kinds of
// draw and change the sky of every seed.
void SkyBoxRenderer::drawNebulaLayers(CubeTexture& target, Random& random, NebulaCloud& cloud, int count,
                                      const std::string& fragmentName)
{
    // A negative count would turn into a huge unsigned number; here it becomes 0 quads.
    const unsigned quads = unsigned(std::max(count, 0));
    std::vector<std::unique_ptr<BillboardStream>> layers;
    for (int i = 0; i < nebulaLayerCount; ++i)
    {
        // Four vertices a quad: a count of 30 asks for 120.
        layers.push_back(std::make_unique<BillboardStream>(quads * 4));
        cloud.scatter(*layers.back(), random);
    }
    for (int i = 0; i < nebulaLayerCount; ++i)
    {
        // The index is tested first, so the last layer takes no random value. For the others a
        // draw of 0.65 skips the layer and one of exactly 0.7 draws it.
        if (i < nebulaLayerCount - 1 && random.getFloat() < nebulaLayerChance)
            continue;
        const BillboardRenderer renderer(fragmentName, "data/textures/bg" + std::to_string(i) + ".png");
        BillboardStream& layer = *layers[std::size_t(i)];
        drawIntoFaces(target, glm::vec3(0.0f), std::nullopt, [&] { renderer.render(layer); });
    }
}
