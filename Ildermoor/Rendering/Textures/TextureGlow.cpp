// Texture::createVariant: a soft halo of one colour around a texture's
// visible shape, drawn on the GPU in six passes through two scratch textures
// of the texture's size.
//
// Every pass draws the full rectangle with opaque white corners; each copy or
// pass flips the picture vertically (the 2D tools put a texture's first row at
// the top, and GL rows run bottom-up), and the passes come in pairs, so the
// result stands as the input did.

#include "Ildermoor/Rendering/GL/GLCheckedCall.h"
#include "Ildermoor/Rendering/GL/OpenGL.h"
#include "Ildermoor/Rendering/Drawing/QuadRenderer.h"
#include "Ildermoor/Rendering/GL/Rendering.h"
#include "Ildermoor/Rendering/GL/RequireRendering.h"
#include "Ildermoor/Rendering/GL/SavedTargetAndZState.h"
#include "Ildermoor/Rendering/Shaders/Shader.h"
#include "Texture.h"
#include "Utilities/Color.h"

#include <boost/format.hpp>
#include <cstdint>
#include <glm/vec2.hpp>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>

namespace
{

// By (width, height). Entries are never removed; they go at process exit,
// after the renderer, so their textures are destroyed without GL calls.
using GlowScratchCache = std::map<std::pair<int32_t, int32_t>, std::shared_ptr<Texture>>;

const int glowBlurRadius = 12;
const Color glowWhite(255, 255, 255);

// The scratch textures receive the colour-filled shape and then the vertical
// blur (colour) and a copy of the input image (copy). Made on first use, which
// comes after the live set of textures was made (a texture is being treated),
// so they are destroyed before it.
GlowScratchCache& glowColourScratch()
{
    static GlowScratchCache cache;
    return cache;
}

GlowScratchCache& glowCopyScratch()
{
    static GlowScratchCache cache;
    return cache;
}

Texture& glowScratchTexture(GlowScratchCache& cache, int32_t width, int32_t height)
{
    std::shared_ptr<Texture>& texture = cache[{width, height}];
    if (!texture)
    {
        texture = std::make_shared<Texture>(width, height, GL_RGBA);
        // Sampled texel for texel only, where anisotropy adds nothing; some
        // renderers blend neighbouring texels with it all the same, which
        // would soften the image's edges and wrap the halo across the borders.
        texture->bind();
        GL_CHECK(glTexParameterf(GL_TEXTURE_2D, GL_TEXTURE_MAX_ANISOTROPY_EXT, 1.0f));
    }
    return *texture;
}

void drawFullRect(Texture& target, Shader& shader)
{
    QuadRenderer::renderShadedRect(glm::vec2(0.0f), target.getSize(), shader, 0);
}

void copyFullRect(Texture& target, const Texture& source)
{
    QuadRenderer::renderTexture(glm::vec2(0.0f), target.getSize(), glowWhite, &source, 0);
}

// One blur pass along an axis: stepDefine is the define line with the size of
// one texel of that axis in texture coordinates.
void drawGlowBlur(Rendering& rendering, const std::string& fragmentName, const std::string& stepDefine,
                  const Texture& source, Texture& target)
{
    Shader shader;
    shader.defines.push_back(stepDefine);
    shader.defines.push_back((boost::format("#define RADIUS %i") % glowBlurRadius).str());
    shader.load("basic2D", fragmentName);
    shader.setTexture("sourceTexture", &source);
    rendering.setRenderTarget(&target);
    drawFullRect(target, shader);
}

} // namespace

void Texture::createVariant(const Color& color)
{
    Rendering& rendering = requireRendering("Texture::createVariant");
    // A size of 0 would divide the blur's step by zero and break its shader.
    if (width <= 0 || height <= 0)
        throw std::invalid_argument("Texture::createVariant: the texture has no storage to draw into");
    // The target and depth state come back when the effect ends, also by an
    // exception; the passes draw without the z buffer.
    const SavedTargetAndZState savedState(rendering);
    rendering.disableZBuffer();
    Texture& colourScratch = glowScratchTexture(glowColourScratch(), width, height);
    Texture& copyScratch = glowScratchTexture(glowCopyScratch(), width, height);
    colourScratch.clear(Color(uint32_t(0)));
    copyScratch.clear(Color(uint32_t(0)));

    // The copy and the colour pass draw with the blend mode in force at entry.
    rendering.setRenderTarget(&copyScratch);
    copyFullRect(copyScratch, *this);
    {
        Shader colourShader("basic2D", "replacecolor");
        colourShader.setTexture("diffuseTexture", this);
        colourShader.setVector("replacingColor", color.toVec3());
        rendering.setRenderTarget(&colourScratch);
        drawFullRect(colourScratch, colourShader);
    }
    rendering.setBlendMode(Rendering::BlendMode::None);

    drawGlowBlur(rendering, "PostProcessing/blurX",
                 (boost::format("#define STEPSIZE_X %f") % (1.0f / float(colourScratch.getWidth()))).str(),
                 colourScratch, *this);
    drawGlowBlur(rendering, "PostProcessing/blurY",
                 (boost::format("#define STEPSIZE_Y %f") % (1.0f / float(height))).str(), *this, colourScratch);
    // With blending off the blurred halo replaces the content.
    rendering.setRenderTarget(this);
    copyFullRect(*this, colourScratch);

    rendering.setBlendMode(Rendering::BlendMode::Alpha);
    Shader compositeShader("basic2D", "clampedalpha");
    compositeShader.setTexture("diffuseTexture", &copyScratch);
    drawFullRect(*this, compositeShader);
}
