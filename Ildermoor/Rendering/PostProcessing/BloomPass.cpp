/*
 * Turns a source picture into a bloomed, gamma-corrected one through a chain of full-screen quads.
 * apply first filters the bright parts into a small texture, then alternates horizontal and
 * vertical blurs between two textures, and finally mixes the last blur result with the untouched
 * source in the caller's target. The draws depend on their order, since each one reads what an
 * earlier one wrote. Tuning values are read per apply, but the texture size is fixed in the
 * constructor, so the texel sizes handed to the blur shaders follow the textures and not the
 * window.
 */
#include "BloomPass.h"

#include "Ildermoor/Rendering/GL/OpenGL.h"
#include "Ildermoor/Rendering/GL/Rendering.h"
#include "Ildermoor/Rendering/GL/RequireRendering.h"
#include "Ildermoor/Rendering/Shaders/Shader.h"
#include "Ildermoor/Rendering/Textures/Texture.h"
#include "Utilities/Color.h"
#include "Utilities/Format.h"

#include "Ildermoor/Settings/GraphicsTuning.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <glm/vec2.hpp>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace
{

// Two textures for the blurs to alternate between and one for the finished bloom.
const size_t bloomTextureCount = 3;

// Far beyond any texture size GL allows, and within an int.
const float largestBloomTextureSide = float(1 << 30);

// A side of the bloom textures, truncated towards zero: at least 1 (a side
// of 0 would make the blur's texel size infinite and its shader fail), and
// converted to int only within the int's range.
int bloomTextureSide(float windowSide, float factor)
{
    // A window side of 1280 with factor 0.25 gives 320, while 3 with 0.25 gives 0.75 and so ends
    // as 1. The negated comparison also sends a NaN to 1, which side < 1.0f would let through.
    const float side = windowSide * factor;
    if (!(side >= 1.0f))
        return 1;
    // The limit is applied while the value is still a float, because converting a float outside
    // the int's range is undefined behaviour.
    return int(std::min(side, largestBloomTextureSide));
}

} // namespace

BloomPass::BloomPass()
{
    const glm::vec2 window = requireRendering("BloomPass").getResolution();
    const float factor = GraphicsTuning::instance().BloomDownSampleFactor;
    const int width = bloomTextureSide(window.x, factor);
    const int height = bloomTextureSide(window.y, factor);
    for (size_t i = 0; i < bloomTextureCount; ++i)
    {
        auto texture = std::make_shared<Texture>(width, height, GL_RGBA32F);
        // The filter sets repeat wrapping; the wrap mode after it clamps again.
        texture->setFiltering(Texture::Filter::Linear);
        texture->setWrapMode(Texture::WrapMode::ClampToEdge);
        textures.push_back(std::move(texture));
    }
}

int BloomPass::getBlurRadius() const
{
    // The height sets the radius for both directions, so the blur reaches equally many texels
    // across and down. A height of 270 with a ratio of 0.1 gives 13.5, cut to 13.
    return int(float(textures[0]->getHeight()) * GraphicsTuning::instance().BloomRatio * 0.5f);
}

std::vector<std::string> BloomPass::getHorizontalBlurDefines() const
{
    // %f writes six decimals: a width of 320 gives 0.003125. Textures 0 and 1 have the same size,
    // so the step holds for whichever of them is read.
    return {ut::format("#define STEPSIZE_X %f", 1.0f / float(textures[0]->getWidth())),
            ut::format("#define RADIUS %i", getBlurRadius())};
}

std::vector<std::string> BloomPass::getVerticalBlurDefines() const
{
    return {ut::format("#define STEPSIZE_Y %f", 1.0f / float(textures[0]->getHeight())),
            ut::format("#define RADIUS %i", getBlurRadius())};
}

void BloomPass::apply(const RenderTarget& target)
{
    Rendering& rendering = requireRendering("BloomPass::apply");
    // Both checks come before the first state change, so a throw leaves blending and the z buffer
    // as they were.
    const Texture& picture = requireSource(source, "BloomPass::apply");
    rendering.setBlendMode(Rendering::BlendMode::None);
    rendering.disableZBuffer();

    const GraphicsTuning& tuning = GraphicsTuning::instance();
    const int iterations = tuning.BloomPasses;
    const std::vector<std::string> horizontalDefines = getHorizontalBlurDefines();
    const std::vector<std::string> verticalDefines = getVerticalBlurDefines();

    drawBrightParts(rendering, picture, tuning.BloomThreshold);
    // With two iterations the path is 0 to 1, 1 to 0, 0 to 1, 1 to 2. With one it is 0 to 1, 1 to
    // 2.
    for (int i = 1; i <= iterations; ++i)
    {
        drawBlur(rendering, "PostProcessing/blurX", horizontalDefines, *textures[0], *textures[1]);
        drawBlur(rendering, "PostProcessing/blurY", verticalDefines, *textures[1], *textures[i == iterations ? 2 : 0]);
    }
    // Without a blur nothing was drawn into texture 2 this frame: it would
    // show an older frame's bloom, or uninitialised memory.
    if (iterations < 1)
        textures[2]->clear(Color(uint32_t(0)));
    drawCombination(rendering, picture, target, tuning.BloomAmplification, tuning.Gamma);
}

void BloomPass::drawBrightParts(Rendering& rendering, const Texture& picture, float threshold)
{
    Shader shader;
    shader.load("basic2D", "PostProcessing/brightnesspass");
    shader.setTexture("sourceTexture", &picture);
    shader.setFloat("threshold", threshold);
    rendering.setRenderTarget(textures[0].get());
    renderQuad(shader);
}

void BloomPass::drawBlur(Rendering& rendering, const char* fragmentName, std::vector<std::string> defines,
                         const Texture& input, Texture& output)
{
    Shader shader;
    // The define lines are preprocessor text, so they have to be in place before the shader source
    // is compiled.
    shader.defines = std::move(defines);
    shader.load("basic2D", fragmentName);
    shader.setTexture("sourceTexture", &input);
    // Input and output must be different textures, as GL leaves sampling from the texture being
    // drawn into undefined.
    rendering.setRenderTarget(&output);
    renderQuad(shader);
}

void BloomPass::drawCombination(Rendering& rendering, const Texture& picture, const RenderTarget& target,
                                float amplification, float gamma)
{
    Shader shader("basic2D", "PostProcessing/addbloom");
    shader.setTexture("bloomTexture", textures[2].get());
    shader.setTexture("baseTexture", &picture);
    shader.setFloat("gamma", gamma);
    shader.setFloat("amplification", amplification);
    // The caller's target is bound only for this last draw; the earlier ones went into the bloom
    // textures.
    rendering.setRenderTarget(target);
    renderQuad(shader);
}
