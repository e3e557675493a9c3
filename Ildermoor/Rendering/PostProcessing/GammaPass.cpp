/*
 * Draws the source picture through a single gamma shader over the viewport of the target, with
 * blending off so that the result replaces the old contents. setSource has to be called before
 * apply, which rejects a missing picture before touching any state.
 */
#include "GammaPass.h"

#include "Ildermoor/Rendering/GL/Rendering.h"
#include "Ildermoor/Rendering/GL/RequireRendering.h"
#include "Ildermoor/Rendering/Shaders/Shader.h"
#include "Ildermoor/Rendering/Textures/Texture.h"

#include "Ildermoor/Settings/GraphicsTuning.h"

void GammaPass::apply(const RenderTarget& target)
{
    Rendering& rendering = requireRendering("GammaPass::apply");
    const Texture& picture = requireSource(source, "GammaPass::apply");
    rendering.setBlendMode(Rendering::BlendMode::None);
    rendering.disableZBuffer();

    Shader shader("basic2D", "PostProcessing/gamma");
    shader.setTexture("source", &picture);
    shader.setFloat("gamma", GraphicsTuning::instance().Gamma);
    rendering.setRenderTarget(target);
    renderQuad(shader);
}
